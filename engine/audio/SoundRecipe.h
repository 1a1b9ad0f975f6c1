// Sound synthesis recipes: a small JSON description (layers of oscillators and noise with
// envelopes, pitch sweeps and filters, plus note tracks for music) rendered to a clip at load.
// The format is documented in engine/audio/README.md. Errors name the field; a recipe with
// errors renders nothing.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/audio/AudioClip.h"

namespace eng {

struct RecipeResult {
    AudioClipPtr clip;                 // nullptr when there were errors
    std::vector<std::string> errors;   // "layers[1].wave: unknown wave \"sinus\""
};

RecipeResult RenderSoundRecipe(const std::string& name, const nlohmann::json& recipe);
// The content errors RenderSoundRecipe would report, without synthesising anything (for a
// one-shot sound without a duration, all but the 60 s limit, which needs its tails). Thread-safe,
// as is RenderSoundRecipe.
std::vector<std::string> CheckSoundRecipe(const nlohmann::json& recipe);

// Frequency in Hz of a note name such as "A4", "C#3", "Eb5"; 0 when it is not a note.
float NoteFrequency(const std::string& note);

}  // namespace eng
