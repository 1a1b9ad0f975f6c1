// Tournament screen.
#include "modes/tournament/TournamentMenu.h"

#include "battle_screens/HudDisplay.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/startup/GameManager.h"
#include "modes/tournament/TournamentManager.h"

// Draws the running tournament's bracket and turns the buttons into its next steps. The screen
// keeps no tournament state of its own: Init has UpdateBracket read the rounds from
// TournamentManager, then picks the visible buttons from whether an opponent is left and whether
// the player is champion. OnNext hands both teams to GameManager before the booster popup opens.
// OnFinish ends the tournament through ClaimReward, while OnBack leaves it as it is, to be
// resumed.
KORVANE_COMPONENT(TournamentMenu);

namespace {
void Show(eng::ui::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
bool Shown(eng::ui::Button* b) {
    return b && b->gameObject()->activeSelf();
}
eng::GameObject* ParentOf(eng::Component* c) {
    eng::Transform* p = c ? c->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}
}  // namespace

void TournamentMenu::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    if (auto* b = QuitButton.get()) b->onClick.Add([this] { OnFinish(); }, this);
    if (auto* b = ClaimButton.get()) b->onClick.Add([this] { OnFinish(); }, this);
    if (auto* b = NextButton.get()) b->onClick.Add([this] { OnNext(); }, this);
    // A team has two fighters, so only the first two portrait slots stay active; further slots in
    // the scene are switched off.
    for (size_t i = 0; i < ChampionBackgroundAvatar.size(); ++i)
        if (eng::GameObject* slot = ParentOf(ChampionBackgroundAvatar[i].get())) slot->SetActive(i < 2);
}

void TournamentMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateBracket();
    TournamentManager* t = TournamentManager::I();
    // An opponent means a match is still to be played: the player may go on or step out. Without
    // one the tournament is decided, and the champion gets Claim and Back, while a beaten player
    // gets Quit alone.
    if (t->GetOpponent()) {
        Show(BackButton.get(), true);
        Show(NextButton.get(), true);
        Show(ClaimButton.get(), false);
        Show(QuitButton.get(), false);
    } else {
        bool claim = t->CanClaimReward();
        Show(NextButton.get(), false);
        Show(ClaimButton.get(), claim);
        Show(QuitButton.get(), !claim);
        Show(BackButton.get(), claim);
    }
}

// Follows the team up the bracket until a round where its place holds other ids. The place halves
// each round: team 5 must stand as team 2 in round 1 (entries 4 and 5), as team 1 in round 2
// (entries 2 and 3), then as team 0 in rounds 3 and 4. A champion therefore counts 4 wins.
int TournamentMenu::WinsOf(int team, const std::array<int, 2>& ids) {
    TournamentManager* t = TournamentManager::I();
    int wins = 0;
    for (int r = 1; r < TournamentManager::EndRound; ++r) {
        const std::vector<int>& round = t->GetRoundFighters(r);
        size_t at = 2 * static_cast<size_t>(team >> r);
        // The size check comes first, because a round that does not exist comes back empty.
        if (at + 1 >= round.size() || round[at] != ids[0] || round[at + 1] != ids[1]) break;
        ++wins;
    }
    return wins;
}

void TournamentMenu::UpdateBracket() {
    GlobalInfo* info = GlobalInfo::I();
    TournamentManager* t = TournamentManager::I();
    std::array<int, 2> champion = t->GetWinTournamentCharacter();
    for (auto& line : ProgressLine)
        if (eng::ui::Image* img = line.get()) img->color = info->TournamentLoseColor;
    // Every match node gets the first status sprite; with no sprite configured the nodes keep the
    // one from the scene.
    eng::SpritePtr open =
        info->TournamentNodeStatus.empty() ? nullptr : eng::LoadSprite(info->TournamentNodeStatus[0]);
    for (auto& icon : MatchStatusIcon)
        if (eng::ui::Image* img = icon.get(); img && open) img->sprite = open;

    const std::vector<int>& round0 = t->GetRoundFighters(0);
    for (size_t i = 0; i < FighterItems.size(); ++i) {
        TournamentCharacterItem* item = FighterItems[i].get();
        if (!item) continue;
        // Entries that round 0 does not have stay -1, so an item beyond its end gets no fighter
        // ids.
        std::array<int, 2> ids{-1, -1};
        for (size_t k = 0; k < 2; ++k)
            if (2 * i + k < round0.size()) ids[k] = round0[2 * i + k];
        item->SetTeam(ids);
        item->WinCount = WinsOf(static_cast<int>(i), ids);
        item->UpdateUI();
    }

    eng::GameObject* panel =
        ChampionBackgroundAvatar.empty() ? nullptr : ParentOf(ChampionBackgroundAvatar[0].get());
    // The panel is the grandparent of the first background image: the first step gives the
    // portrait slot, this one the panel around the slots.
    panel = panel ? ParentOf(panel->transform()) : nullptr;
    // A negative first id means no champion yet: the cup takes the lose colour, the panel is
    // hidden, and the portraits below are not touched.
    if (champion[0] < 0) {
        if (auto* cup = GoldCup.get()) cup->color = info->TournamentLoseColor;
        if (panel) panel->SetActive(false);
        return;
    }
    if (panel) panel->SetActive(true);
    if (auto* cup = GoldCup.get()) cup->color = info->TournamentWinColor;
    for (size_t i = 0; i < 2; ++i) {
        const ConfigFighterRecord* rec = ConfigDataManager::configFighter
                                             ? ConfigDataManager::configFighter->GetRecord(champion[i])
                                             : nullptr;
        eng::ui::Image* avatar = i < ChampionAvatar.size() ? ChampionAvatar[i].get() : nullptr;
        eng::ui::Image* bg =
            i < ChampionBackgroundAvatar.size() ? ChampionBackgroundAvatar[i].get() : nullptr;
        if (avatar) avatar->gameObject()->SetActive(rec != nullptr);
        // Without a config record there is nothing to draw; the portrait was already hidden above,
        // so no old picture remains.
        if (!rec) continue;
        if (avatar) PlacePortrait(avatar, *rec, 0.8f);
        if (bg && rec->HasBackgroundColor()) bg->color = rec->BackgroundColor();
        if (eng::GameObject* slot = ParentOf(bg)) slot->SetActive(true);
    }
}

void TournamentMenu::OnNext() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    TournamentManager* t = TournamentManager::I();
    std::vector<int> player = t->GetPlayerIds();
    std::optional<std::array<int, 2>> opponent = t->GetOpponent();
    // Both teams must be complete before the static fighter ids are written, so a decided
    // tournament leaves them unchanged and opens no popup.
    if (player.size() < 2 || !opponent) return;
    GameManager::P1FighterID = {player[0], player[1]};
    GameManager::P2FighterID = *opponent;
    CanvasManager::Push(GlobalInfo::UIPopupBooster);
}

void TournamentMenu::OnFinish() {
    // The reward popup may outlive this screen, so the callback holds a Ref and pops the menu only
    // if it still exists.
    eng::Ref<TournamentMenu> self = this;
    std::function<void()> leave = [self] {
        CanvasManager::Push(GlobalInfo::UIMenuGameMode);
        if (TournamentMenu* menu = self.get()) menu->Pop();
    };
    // The champion leaves when the reward popup closes; anyone else at once.
    if (!TournamentManager::I()->ClaimReward(leave)) leave();
    AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
}

void TournamentMenu::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    CanvasManager::Push(GlobalInfo::UIMenuGameMode);
    Pop();
}

void TournamentMenu::HandleSafeChoice() {
    // The order matters because only the first active button fires: a champion claims before Back
    // is considered, a beaten player quits, and with a match pending Back is the one left.
    for (eng::ui::Button* b : {ClaimButton.get(), QuitButton.get(), BackButton.get()})
        if (Shown(b)) {
            b->onClick.Invoke();
            return;
        }
}

void TournamentMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("FighterItems", FighterItems)("ProgressLine", ProgressLine)("MatchStatusIcon", MatchStatusIcon)(
        "BackButton", BackButton)("NextButton", NextButton)("ClaimButton", ClaimButton)(
        "QuitButton", QuitButton)("GoldCup", GoldCup)("ChampionBackgroundAvatar", ChampionBackgroundAvatar)(
        "ChampionAvatar", ChampionAvatar);
}
