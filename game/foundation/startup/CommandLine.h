// The game's own command-line options (the runner adds its own): the notification launch extra
// and the development options. One table, so --help, the parser and the README list the same.
#pragma once
#include <string>
#include <vector>

#include "engine/app/Options.h"

namespace command_line {

const std::vector<eng::OptionSpec>& GameOptions();
// Parses argv against the runner's and the game's options, then the rules between them (one
// development start at most). False with a message naming the option at fault.
bool Parse(int argc, const char* const* argv, eng::AppOptions& out, std::string& error);
std::string Usage();

}  // namespace command_line
