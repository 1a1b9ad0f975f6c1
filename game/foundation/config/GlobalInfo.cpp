// Start-scene content loading and the creation-time lookups.
#include "foundation/config/GlobalInfo.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "foundation/data/ContentLoader.h"

namespace {
// The look asset: icons, colours and the grey material of the start scene.
struct Look {
    // Holds the look values only during loading; LoadContent copies them to the GlobalInfo members
    // of the same names.
    std::string GreyMaterial;
    std::vector<std::string> RewardIcon;
    eng::Color TournamentWinColor;
    eng::Color TournamentLoseColor;
    std::vector<std::string> TournamentNodeStatus;
    std::vector<eng::Color> HeroBackgroundColor;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("GreyMaterial", GreyMaterial);
        ar("RewardIcon", RewardIcon);
        ar("TournamentWinColor", TournamentWinColor);
        ar("TournamentLoseColor", TournamentLoseColor);
        ar("TournamentNodeStatus", TournamentNodeStatus);
        ar("HeroBackgroundColor", HeroBackgroundColor);
    }
};
}  // namespace

// Placed in the start scene; its content comes from the Config/ assets.
KORVANE_COMPONENT(GlobalInfo);

void GlobalInfo::Awake() {
    mContentError.clear();
    // A failed load is logged and kept in mContentError, and Setup still runs, so layer numbers
    // are set either way.
    if (!LoadContent(mContentError)) eng::log::Error("content error: ", mContentError);
    Setup();
}

ConfigGameMode& GlobalInfo::GetConfigGameMode(GameMode mode) {
    // A negative mode becomes a huge unsigned value, so the one comparison below rejects both ends
    // of the range.
    size_t i = static_cast<size_t>(mode);
    if (i < _ConfigGameMode.size()) return _ConfigGameMode[i];
    // The caller gets a mutable reference to this shared record, so it is emptied on each miss to
    // drop anything written through an earlier one.
    mEmptyMode = {};
    return mEmptyMode;
}

bool GlobalInfo::LoadContent(std::string& error) {
    // All four assets are read into locals first and the members assigned only at the end, so a
    // failure at any step leaves the previous content whole. The first failing load ends the
    // sequence.
    ConfigStoryMode story;
    ConfigDailyReward gifts;
    ConfigGameModeList modes;
    if (!content::LoadRecord(STORY_PATH, "ConfigStoryMode", story, error)) return false;
    if (!content::LoadRecord(DAILY_REWARD_PATH, "ConfigDailyReward", gifts, error)) return false;
    if (!content::LoadRecord(GAME_MODE_PATH, "ConfigGameMode", modes, error)) return false;
    Look look;
    if (!content::LoadRecord(LOOK_PATH, "GlobalInfo", look, error)) return false;
    _ConfigStoryMode = std::move(story);
    _ConfigDailyReward = std::move(gifts);
    _ConfigGameMode = std::move(modes.Modes);
    GreyMaterial = look.GreyMaterial;
    RewardIcon = look.RewardIcon;
    TournamentWinColor = look.TournamentWinColor;
    TournamentLoseColor = look.TournamentLoseColor;
    TournamentNodeStatus = look.TournamentNodeStatus;
    HeroBackgroundColor = look.HeroBackgroundColor;
    return true;
}

void GlobalInfo::ReadLayerMasks() {
    PlayerMask = eng::LayerMask::NameToLayer("PLAYER");
    NPCMask = eng::LayerMask::NameToLayer("NPC");
    IgnoreRaycastMask = eng::LayerMask::NameToLayer("Ignore Raycast");
}

void GlobalInfo::Setup() {
    ReadLayerMasks();
    // Needs the story chain already loaded, since it numbers the missions present: three missions
    // get ids 0, 1 and 2.
    _ConfigStoryMode.SetID();
}
