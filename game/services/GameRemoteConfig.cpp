// The game's remote keys, their defaults, and what fetched values change.
#include "services/GameRemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/SafeJson.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "menus/MainMenu.h"
#include "modes/casino/CasinoMenu.h"
#include "services/IAPManager.h"

// Turns the text and numbers of the remote service into the switches, pack prices and wheel
// chances the game uses. SetupDefaultConfig gives the service its defaults and puts the same
// values into the atomics, so the getters are usable before any fetch succeeds. UpdateGameParams
// later reads all five keys again and overwrites them, passing prices and wheel chances through
// parsers that drop bad input. Awake has to run before the defaults are set up, because the
// default minimum version is the installed version it stores.
KORVANE_COMPONENT(GameRemoteConfig);

namespace {
// The casts to unsigned char are needed because isspace is undefined for negative char values,
// which bytes outside ASCII can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text as a number, '.' whatever the locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The parse must end exactly at the end of the text, so "12abc" is refused rather than read as
    // 12; a value too large for T arrives as an error code.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A price as the remote file gives it: a number, or a text holding one.
std::optional<double> PriceOf(const nlohmann::ordered_json& v) {
    std::optional<double> p;
    if (v.is_number())
        p = v.get<double>();
    else if (v.is_string())
        p = ParseNumber<double>(v.get_ref<const std::string&>());
    // from_chars also reads "inf" and "nan" as doubles, so a successful parse alone does not make
    // a usable price.
    if (!p || !std::isfinite(*p) || !(*p > 0)) return std::nullopt;
    return p;
}
}  // namespace

void GameRemoteConfig::Awake() {
    mVersionNumber = Utility::GetVersionNumber();
}

void GameRemoteConfig::SetupDefaultConfig() {
    std::map<std::string, eng::sdk::ConfigDefault> defaults;
    // An empty JSON object parses but has no entries, so the default leaves the pack prices alone.
    defaults[IAP_PRICE] = std::string("{}");
    defaults[PREBATTLE_ADS] = true;
    mPreBattleAdsFeature.store(true);
    defaults[MAX_TRIAL_PER_DAY] = int64_t{1};
    mMaxTrialPerDay.store(1);
    // With the installed version as the minimum, the comparison in UpdateGameParams is false and
    // no notice shows unless a fetch brings a higher number.
    defaults[MIN_VERSION] = mVersionNumber;
    mMinVersion.store(mVersionNumber);
    defaults[CASINO_RATE] = std::string();
    Remote().SetDefaults(defaults);
}

int GameRemoteConfig::ApplyPackPrices(const std::string& text) {
    IAPManager* catalogue = IAPManager::I();
    auto j = safejson::Parse(text);
    if (!catalogue || !j || !j->is_object()) return 0;
    int applied = 0;
    for (auto& [id, value] : j->items()) {
        if (!catalogue->FindDefaultPackage(id)) continue;
        if (std::optional<double> price = PriceOf(value))
            applied += catalogue->UpdateDefaultPrice(id, *price);
    }
    return applied;
}

std::optional<std::vector<int>> GameRemoteConfig::ParseCasinoRate(const std::string& text) {
    if (text.size() < CasinoRateMinLength) return std::nullopt;
    std::vector<int> rates;
    // Eight ints near the int limit add up to about 17 billion, which would overflow an int.
    long long sum = 0;
    size_t from = 0;
    while (true) {
        size_t to = text.find(';', from);
        std::string_view part(text.data() + from, (to == std::string::npos ? text.size() : to) - from);
        std::optional<int> v = ParseNumber<int>(part);
        // The count is checked before adding, so a ninth part fails at once. An empty part, as
        // after a trailing ';', fails as a non-number.
        if (!v || *v < 0 || rates.size() == CasinoRules::SlotCount) return std::nullopt;
        rates.push_back(*v);
        sum += *v;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    // Eight parts of 12500 add up to 100000 and pass; seven parts fail on the count even if their
    // sum is right.
    if (rates.size() != CasinoRules::SlotCount || sum != CasinoRules::TotalChance) return std::nullopt;
    return rates;
}

void GameRemoteConfig::UpdateGameParams() {
    int prices = ApplyPackPrices(Remote().GetValue(IAP_PRICE).AsString());
    mPreBattleAdsFeature.store(Remote().GetValue(PREBATTLE_ADS).AsBool());
    mMaxTrialPerDay.store(Remote().GetValue(MAX_TRIAL_PER_DAY).AsInt64());
    mMinVersion.store(Remote().GetValue(MIN_VERSION).AsInt64());
    // Stays false when the text is refused, and then CasinoMenu is not called and the wheel keeps
    // its chances.
    bool wheel = false;
    if (auto rates = ParseCasinoRate(Remote().GetValue(CASINO_RATE).AsString()))
        wheel = CasinoMenu::UpdatePercentage(*rates);
    eng::log::Info("[GameRemoteConfig] remote values applied: ", prices, " pack price(s), prebattle_ads ",
                   PreBattleAdsFeature() ? "on" : "off", ", max_trial ", MaxTrialPerDay(), ", min_version ",
                   MinVersion(), wheel ? ", wheel chances" : "");
    // Equal versions show nothing. The check runs after each successful fetch, not once per run.
    if (mVersionNumber < MinVersion()) StartCoroutine(CRNewVersionPopup());
}

eng::Routine GameRemoteConfig::CRNewVersionPopup() {
    // The condition asks whether the menu has ever been visited, so a fetch that finishes later
    // does not wait for another visit.
    auto visited = eng::WaitUntil([] { return MainMenu::HasVisitMainMenu(); });
    co_await visited;
    co_await eng::WaitForSeconds(NewVersionDelay);
    CanvasManager::Push(GlobalInfo::UIPopupMessage,
                        {std::string(NewVersionTitle), std::string(NewVersionText), std::function<void()>()});
}
