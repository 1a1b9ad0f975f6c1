// Checks the authored content against the rules the game relies on: the roster, every power
// level, the AI, stage and daily-mission tables, each stage's playable area, the start-scene
// content and the time-service settings. Each problem names the resource path and the field at
// fault. The game runs it before it starts (a problem stops the start); the content test and
// tools/validate_content run it too.
#pragma once
#include <string>
#include <vector>

namespace content {

struct ValidationReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // worth knowing, not faults (content still to come)
    bool ok() const { return errors.empty(); }
};

// Loads everything from the current asset root (see ContentLoader) and checks it.
ValidationReport ValidateAll();

}  // namespace content
