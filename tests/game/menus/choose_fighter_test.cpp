// The fighter choice on the real start scene: the grid's order, the slot progression of picks
// and undos, the focus when no unlocked fighter is left to focus, the stat bars, the price rows
// of locked fighters, and where the launch goes in each mode.
#include "MenuFixture.h"
#include "battle_screens/CheatNPCPopup.h"
#include "modes/tournament/TournamentManager.h"

namespace {

// Fighter ids in the grid's display order.
std::vector<int> DisplayOrder(const ChooseFighterMenu& m) {
    // Collects the active cells and sorts them by sibling index, which is their place in the grid,
    // rather than relying on the order of the Fighter list.
    std::vector<const FighterChooseAvatar*> cells;
    for (auto& c : m.Fighter)
        if (c && c->gameObject()->activeSelf()) cells.push_back(c.get());
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
    std::vector<int> ids;
    for (auto* c : cells) ids.push_back(c->FighterData->id);
    return ids;
}

// Unlocked fighters by sort priority, then locked ones by sort priority (table order on ties).
std::vector<int> ExpectedOrder() {
    auto& records = ConfigDataManager::configFighter->records;
    // Positions are sorted instead of the records themselves, because records is the config table
    // that the game shares.
    std::vector<size_t> idx(records.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        bool la = !GameData::I()->IsUnlockedFighter(records[a].id),
             lb = !GameData::I()->IsUnlockedFighter(records[b].id);
        // Being unlocked outweighs priority: when just one of the two is locked, the other goes
        // first. With fighter 9 unlocked and 3 locked, 9 leads whatever their priorities are.
        if (la != lb) return !la;
        return records[a].SortPriority() < records[b].SortPriority();
    });
    std::vector<int> ids;
    for (size_t i : idx) ids.push_back(records[i].id);
    return ids;
}

TEST_F(MenuTest, GridShowsUnlockedFightersFirstEachGroupBySortPriorityAndReSortsOnUnlock) {
    BootReturning({0, 2}, [](GameData& gd) { gd.UnlockFighter(9, FighterUnlockReason::DIAMOND, "test"); });
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Fighter.size(), ConfigDataManager::configFighter->records.size());
    EXPECT_EQ(DisplayOrder(*m), ExpectedOrder());
    std::vector<int> order = DisplayOrder(*m);
    // An id that is missing gives order.size(), one past the last position, so it is the
    // comparison with ExpectedOrder above that shows each fighter is present.
    auto pos = [&order](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_LT(pos(9), pos(3)) << "an unlocked diamond fighter comes before every locked one";

    // A locked store fighter has the locked border; other locked ones can be tried for free
    // today and show the trial mark with the normal border.
    ASSERT_TRUE(DailyTaskManager::I()->CanFreeTry());
    EXPECT_EQ(m->CellOf(11)->AvatarBorder->color, m->BorderLockedColor);
    EXPECT_FALSE(m->CellOf(11)->TrialImage->gameObject()->activeSelf());
    FighterChooseAvatar* cell = m->CellOf(14);
    EXPECT_EQ(cell->AvatarBorder->color, m->BorderNormalColor);
    EXPECT_TRUE(cell->TrialImage->gameObject()->activeSelf());
    // CharacterStatus is indexed by the currency that unlocks the fighter; its last entry is the
    // badge for an unlocked one.
    EXPECT_TRUE(cell->CharacterStatus[static_cast<size_t>(CurrencyType::CASINO)]->activeSelf());

    // Unlocked while the screen is up: it joins the unlocked group at once.
    GameData::I()->UnlockFighter(14, FighterUnlockReason::GOLD, "test");
    // Nothing refreshes the screen by hand here: the unlock alone has to make the grid sort itself
    // again.
    EXPECT_EQ(DisplayOrder(*m), ExpectedOrder());
    EXPECT_FALSE(cell->TrialImage->gameObject()->activeSelf());
    EXPECT_TRUE(cell->CharacterStatus.back()->activeSelf()) << "the unlocked badge";
}

enum class Step { Pick, Back, Tap };
// One step and the state it must leave: index is the slot being chosen, slots the team so far with
// -1 for an empty place, label the text on the fight button. The id matters for Tap only and is -1
// otherwise.
struct Move {
    Step step;
    int id;  // the cell tapped
    int index;
    std::array<int, 2> slots;
    const char* label;
};

TEST_F(MenuTest, PicksAndUndosMoveThroughTheSlotsWithTheFocusedFighterInTheCurrentSlot) {
    BootReturning({0, 2});
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    // Unlocked fighters in progress order: 0, 1, 2, 4 (the free ones).
    ASSERT_EQ(GameData::I()->GetUnlockedFighters(), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(m->CurrentIndex(), 0);
    EXPECT_EQ(m->FocusedId(), 0) << "the last team's first fighter";
    // 0 is picked and 1 comes up beside it, 4 replaces 1, the undo empties the second slot, and 2
    // replaces 0 in the first. The next pick offers 1 and not 0, although 0 is free again and
    // stands first in progress order. Each row starts from the state the one before it left, so
    // rows cannot be reordered alone.
    const Move moves[] = {
        {Step::Pick, -1, 1, {0, 1}, "FIGHT"},    // the first available fighter comes focused
        {Step::Tap, 4, 1, {0, 4}, "FIGHT"},      // the second slot's focus changes
        {Step::Back, -1, 0, {0, -1}, "CHOOSE"},  // the first pick is focused again, in its slot
        {Step::Tap, 2, 0, {2, -1}, "CHOOSE"},
        {Step::Pick, -1, 1, {2, 1}, "FIGHT"},  // the undone pick is not offered again first
        {Step::Back, -1, 0, {2, -1}, "CHOOSE"},
    };
    for (const Move& mv : moves) {
        SCOPED_TRACE(testing::Message() << "step " << (&mv - moves));
        if (mv.step == Step::Pick) m->OnFightButtonClicked();
        if (mv.step == Step::Back) m->HandleSafeChoice();
        if (mv.step == Step::Tap) {
            // Grid cells are named by the fighter's position in the config table, not by its id,
            // so the id is translated first.
            int cell = ConfigDataManager::configFighter->GetRecordIndex(mv.id);
            ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter,
                            "FighterArea/FighterScroll/FighterGrid/Fighter_" + std::to_string(cell)));
        }
        EXPECT_EQ(m->CurrentIndex(), mv.index);
        EXPECT_EQ(m->SelectedIds()[0], mv.slots[0]);
        EXPECT_EQ(m->SelectedIds()[1], mv.slots[1]);
        EXPECT_EQ(m->FightButtonText->text(), mv.label);
        int focused = mv.slots[static_cast<size_t>(mv.index)];
        EXPECT_FLOAT_EQ(m->CellOf(focused)->transform()->localScale().x, ChooseFighterMenu::FocusScale);
        // A pick is grey and cannot be tapped; everything else can.
        for (auto& c : m->Fighter) {
            // The fighter in the first slot counts as picked only while the second slot is being
            // chosen. After the first step 0 is picked and 1 merely focused; after an undo the
            // first slot is just focused again, so no cell is grey.
            bool picked = mv.index == 1 && c->FighterData->id == mv.slots[0];
            EXPECT_EQ(c->IsSelected, picked) << c->FighterData->id;
            EXPECT_EQ(c->FighterButton->interactable, !picked) << c->FighterData->id;
            EXPECT_EQ(c->FighterAvatar->grey, picked) << c->FighterData->id;
        }
        EXPECT_EQ(Shown(m->SelectedCharacterSmallAvatar[1]), mv.index == 1);
        EXPECT_EQ(m->BigAvatar[0]->transform()->parent()->gameObject()->activeSelf(), mv.index == 1)
            << "one big portrait per fighter of the team";
    }
    // The last move was an undo back to the first slot, so the second slot's background is the
    // dimmed one.
    EXPECT_EQ(m->BGSelectedCharacterSmallAvatar[1]->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(MenuTest, WithNoUnlockedFighterLeftTheFocusGoesToTheFirstFreeCellInDisplayOrder) {
    BootReturning({0, 2});
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    // Picks that are undone are not offered again: four rounds empty the list of the four
    // unlocked fighters.
    for (int id : {1, 2, 4}) {
        // The focus starts on 0, so the rounds pick and undo 0, 1 and 2 in turn, and the last tap
        // leaves 4 focused for the pick after the loop. By then the other three have been used up.
        m->OnFightButtonClicked();
        m->HandleSafeChoice();
        m->OnAvatarClicked(id);
    }
    m->OnFightButtonClicked();
    std::vector<int> order = DisplayOrder(*m);
    // 4 sits in the first slot and cannot be chosen twice, so the first other id in display order
    // is expected. Unlocked fighters lead that order, so this is one of the three undone picks:
    // the list skips them, the fallback does not.
    int expected = -1;
    for (int id : order)
        if (id != 4) {
            expected = id;
            break;
        }
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_EQ(m->FocusedId(), expected);
    EXPECT_EQ(m->SelectedIds()[0], 4);
    EXPECT_TRUE(Shown(m->FightButton)) << "the first free cell is an unlocked fighter here";
    EXPECT_EQ(m->FightButtonText->text(), "FIGHT");
}

TEST_F(MenuTest, StatBarsSpanTheRosterRangeAndAStatAlikeForEveryFighterFillsTheBar) {
    // The bar starts at a tenth and spreads the rest over the range: 35 with minimum 10 and range
    // 50 lies halfway, so 0.1 + 0.9 * 25 / 50 = 0.55. The value 70 is past the top and stays at 1,
    // and a range of 0 gives a full bar instead of a division by zero.
    struct Case {
        int v, min, delta;
        float fill;
    } cases[] = {
        {10, 10, 50, 0.1f}, {60, 10, 50, 1.f}, {35, 10, 50, 0.55f}, {70, 10, 50, 1.f}, {5, 5, 0, 1.f}};
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(ChooseFighterMenu::StatFill(c.v, c.min, c.delta), c.fill)
            << c.v << " " << c.min << " " << c.delta;

    BootReturning({0, 2});
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    auto& records = ConfigDataManager::configFighter->records;
    // The extremes are looked up in the table, so the test does not depend on which fighters hold
    // them. It does need ConfigHp values that differ: with a range of 0 the weakest fighter would
    // fill the bar too.
    auto weakest = std::min_element(records.begin(), records.end(),
                                    [](auto& a, auto& b) { return a.ConfigHp() < b.ConfigHp(); });
    auto strongest = std::max_element(records.begin(), records.end(),
                                      [](auto& a, auto& b) { return a.ConfigHp() < b.ConfigHp(); });
    m->OnAvatarClicked(weakest->id);
    EXPECT_FLOAT_EQ(m->StatHpBar->fillAmount, 0.1f);
    EXPECT_EQ(m->StateHpText->text(), std::to_string(weakest->ConfigHp()));
    m->OnAvatarClicked(strongest->id);
    EXPECT_FLOAT_EQ(m->StatHpBar->fillAmount, 1.f);
    if (ConfigFighter::DeltaKi() == 0) {
        EXPECT_FLOAT_EQ(m->StatKiBar->fillAmount, 1.f) << "every fighter has the same KI";
    }
}

TEST_F(MenuTest, ALockedFighterShowsThePriceRowOfItsKindInsteadOfThePickButton) {
    BootReturning({0, 2}, [](GameData& gd) {
        gd.AddAdsUnlockProgress(3, "test");
        gd.AddCasinoSpinTime(4);
    });
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    for (auto& r : ConfigDataManager::configFighter->records) {
        if (GameData::I()->IsUnlockedFighter(r.id)) continue;
        SCOPED_TRACE(r.name);
        m->OnAvatarClicked(r.id);
        int t = static_cast<int>(r.price_type);
        EXPECT_FALSE(Shown(m->FightButton));
        // The buttons are indexed by currency type, so exactly the one at t may show. The price
        // texts below use the same index.
        for (int i = 0; i < static_cast<int>(m->BuyButton.size()); ++i)
            EXPECT_EQ(Shown(m->BuyButton[i]), i == t);
        std::string price = m->PriceText[static_cast<size_t>(t)]->text();
        std::string n = std::to_string(r.unlock_price);
        // Ads progress is looked up per fighter, while the four spins added at boot count for
        // every casino fighter. No step here adds wins, so that count is expected to be 0.
        switch (r.price_type) {
            case CurrencyType::GOLD:
            case CurrencyType::DIAMOND:
                EXPECT_EQ(price, "x" + n);
                break;
            case CurrencyType::ADS:
                EXPECT_EQ(price,
                          std::to_string(GameData::I()->GetAdsUnlockProgress(r.id)) + "/" + n + " Ads");
                break;
            case CurrencyType::WIN:
                EXPECT_EQ(price, "0/" + n + " Wins");
                break;
            case CurrencyType::CASINO:
                EXPECT_EQ(price, "4/" + n + " Spins");
                break;
            case CurrencyType::REAL_MONEY:
                break;  // the store's label comes with the catalogue
        }
    }
    m->OnAvatarClicked(0);
    EXPECT_TRUE(Shown(m->FightButton));
    EXPECT_FALSE(m->BuyButton[0]->transform()->parent()->gameObject()->activeSelf())
        << "the price row hides again";
}

TEST_F(MenuTest, TheLaunchTakesTheModesEnemyOrEntersTheTournament) {
    BootReturning({0, 2});
    const StoryModeMission& mission = GlobalInfo::I()->GetConfigStoryMode().Data.at(3);
    StoryModeMenu::SetCurrentMission(&mission);
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter, GameMode::TOURNAMENT);
    ASSERT_NE(m, nullptr);
    // The first press keeps the focused 0 and brings up 1; the second launches with both, which
    // gives the team {0, 1} checked below.
    m->OnFightButtonClicked();
    EXPECT_EQ(m->FightButtonText->text(), "NEXT");
    m->OnFightButtonClicked();
    EXPECT_TRUE(TournamentManager::I()->IsInTournament());
    EXPECT_EQ(TournamentManager::I()->GetPlayerIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Screen(GlobalInfo::UIMenuPreBattle), nullptr) << "a tournament goes through its own screen";
    // The old menus are closed so that the next Open starts a fresh choice, and m is assigned
    // again because it pointed to the closed one.
    CanvasManager::PopAllLayer(eUILayer::Menu);

    // Story: the mission's team, whatever the enemy slots hold.
    m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter, GameMode::STORY);
    m->OnFightButtonClicked();
    m->OnFightButtonClicked();
    EXPECT_EQ(GameManager::P1FighterID, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(GameManager::P2FighterID,
              (std::array<int, 2>{mission.CharacterIds[0], mission.CharacterIds[1]}));
    EXPECT_NE(Screen(GlobalInfo::UIMenuPreBattle), nullptr);
    EXPECT_NE(Screen(GlobalInfo::UIMenuChooseFighter), nullptr) << "the choice stays open beneath";

    // Other modes: the enemy-team panel's pick when one is set; story keeps its mission's team.
    struct Case {
        GameMode mode;
        std::optional<std::array<int, 2>> pick;
        std::array<int, 2> enemy;
    } cases[] = {
        {GameMode::VERSUS, std::array<int, 2>{7, 9}, {7, 9}},
        {GameMode::SURVIVAL, std::array<int, 2>{4, 5}, {4, 5}},
        {GameMode::STORY, std::array<int, 2>{7, 9}, {mission.CharacterIds[0], mission.CharacterIds[1]}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        CanvasManager::PopAllLayer(eUILayer::Menu);
        // This choice is static and outlives the screen, so each case sets it before launching and
        // the test clears it at the end; a leftover pair could become the enemy team of a later
        // launch.
        CheatNPCPopup::sSelectCharacters = c.pick;
        m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter, c.mode);
        m->OnFightButtonClicked();
        m->OnFightButtonClicked();
        EXPECT_EQ(GameManager::P2FighterID, c.enemy);
    }
    CheatNPCPopup::sSelectCharacters.reset();
}

}  // namespace
