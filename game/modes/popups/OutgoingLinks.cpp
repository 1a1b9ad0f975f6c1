// Link settings and the feedback mail.
#include "modes/popups/OutgoingLinks.h"

#include "engine/core/Log.h"
#include "engine/device/Url.h"
#include "foundation/data/ContentLoader.h"

namespace {
// Reads the link record once, refuses it as a whole when one address fails its check, and turns
// the feedback text into a mail link. Get runs Load on first use and keeps the result for the rest
// of the run, so callers share one object and test a field for empty before they open it. Load
// fills a local record and hands it over only after the last check, so a failure leaves the
// caller's object as it was.
bool PlainAddress(const std::string& a) {
    size_t at = a.find('@');
    // Exactly one @ with text on both sides: "a@" fails because at + 1 equals the size, "a@b@c"
    // because the second find succeeds.
    if (at == std::string::npos || at == 0 || at + 1 >= a.size() || a.find('@', at + 1) != std::string::npos)
        return false;
    for (unsigned char c : a)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
              c == '.' || c == '-' || c == '_' || c == '+'))
            return false;
    return true;
}
}  // namespace

bool OutgoingLinks::Load(OutgoingLinks& out, std::string& error) {
    OutgoingLinks read;
    if (!content::LoadRecord(SETTINGS_PATH, nullptr, read, error)) return false;
    const std::pair<const char*, const std::string*> pages[] = {{"storePage", &read.storePage},
                                                                {"socialPage", &read.socialPage},
                                                                {"privacyPage", &read.privacyPage},
                                                                {"termsPage", &read.termsPage}};
    // A search backwards from position 0 can match only at the start, so this tests the prefix
    // without scanning the address.
    for (auto& [field, value] : pages)
        if (value->rfind("https://", 0) != 0 || !eng::device::IsOpenableUrl(*value)) {
            error = std::string(SETTINGS_PATH) + "." + field + ": needs an https address";
            return false;
        }
    if (!PlainAddress(read.supportMail)) {
        error = std::string(SETTINGS_PATH) + ".supportMail: needs a plain mail address";
        return false;
    }
    out = std::move(read);
    return true;
}

const OutgoingLinks& OutgoingLinks::Get() {
    static const OutgoingLinks links = [] {
        OutgoingLinks l;
        std::string error;
        if (!Load(l, error)) {
            eng::log::Error("[OutgoingLinks] ", error);
            l = OutgoingLinks{};
        }
        return l;
    }();
    return links;
}

std::string OutgoingLinks::FeedbackBody(const std::string& version, const std::string& model,
                                        const std::string& shortId) {
    return "Feedback Version " + version + "...\n\n\n\n" + "-------------------------------\n" +
           "We'd love to know how we make Korvane better. \n\n" + "-------------------------------\n" +
           "Sent from " + model + "\n" + "Id: " + shortId;
}

std::string OutgoingLinks::MailLink(const std::string& address, const std::string& subject,
                                    const std::string& body) {
    // Each kind of line break becomes one CRLF: "a\r\nb", "a\nb" and "a\rb" all give the same
    // text. This comes before the encoding, which would turn the raw breaks into escapes this loop
    // could no longer match.
    std::string crlf;
    crlf.reserve(body.size() + 8);
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;  // the \n adds it
        if (c == '\n' || c == '\r')
            crlf += "\r\n";
        else
            crlf += c;
    }
    return "mailto:" + address + "?subject=" + eng::device::PercentEncode(subject) +
           "&body=" + eng::device::PercentEncode(crlf);
}
