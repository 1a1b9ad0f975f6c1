// "StoryModeMenu": the story chain as a scrolling map of mission nodes joined by dotted paths,
// in map sections that open every six cleared missions. A reached node opens its stage card
// (stage picture, both teams, the first-clear reward) and Next goes on to the fighter choice;
// a cleared mission whose fighter is still locked offers that fighter for a video. Back closes
// the card, else returns to the game-mode menu. Its statics hold the mission being played,
// which the fighter choice, the battle and the result screens read without the screen.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/data/StoryModeMission.h"
#include "modes/story/StoryModeMissionItem.h"

class StoryModeMenu : public BaseUIMenu {
public:
    static constexpr int MissionsPerSection = 6;
    static constexpr float PortraitScale = 1.2f;

    // The selected mission; none until one is chosen. Not saved.
    static const StoryModeMission* CurrentMission() { return sCurrentMission ? &*sCurrentMission : nullptr; }
    // A click on the map chooses a mission (none clears the choice).
    static void SetCurrentMission(const StoryModeMission* mission);
    // The mission to play next (the first play, the win screen's next mission).
    static void SetNextMission(const StoryModeMission& nextConfig);

    // At least one node more than there are missions.
    std::vector<eng::Ref<StoryModeMissionItem>> StoryMission;
    // Path k (the images under entry k) is lit once the progress passes k.
    std::vector<eng::Ref<eng::GameObject>> DotObjs;
    std::vector<eng::Ref<eng::GameObject>> UnlockedMapImage;
    eng::Ref<eng::ui::RectTransform> MapScrollContent;
    eng::Ref<eng::ui::ScrollRect> MapScroll;
    eng::Ref<eng::ui::RectTransform> CurrentMissionIndicatorObj;
    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Button> NextButton;
    eng::Ref<eng::GameObject> MiniPopup;
    eng::Ref<eng::ui::Image> MissionMapBackground;
    eng::Ref<eng::ui::Text> MapLevelText;
    std::vector<std::string> MapSprite;  // stage pictures by MapId
    std::vector<eng::Ref<eng::ui::Image>> LeftCharacter;
    std::vector<eng::Ref<eng::ui::Image>> RightCharacter;
    // By RewardType.
    std::vector<eng::Ref<eng::GameObject>> RewardObject;
    std::vector<eng::Ref<eng::ui::Text>> RewardAmount;
    std::vector<eng::Ref<eng::ui::Image>> RewardImage;

    bool CardShown() const;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void OnMapClicked(int index);
    void OnConfirm();
    void OnBack();
    void Serialize(eng::Archive& ar) override;

private:
    void UpdateLineColor();
    void PlaceMarker(int progress);
    void ShowRewardByVideo(RewardType type, int amount);

    int mLastDotCheck = -1;
    std::map<int, std::vector<eng::Ref<eng::ui::Image>>> mDotLineDict;
    static inline std::optional<StoryModeMission> sCurrentMission;
};
