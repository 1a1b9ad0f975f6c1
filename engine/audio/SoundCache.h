// The data folder's cache of rendered sound recipes ("sounds/" in it), so a launch after the
// first reads its sounds instead of synthesising them. One file per recipe path, named by the
// path and a hash of the recipe's content and the synthesizer's version: an edited recipe or a
// changed synthesizer renders again, and writing a recipe's new entry removes its old one.
// Files carry their length and a checksum; a damaged or foreign file reads as missing. No data
// folder: no cache. Safe to call from a worker thread (the folder is passed in).
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng::soundcache {

// Bump when the synthesis changes what a recipe sounds like: every cached sound renders again.
constexpr int kSynthVersion = 1;

// The cache folder for the current data folder (with a trailing '/'); empty without one.
std::string Folder();
// Content key of a recipe: the same for equal recipes however their text is laid out.
std::string Key(const nlohmann::json& recipe);
// The cached samples of `assetPath` under `key`, if a sound entry is there and intact.
std::optional<std::vector<int16_t>> Read(const std::string& folder, const std::string& assetPath,
                                         const std::string& key);
// Stores samples (interleaved stereo) and removes the path's other entries; false (logged
// once) when the folder cannot be written, which only costs a later render.
bool Write(const std::string& folder, const std::string& assetPath, const std::string& key,
           const std::vector<int16_t>& samples);

}  // namespace eng::soundcache
