// Power-level loading with a shared cache by path.
#include "battle/data/CharacterInfo.h"

#include "engine/assets/Resources.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/ContentLoader.h"

namespace {
// Held inside a function so that it is constructed on first use, whatever the order of static
// initialisation.
std::string& LastError() {
    static std::string error;
    return error;
}

// Power levels load through the engine's resource cache, so every holder of a path shares one
// asset.
const bool kRegistered = [] {
    eng::Resources::RegisterLoader<CharacterInfo>([](const std::string& path) -> std::shared_ptr<CharacterInfo> {
        auto info = std::make_shared<CharacterInfo>();
        std::string err;
        // The range is checked only after a successful read, so a read error keeps its own
        // message. Written as a negated range, the test also refuses NaN; 100000 itself passes.
        if (content::LoadRecord(path, "CharacterInfo", *info, err) &&
            !(info->maxKI >= 0 && info->maxKI <= CharacterInfo::kMaxKI))
            err =
                path + ".maxKI: must be from 0 to " + std::to_string(static_cast<int>(CharacterInfo::kMaxKI));
        if (!err.empty()) {
            // The loader can only return null, so the reason is left here for Load to pick up.
            LastError() = err;
            eng::Resources::ReportError(err);
            return nullptr;
        }
        return info;
    });
    return true;
}();
}  // namespace

const char* ToString(HitDataIndexName v) {
    static const char* const names[] = {"NONE", "ATK_COMBO_1", "ATK_COMBO_2", "ATK_COMBO_3", "ATK_COMBO_4",
                                        "NORMAL_MOVE", "ULTIMATE_MOVE_0", "SUPER_ATK_1", "SUPER_ATK_2",
                                        "SUPER_ATK_PUSH", "DASH_ATK", "COUNTER", "COUNTER_ATK",
                                        "ULTIMATE_MOVE_1", "ULTIMATE_MOVE_2", "ULTIMATE_MOVE_LOSE"};
    // The table follows the enum's numbering, so a new value needs its name at the same position.
    // Numbers outside it give "?".
    int i = static_cast<int>(v);
    return i >= 0 && i < kHitDataIndexCount ? names[i] : "?";
}

// The pointer leads into the shared record: changes reach every holder, and resizing the list
// invalidates it.
HitData* CharacterInfo::FindHitData(HitDataIndexName index) {
    for (auto& h : hitDataList)
        if (h.index == index) return &h;
    return nullptr;
}

std::shared_ptr<CharacterInfo> CharacterInfo::Load(const std::string& name, std::string* error) {
    (void)kRegistered;
    const std::string path = GameConfig::FighterConfigPath(name);
    // Cleared first, so that a failure without a message of its own does not report an older one.
    LastError().clear();
    auto info = eng::Resources::Load<CharacterInfo>(path);
    if (!info && error) *error = LastError().empty() ? path + ": cannot be loaded" : LastError();
    return info;
}

void CharacterInfo::ClearCache() { eng::Resources::ClearCache(); }
