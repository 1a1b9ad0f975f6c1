// The story map screen and the selected mission.
#include "modes/story/StoryModeMenu.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "menus/MenuPortraits.h"
#include "menus/RewardedAd.h"
#include "modes/story/StoryMissions.h"
#include "services/AdsManager.h"

KORVANE_COMPONENT(StoryModeMenu);

namespace {
// The battle reads the mission through its own hook; it is set with the first selection.
void ShowToBattle() {
    if (!BattleManager::CurrentMission)
        BattleManager::CurrentMission = [] { return StoryModeMenu::CurrentMission(); };
}
template <class T>
T* At(const std::vector<eng::Ref<T>>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}
void Show(eng::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
bool Shown(eng::GameObject* g) {
    return g && g->activeSelf();
}
// Moves `r` under `parent` where it stands on screen now (layout offsets are canvas units,
// world positions screen pixels).
void ReparentKeepingPlace(eng::ui::RectTransform* r, eng::ui::RectTransform* parent) {
    r->SyncChain();
    eng::Vector2 before = r->worldRect().center();
    r->transform()->SetParent(parent->transform(), false);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetAnchoredPosition({0, 0});
    r->SyncChain();
    eng::Vector2 now = r->worldRect().center();
    eng::ui::Canvas* canvas = CanvasManager::UICanvas();
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    r->SetAnchoredPosition((before - now) / scale);
}
}  // namespace

void StoryModeMenu::SetCurrentMission(const StoryModeMission* mission) {
    if (mission)
        sCurrentMission = *mission;
    else
        sCurrentMission.reset();
    ShowToBattle();
}

void StoryModeMenu::SetNextMission(const StoryModeMission& nextConfig) {
    sCurrentMission = nextConfig;
    ShowToBattle();
}

bool StoryModeMenu::CardShown() const {
    return Shown(MiniPopup.get()) || (NextButton && NextButton->gameObject()->activeSelf());
}

// --- set-up ---

void StoryModeMenu::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    if (auto* b = NextButton.get()) b->onClick.Add([this] { OnConfirm(); }, this);
    const auto& chain = StoryMissions::Chain();
    int n = static_cast<int>(chain.size());
    for (int i = 0; i < static_cast<int>(StoryMission.size()); ++i) {
        StoryModeMissionItem* node = At(StoryMission, i);
        if (!node) continue;
        if (i < n) {
            node->SetData(i, &chain[static_cast<size_t>(i)]);
            if (auto* b = node->ClickButton.get()) b->onClick.Add([this, i] { OnMapClicked(i); }, this);
        } else if (i == n) {
            node->SetData(i, nullptr);
        } else {
            node->gameObject()->SetActive(false);
        }
    }
    for (int k = 0; k < static_cast<int>(DotObjs.size()); ++k) {
        auto& images = mDotLineDict[k];
        if (eng::GameObject* path = At(DotObjs, k))
            for (eng::ui::Image* img : path->GetComponentsInChildren<eng::ui::Image>(true))
                images.emplace_back(img);
    }
}

void StoryModeMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    int p = GameData::I()->GetStoryModeProgress();
    for (auto& node : StoryMission) {
        if (!node || !node->gameObject()->activeSelf()) break;
        node->UpdateStatus(p);
    }
    Show(NextButton ? NextButton->gameObject() : nullptr, false);
    Show(MiniPopup.get(), false);
    AdsManager::I()->ShowBanner();
    PlaceMarker(p);
    UpdateLineColor();
}

void StoryModeMenu::PlaceMarker(int progress) {
    eng::ui::RectTransform* marker = CurrentMissionIndicatorObj.get();
    StoryModeMissionItem* node =
        At(StoryMission, std::min(progress, static_cast<int>(StoryMission.size()) - 1));
    if (!marker || !node) return;
    marker->transform()->SetParent(node->transform(), false);
    marker->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    marker->SetAnchoredPosition({0, 0});
    if (eng::ui::RectTransform* content = MapScrollContent.get()) {
        ReparentKeepingPlace(marker, content);
        // The map opens with the next mission in view.
        if (eng::ui::ScrollRect* scroll = MapScroll.get()) {
            float width = content->size().x;
            eng::ui::RectTransform* view =
                scroll->viewport ? scroll->viewport.get() : eng::ui::RectOf(scroll->gameObject());
            float visible = view ? view->size().x : 0;
            float x = eng::ui::RectOf(node->gameObject())->anchoredPosition().x;
            float range = width - visible;
            if (range > 0)
                scroll->SetNormalizedPosition({std::clamp((x - visible / 2) / range, 0.f, 1.f), 0});
            scroll->StopMovement();
        }
    }
}

void StoryModeMenu::UpdateLineColor() {
    int a = GameData::I()->GetStoryModeProgress();
    if (mLastDotCheck >= a) return;
    for (int k = std::max(mLastDotCheck, 0); k < a; ++k) {
        auto it = mDotLineDict.find(k);
        if (it == mDotLineDict.end()) continue;
        for (auto& img : it->second)
            if (img) img->color = eng::Color::white();
    }
    mLastDotCheck = a;
    for (int i = 0; i < static_cast<int>(UnlockedMapImage.size()); ++i)
        Show(At(UnlockedMapImage, i), a / MissionsPerSection >= i);
}

// --- stage card ---

void StoryModeMenu::OnMapClicked(int index) {
    int progress = GameData::I()->GetStoryModeProgress();
    if (progress < index) return;
    StoryModeMissionItem* node = At(StoryMission, index);
    const StoryModeMission* mission = node ? node->Data : nullptr;
    if (!mission) return;
    SetCurrentMission(mission);
    const StoryModeMission& m = *CurrentMission();
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    Show(NextButton ? NextButton->gameObject() : nullptr, true);
    Show(MiniPopup.get(), true);

    int type = static_cast<int>(m.Reward._Type);
    for (int t = 0; t < static_cast<int>(RewardObject.size()); ++t)
        Show(At(RewardObject, t), m.MissionID >= progress && t == type);
    if (auto* amount = At(RewardAmount, type)) amount->SetText(std::to_string(m.Reward.CurrentAmount()));
    if (m.Reward._Type == RewardType::CHARACTER) {
        int id = m.Reward.CurrentAmount();
        const ConfigFighterRecord* rec =
            ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(id) : nullptr;
        if (auto* img = At(RewardImage, 2); img && rec && !rec->avatar_full.empty())
            img->sprite = eng::LoadSprite(rec->avatar_full);
        eng::GameObject* prize = At(RewardObject, 2);
        if (!GameData::I()->IsUnlockedFighter(id) && prize && !prize->activeSelf()) {
            prize->SetActive(true);
            eng::Ref<StoryModeMenu> self = this;
            RewardType rewardType = m.Reward._Type;
            CanvasManager::Push(GlobalInfo::UIPopupAdsMessage,
                                {std::string("ADS"), std::string("Watch Ads Video to unlock this character!"),
                                 std::function<void()>{}, std::function<void()>([self, rewardType, id] {
                                     if (StoryModeMenu* s = self.get()) s->ShowRewardByVideo(rewardType, id);
                                 })});
        }
    }

    float k = menu_portraits::CanvasK();
    const std::vector<int>& last = GameData::I()->LastSelectFighter();
    for (int i = 0; i < static_cast<int>(LeftCharacter.size()); ++i) {
        int id = i <= 1 && i < static_cast<int>(last.size()) ? last[static_cast<size_t>(i)] : -1;
        menu_portraits::Show(At(LeftCharacter, i), id, PortraitScale * k);
    }
    for (int i = 0; i < static_cast<int>(RightCharacter.size()); ++i) {
        int id = i <= 1 && i < static_cast<int>(m.CharacterIds.size())
                     ? m.CharacterIds[static_cast<size_t>(i)]
                     : -1;
        menu_portraits::Show(At(RightCharacter, i), id, PortraitScale * k);
    }
    if (auto* t = MapLevelText.get()) t->SetText("STAGE " + std::to_string(index + 1));
    if (auto* bg = MissionMapBackground.get()) {
        size_t map = static_cast<size_t>(std::max(m.MapId, 0));
        bg->sprite = map < MapSprite.size() ? eng::LoadSprite(MapSprite[map]) : nullptr;
    }
}

void StoryModeMenu::ShowRewardByVideo(RewardType type, int amount) {
    eng::Ref<StoryModeMenu> self = this;
    rewarded_ad::Show(UIIdentifier, [self, type, amount](bool watched) {
        StoryModeMenu* s = self.get();
        if (!watched || !s) return;
        GameData::I()->ClaimReward(type, amount, s->UIIdentifier, true, nullptr);
        const StoryModeMission* m = CurrentMission();
        if (!m) return;
        if (StoryModeMissionItem* node = At(s->StoryMission, m->MissionID))
            node->UpdateStatus(GameData::I()->GetStoryModeProgress());
        s->OnMapClicked(m->MissionID);
    });
}

void StoryModeMenu::OnConfirm() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (CanvasManager::Push(GlobalInfo::UIMenuChooseFighter)) Pop();
}

void StoryModeMenu::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    if (CardShown()) {
        Show(NextButton ? NextButton->gameObject() : nullptr, false);
        Show(MiniPopup.get(), false);
        return;
    }
    CanvasManager::Push(GlobalInfo::UIMenuGameMode);
    Pop();
}

void StoryModeMenu::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void StoryModeMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("StoryMission", StoryMission)("DotObjs", DotObjs)("UnlockedMapImage", UnlockedMapImage)(
        "MapScrollContent", MapScrollContent)("MapScroll", MapScroll)(
        "CurrentMissionIndicatorObj", CurrentMissionIndicatorObj)("BackButton", BackButton)(
        "NextButton", NextButton)("MiniPopup", MiniPopup)("MissionMapBackground", MissionMapBackground)(
        "MapLevelText", MapLevelText)("MapSprite", MapSprite)("LeftCharacter", LeftCharacter)(
        "RightCharacter", RightCharacter)("RewardObject", RewardObject)("RewardAmount", RewardAmount)(
        "RewardImage", RewardImage);
}
