// Game mode menu.
#include "menus/GameModeMenu.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "modes/tournament/TournamentManager.h"
#include "services/AdsManager.h"

// Keeps a working copy of the chosen mode and of the difficulty for each mode, and redraws the
// screen as the player changes them. Awake loads the copy from GameData and maps modes to button
// indexes; Init then selects the loaded mode, so it needs Awake to have run. OnSelectMode moves
// the highlight and hands over to OnSelectDifficult, which updates the difficulty button and
// reward and stores the value. OnNext is the step that writes the copy back to GameData.
KORVANE_COMPONENT(GameModeMenu);

namespace {
template <class T>
T* At(const std::vector<eng::Ref<T>>& v, int i) {
    // Out-of-range indexes give null, as an unset reference does, so the image, text and art lists
    // may be shorter than the button list. The sign is tested before the cast to size_t.
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}
void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void GameModeMenu::Awake() {
    GameData* game = GameData::I();
    mCurrentGameMode = game->CurrentGameMode();
    // Mode values serve directly as array indexes here, so GameMode must run without gaps from 0
    // to kGameModeCount - 1.
    for (int m = 0; m < kGameModeCount; ++m)
        mCurrentDifficult[static_cast<size_t>(m)] = game->GetDifficulty(static_cast<GameMode>(m));

    // All buttons are hidden first and only those given a mode come back. With seven buttons and
    // five modes, the last two stay hidden.
    for (auto& b : ModeButton) Show(b.get(), false);
    int n = std::min(static_cast<int>(ModeButton.size()), static_cast<int>(DisplayOrder.size()));
    for (int i = 0; i < n; ++i) {
        eng::ui::Button* b = At(ModeButton, i);
        // A mode whose button is unset gets no entry in mModeUIIndex, and SetModeLook then skips
        // it.
        if (!b) continue;
        GameMode mode = DisplayOrder[static_cast<size_t>(i)];
        Show(b, true);
        mModeUIIndex[mode] = i;
        // Button 2 fills labels 4 and 5, so its on and off looks can each carry the name.
        for (int k : {2 * i, 2 * i + 1})
            if (eng::ui::Text* t = At(ModeButtonText, k)) t->SetText(ToString(mode));
        // The mode is captured by value because the loop variable is gone by the time of a click.
        b->onClick.Add(
            [this, mode] {
                AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
                OnSelectMode(mode);
            },
            this);
    }
    if (auto* b = DifficultButton.get()) b->onClick.Add([this] { OnDifficultClicked(); }, this);
    if (auto* b = NextButton.get()) b->onClick.Add([this] { OnNext(); }, this);
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
}

void GameModeMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Selecting the mode that is already current works as a full redraw, since OnSelectMode turns
    // its look off and then on again.
    OnSelectMode(mCurrentGameMode);
    AdsManager::I()->ShowBanner();
}

void GameModeMenu::SetModeLook(GameMode mode, bool selected) {
    // A lookup with find matters here: operator[] would add a missing mode with index 0 and light
    // the first button.
    auto it = mModeUIIndex.find(mode);
    if (it == mModeUIIndex.end()) return;
    if (eng::ui::Button* b = At(ModeButton, it->second)) b->interactable = !selected;
    Show(At(ModeButtonImageOff, it->second), !selected);
    Show(At(ModeButtonImageOn, it->second), selected);
    if (eng::GameObject* art = At(ModeArt, it->second)) art->SetActive(selected);
}

void GameModeMenu::OnSelectMode(GameMode newMode) {
    // The old look is cleared before the new one is set. In the opposite order, selecting the
    // current mode again would leave it unlit.
    SetModeLook(mCurrentGameMode, false);
    SetModeLook(newMode, true);
    // This must be set before OnSelectDifficult, which takes its mode from this field.
    mCurrentGameMode = newMode;
    OnSelectDifficult(mCurrentDifficult[static_cast<size_t>(newMode)]);
    if (auto* t = ModeName.get()) t->SetText(ToString(newMode) + " MODE");
    if (auto* t = ModeDescription.get()) t->SetText(GlobalInfo::I()->GetConfigGameMode(newMode).Description);
}

void GameModeMenu::OnSelectDifficult(GameDifficult d) {
    GameMode mode = mCurrentGameMode;
    // Training and story hide the difficulty button, yet their stored difficulty still picks the
    // reward entry below.
    bool hasDifficulty = mode != GameMode::TRAINING && mode != GameMode::STORY;
    Show(DifficultButton.get(), hasDifficulty);
    if (auto* t = DifficultButtonText.get(); t && hasDifficulty) t->SetText("Difficulty: " + ToString(d));

    const auto& rewards = GlobalInfo::I()->GetConfigGameMode(mode).Rewards;
    eng::Transform* panel = ModeRewardText ? ModeRewardText->transform()->parent() : nullptr;
    size_t di = static_cast<size_t>(d);
    // A mode whose content lacks this difficulty's reward shows none rather than reading past it.
    if (rewards.empty() || di >= rewards.size()) {
        if (panel) panel->gameObject()->SetActive(false);
    } else {
        if (panel) panel->gameObject()->SetActive(true);
        const RewardData& r = rewards[di];
        bool hidden = mode == GameMode::SURVIVAL || mode == GameMode::STORY;
        if (auto* t = ModeRewardText.get())
            t->SetText("x" + (hidden ? std::string("???") : std::to_string(r.CurrentAmount())));
        if (auto* img = ModeRewardImage.get()) {
            const auto& icons = GlobalInfo::I()->RewardIcon;
            // The reward type is the index into RewardIcon. A character reward, or a type past the
            // end of the list, sets a null sprite so that the former mode's icon does not linger.
            size_t ti = static_cast<size_t>(r._Type);
            img->sprite =
                r._Type != RewardType::CHARACTER && ti < icons.size() ? eng::LoadSprite(icons[ti]) : nullptr;
        }
    }
    mCurrentDifficult[static_cast<size_t>(mode)] = d;
}

void GameModeMenu::OnDifficultClicked() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
    // During a tournament a click only raises the question. The difficulty does not step on this
    // click, whatever the answer, because of the return below.
    if (mCurrentGameMode == GameMode::TOURNAMENT && TournamentManager::I()->IsInTournament()) {
        CanvasManager::Push(
            GlobalInfo::UIPopupMessage,
            {std::string("Quit Tournament"),
             std::string("You have to quit Tournament to change difficulty. Are you sure you want to do it?"),
             std::function<void()>{},
             std::function<void()>([] { TournamentManager::I()->ClaimReward(nullptr); })});
        return;
    }
    // Steps to the next difficulty and wraps round: with a count of 3, the values go 0, 1, 2 and
    // back to 0.
    int next =
        (static_cast<int>(mCurrentDifficult[static_cast<size_t>(mCurrentGameMode)]) + 1) % kDifficultyCount;
    OnSelectDifficult(static_cast<GameDifficult>(next));
}

void GameModeMenu::OnNext() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GameData* game = GameData::I();
    // Saving comes before the push, so the next screen can read the choice from GameData. The
    // difficulties of all modes are written, as the player may have changed several before
    // pressing Next.
    game->SetCurrentGameMode(mCurrentGameMode);
    for (int m = 0; m < kGameModeCount; ++m)
        game->SetDifficulty(static_cast<GameMode>(m), mCurrentDifficult[static_cast<size_t>(m)]);
    // Fighter choice is the default, and also where a new tournament begins; only a tournament
    // already under way goes straight to its own screen.
    const char* next = GlobalInfo::UIMenuChooseFighter;
    if (mCurrentGameMode == GameMode::STORY)
        next = GlobalInfo::UIMenuStoryMode;
    else if (mCurrentGameMode == GameMode::TOURNAMENT && TournamentManager::I()->IsInTournament())
        next = GlobalInfo::UIMenuTournament;
    // A mode screen that is not in the game yet keeps the player here.
    if (CanvasManager::Push(next)) Pop();
}

void GameModeMenu::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    CanvasManager::Push(GlobalInfo::UIMenuMain);
    Pop();
}

void GameModeMenu::HandleSafeChoice() {
    // The back key is given the same action as the button, so neither way out saves the choice.
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void GameModeMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ModeButton", ModeButton)("ModeButtonImageOff", ModeButtonImageOff)(
        "ModeButtonImageOn", ModeButtonImageOn)("ModeButtonText", ModeButtonText)(
        "DifficultButton", DifficultButton)("ModeName", ModeName)("DifficultButtonText", DifficultButtonText)(
        "ModeDescription", ModeDescription)("ModeRewardText", ModeRewardText)(
        "ModeRewardImage", ModeRewardImage)("BackButton", BackButton)("NextButton", NextButton)("ModeArt",
                                                                                                ModeArt);
}
