// Power-level loading with a shared cache by path.
#include "battle/data/CharacterInfo.h"

#include <map>

#include "foundation/config/GameConfig.h"
#include "foundation/data/ContentLoader.h"

namespace {
std::map<std::string, std::shared_ptr<CharacterInfo>>& Cache() {
    static std::map<std::string, std::shared_ptr<CharacterInfo>> cache;
    return cache;
}
}  // namespace

const char* ToString(HitDataIndexName v) {
    static const char* const names[] = {"NONE", "ATK_COMBO_1", "ATK_COMBO_2", "ATK_COMBO_3", "ATK_COMBO_4",
                                        "NORMAL_MOVE", "ULTIMATE_MOVE_0", "SUPER_ATK_1", "SUPER_ATK_2",
                                        "SUPER_ATK_PUSH", "DASH_ATK", "COUNTER", "COUNTER_ATK",
                                        "ULTIMATE_MOVE_1", "ULTIMATE_MOVE_2", "ULTIMATE_MOVE_LOSE"};
    int i = static_cast<int>(v);
    return i >= 0 && i < kHitDataIndexCount ? names[i] : "?";
}

HitData* CharacterInfo::FindHitData(HitDataIndexName index) {
    for (auto& h : hitDataList)
        if (h.index == index) return &h;
    return nullptr;
}

std::shared_ptr<CharacterInfo> CharacterInfo::Load(const std::string& name, std::string* error) {
    const std::string path = GameConfig::FighterConfigPath(name);
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto info = std::make_shared<CharacterInfo>();
    std::string err;
    if (!content::LoadRecord(path, "CharacterInfo", *info, err)) {
        if (error) *error = err;
        return nullptr;
    }
    Cache()[path] = info;
    return info;
}

void CharacterInfo::ClearCache() { Cache().clear(); }
