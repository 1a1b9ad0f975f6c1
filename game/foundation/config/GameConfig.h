// Fixed game constants and the resource paths of fighters, power levels and stages.
#pragma once
#include <string>

struct GameConfig {
    static constexpr int MAX_ATK_COMBO = 4;
    static constexpr const char* PLAYER_PATH = "Characters/PLAYER";
    static constexpr const char* NPC_PATH = "Characters/NPC";
    static constexpr const char* FIGHTER_CONFIG_PATH = "CharacterInfo/{0}";
    static constexpr const char* MAP_PATH = "Map/{0}";

    static std::string FighterConfigPath(const std::string& name) { return "CharacterInfo/" + name; }
    static std::string MapPath(const std::string& prefab) { return "Map/" + prefab; }
};
