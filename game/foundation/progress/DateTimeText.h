// UTC date-times as the progress record stores them: "YYYY-MM-DDTHH:MM:SSZ", whole seconds, so
// a written time parses back to the same second.
#pragma once
#include <chrono>
#include <optional>
#include <string>

using DateTime = std::chrono::sys_seconds;

DateTime UtcNow();
std::string FormatDateTime(DateTime t);
// nullopt for anything but the exact form with a real calendar date (years 1900-9999).
std::optional<DateTime> ParseDateTime(const std::string& text);
