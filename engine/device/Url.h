// Opening links with the desktop's own handler (browser, mail client). Only http, https and
// mailto addresses without blanks or control characters are opened, and the opener is started
// directly with the address as its one argument: no shell ever reads it. Tests install a
// handler that records instead of starting anything.
#pragma once
#include <functional>
#include <string>

namespace eng::device {

// An http(s) address with a host, or a mailto address; no byte at or below a blank, nor DEL.
bool IsOpenableUrl(const std::string& url);
// False (logged) when the address is refused or no opener could be started.
bool OpenURL(const std::string& url);
// Replaces the opener for addresses that pass the check; null restores xdg-open.
void SetUrlHandler(std::function<bool(const std::string&)> handler);

// Percent-encodes every byte except the unreserved ones (letters, digits, - . _ ~).
std::string PercentEncode(const std::string& text);

}  // namespace eng::device
