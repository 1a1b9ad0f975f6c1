// Story map node.
#include "modes/story/StoryModeMissionItem.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/progress/GameData.h"
#include "menus/MenuPortraits.h"

// Draws a map node in three steps: Awake gives it the locked look, SetData binds it to a position
// and a mission, and UpdateStatus colours it once the progress reaches that position. UpdateStatus
// never puts the grey back, and it depends on what SetData left behind, so SetData has to run
// first. Data only points at the mission, which must stay alive as long as the node uses it.
KORVANE_COMPONENT(StoryModeMissionItem);

namespace {
void Show(eng::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void Grey(const std::vector<eng::Ref<eng::ui::Image>>& images, bool grey) {
    for (auto& i : images)
        if (i) i->grey = grey;
}
}  // namespace

void StoryModeMissionItem::Awake() {
    Show(StarImageHolder.get(), false);
    Show(UnclaimedNotice.get(), false);
    Grey(NormalImage, true);
    Grey(BossImage, true);
}

void StoryModeMissionItem::SetData(int level, const StoryModeMission* mission) {
    Data = mission;
    if (auto* t = LevelText.get()) t->SetText(std::to_string(level + 1));
    if (!mission) {
        Show(BossHolder.get(), false);
        if (auto* t = CommingSoonText.get()) t->gameObject()->SetActive(true);
        // MissionLevel keeps its old value here, which does no harm because UpdateStatus stops at
        // once when Data is null.
        return;
    }
    Show(BossHolder.get(), mission->IsBoss);
    if (mission->IsBoss && !mission->CharacterIds.empty()) {
        if (auto* b = ClickButton.get()) b->targetGraphic = BossImage_CharacterIcon;
        menu_portraits::Show(BossImage_CharacterIcon.get(), mission->CharacterIds[0], BossIconScale);
    }
    if (auto* t = CommingSoonText.get()) t->gameObject()->SetActive(false);
    MissionLevel = level;
}

void StoryModeMissionItem::UpdateStatus(int currentProgress) {
    if (!Data) return;
    mUnlocked = currentProgress >= MissionLevel;
    if (!mUnlocked) return;
    if (auto* t = LevelText.get()) t->color = eng::Color::white();
    // The kind of node is read back from the holder that SetData switched on or off.
    bool boss = BossHolder && BossHolder->activeSelf();
    Grey(boss ? BossImage : NormalImage, false);
    Show(StarImageHolder.get(), true);
    int rank = GameData::I()->GetStoryMissionRank(Data->MissionID);
    // Star j is coloured while j is below the rank: rank 2 colours stars 0 and 1 and greys star 2,
    // rank 0 greys them all.
    for (size_t j = 0; j < ProgressStarImage.size(); ++j)
        if (auto* s = ProgressStarImage[j].get()) s->grey = static_cast<int>(j) >= rank;
    // For a CHARACTER reward the amount is the fighter's id. The notice also needs an id strictly
    // below the progress: the mission equal to the progress is open but not yet cleared.
    bool lockedPrize = Data->Reward._Type == RewardType::CHARACTER &&
                       !GameData::I()->IsUnlockedFighter(Data->Reward.CurrentAmount());
    Show(UnclaimedNotice.get(), Data->MissionID < currentProgress && lockedPrize);
}

void StoryModeMissionItem::Serialize(eng::Archive& ar) {
    ar("CommingSoonText", CommingSoonText)("ClickButton", ClickButton)("UnclaimedNotice", UnclaimedNotice)(
        "StarImageHolder", StarImageHolder)("ProgressStarImage", ProgressStarImage)(
        "NormalHolder", NormalHolder)("LevelText", LevelText)("NormalImage", NormalImage)(
        "BossHolder", BossHolder)("BossImage", BossImage)("BossImage_CharacterIcon", BossImage_CharacterIcon);
}
