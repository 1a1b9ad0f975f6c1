// One mission node of the story map: its number, grey until the story reaches it, then coloured
// with the stars the mission earned; a boss node shows the boss's portrait as its button; a
// cleared mission whose fighter reward is still locked shows a notice; the node after the last
// mission reads "coming soon".
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/data/StoryModeMission.h"

class StoryModeMissionItem : public BaseUIComp {
public:
    static constexpr float BossIconScale = 0.5f;

    eng::Ref<eng::ui::Text> CommingSoonText;
    eng::Ref<eng::ui::Button> ClickButton;
    eng::Ref<eng::GameObject> UnclaimedNotice;
    eng::Ref<eng::GameObject> StarImageHolder;
    std::vector<eng::Ref<eng::ui::Image>> ProgressStarImage;
    eng::Ref<eng::GameObject> NormalHolder;
    eng::Ref<eng::ui::Text> LevelText;
    std::vector<eng::Ref<eng::ui::Image>> NormalImage;
    eng::Ref<eng::GameObject> BossHolder;
    std::vector<eng::Ref<eng::ui::Image>> BossImage;
    eng::Ref<eng::ui::Image> BossImage_CharacterIcon;

    int MissionLevel = 0;
    const StoryModeMission* Data = nullptr;

    bool Unlocked() const { return mUnlocked; }

    void Awake() override;
    // `mission` none: the coming-soon node.
    void SetData(int level, const StoryModeMission* mission);
    void UpdateStatus(int currentProgress);
    void Serialize(eng::Archive& ar) override;

private:
    bool mUnlocked = false;
};
