// Checks the authored content against the rules the game relies on: the roster, every power
// level, the AI, stage and daily-mission tables and the start-scene content. Each problem names
// the resource path and the field at fault. Used by the content test and tools/validate_content.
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
