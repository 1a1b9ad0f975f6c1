// Loads audio clips for Resources::Load<AudioClip>(path): assets/<path>.json is a synthesis
// recipe, assets/<path>.wav a WAV file. Content errors name the file. A recipe rendered once is
// kept in the data folder's sound cache; one missing there renders on a worker, so loading
// never waits for synthesis, and plays once ready.
#include <fstream>
#include <future>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/sdk/TaskSystem.h"

namespace eng {

namespace {

// Two workers for every render: a fresh install's first battle asks for dozens at once.
sdk::ThreadPool& RenderWorkers() {
    static sdk::ThreadPool pool(2);
    return pool;
}

std::shared_ptr<AudioClip> LoadRecipe(const std::string& path) {
    std::string file = "assets/" + path + ".json";
    auto json = Resources::LoadJson(path);
    if (!json) {
        Resources::ReportError(file + ": not valid JSON");
        return nullptr;
    }
    std::string folder = soundcache::Folder(), key = soundcache::Key(*json);
    if (auto cached = soundcache::Read(folder, path, key))
        return AudioClip::FromSamples(path, std::move(*cached));
    // Not yet rendered: a worker does it, and a sound played meanwhile starts once it is ready.
    std::vector<std::string> errors = CheckSoundRecipe(*json);
    for (const std::string& e : errors) Resources::ReportError(file + ": " + e);
    if (!errors.empty()) return nullptr;
    auto render = [path, recipe = *json] {
        RecipeResult r = RenderSoundRecipe(path, recipe);
        return r.clip ? r.clip->samples() : std::vector<int16_t>();
    };
    // On the main thread, into the data folder the clip was loaded for.
    auto store = [path, file, folder, key](const std::vector<int16_t>& samples) {
        if (samples.empty())
            Resources::ReportError(file + ": recipe: longer than 60 s");
        else if (soundcache::Folder() == folder)
            soundcache::Write(folder, path, key, samples);
    };
    auto promise = std::make_shared<std::promise<std::vector<int16_t>>>();
    std::future<std::vector<int16_t>> samples = promise->get_future();
    RenderWorkers().Post([promise, render] { promise->set_value(render()); });
    return AudioClip::Pending(path, std::move(samples), store);
}

std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    if (Resources::Exists(path, ".json")) return LoadRecipe(path);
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
