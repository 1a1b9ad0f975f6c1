// The application's private data folder (saves, logs, stand-in records). Chosen once: the
// command-line option, else KORVANE_DATA_DIR, else the platform's per-user folder for
// org/app "Korvane". Created 0700 on first use.
#pragma once
#include <string>

namespace eng {

// The folder with a trailing '/'; empty only when no folder could be made (logged).
std::string DataFolder();
// Set from the command line (--data-dir); an empty text goes back to the default choice.
// Also used by tests to point each case at its own folder.
void SetDataFolder(const std::string& dir);

}  // namespace eng
