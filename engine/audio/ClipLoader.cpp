// Loads audio clips for Resources::Load<AudioClip>(path): assets/<path>.json is a synthesis
// recipe, assets/<path>.wav a WAV file. Content errors name the file.
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

namespace {

std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    if (Resources::Exists(path, ".json")) {
        std::string file = "assets/" + path + ".json";
        auto json = Resources::LoadJson(path);
        if (!json) {
            Resources::ReportError(file + ": not valid JSON");
            return nullptr;
        }
        RecipeResult r = RenderSoundRecipe(path, *json);
        for (const std::string& e : r.errors) Resources::ReportError(file + ": " + e);
        return r.clip;
    }
    if (Resources::Exists(path, ".wav")) {
        std::ifstream in(Resources::FullPath(path, ".wav"), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto clip = AudioClip::FromWav(path, bytes, &error);
        if (!clip) Resources::ReportError("assets/" + path + ".wav: " + error);
        return clip;
    }
    Resources::ReportError("assets/" + path + ": no sound recipe (.json) or WAV file");
    return nullptr;
}

const bool kRegistered = [] {
    Resources::RegisterLoader<AudioClip>(LoadClip);
    return true;
}();

}  // namespace

}  // namespace eng
