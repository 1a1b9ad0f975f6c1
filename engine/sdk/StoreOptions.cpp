// Reading the purchase stand-in's knobs from the "store" section of the settings file.
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdk/Store.h"

namespace eng::sdk {
namespace {
// Turns a JSON section into store options, starting from the defaults and overwriting only what
// passes its check. The knobs are read one after another and judged separately, so a bad one is
// logged and keeps its default while the others still apply. A missing knob is not reported.
constexpr double kMaxDelay = 600;

// Only logs. The default survives because callers leave the option unwritten when they come here.
void Bad(const std::string& where, const std::string& knob, const char* why) {
    log::Warning(where, ": store.", knob, " ", why, ": its default is used");
}

bool IsCurrencyCode(const std::string& s) {
    if (s.size() != 3) return false;
    // The characters are taken as unsigned because isupper is undefined for negative values. "USD"
    // passes; "usd" and "EURO" do not.
    for (unsigned char c : s)
        if (!std::isupper(c)) return false;
    return true;
}

// Names are matched exactly, so "Ask" is refused where "ask" is accepted. A value that is not a
// string ends in the same warning as an unknown name, and out is written only on a match.
template <class E>
void ReadChoice(const Json& s, const char* key, const std::string& where,
                std::initializer_list<std::pair<const char*, E>> choices, const char* why, E& out) {
    if (!s.contains(key)) return;
    if (s[key].is_string())
        for (auto& [name, value] : choices)
            if (s[key].get<std::string>() == name) {
                out = value;
                return;
            }
    Bad(where, key, why);
}
}  // namespace

StoreOptions StoreOptions::FromJson(const Json& s, const std::string& where) {
    StoreOptions o;
    // A section that is not an object gives plain defaults without a warning.
    if (!s.is_object()) return o;
    ReadChoice(s, "mode", where,
               {{"ask", StoreMode::Ask},
                {"approve", StoreMode::Approve},
                {"decline", StoreMode::Decline},
                {"hold", StoreMode::Hold}},
               "is not one of ask, approve, decline, hold", o.mode);
    ReadChoice(s, "report_thread", where,
               {{"worker", StoreReportThread::Worker}, {"main", StoreReportThread::Main}},
               "is not worker or main", o.reportThread);
    if (s.contains("decline_message")) {
        if (s["decline_message"].is_string() && !s["decline_message"].get<std::string>().empty())
            o.declineMessage = s["decline_message"].get<std::string>();
        else
            Bad(where, "decline_message", "is not a text");
    }
    if (s.contains("delay")) {
        const Json& d = s["delay"];
        // The type test must come first, as get would throw on a text. Both ends of the range are
        // accepted.
        if (d.is_number() && d.get<double>() >= 0 && d.get<double>() <= kMaxDelay)
            o.delaySeconds = d.get<double>();
        else
            Bad(where, "delay", "is not a number of seconds from 0 to 600");
    }
    if (s.contains("prices")) {
        if (!s["prices"].is_object()) {
            Bad(where, "prices", "is not an object of product id to {price, currency}");
            // Leaving early loses nothing, because prices are the last knob read.
            return o;
        }
        for (auto& [id, v] : s["prices"].items()) {
            bool ok = v.is_object() && v.contains("price") && v["price"].is_number() &&
                      v.contains("currency") && v["currency"].is_string();
            // The price is read only after the shape check; the 0 is a filler that cannot be
            // stored, since ok is already false.
            double price = ok ? v["price"].get<double>() : 0;
            ok = ok && std::isfinite(price) && price > 0 && IsCurrencyCode(v["currency"].get<std::string>());
            // Entries are judged one by one, so a bad product does not cost the others their
            // prices.
            if (ok)
                o.prices[id] = {price, v["currency"].get<std::string>()};
            else
                Bad(where, "prices." + id,
                    "is not {\"price\": a number above 0, \"currency\": a code like \"USD\"}");
        }
    }
    return o;
}

}  // namespace eng::sdk
