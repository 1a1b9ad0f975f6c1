// The enemy-team debug panel: one roster copy per fighter record, picks packed and unique, OK
// keeps the pick and Back (or the back key) clears it, the stage choice and the switch.
#include "HudFixture.h"
#include "battle_screens/CheatNPCPopup.h"
#include "foundation/framework/Extensions.h"

namespace {
// Drives the panel through taps and direct calls and reads the outcome from the static members of
// CheatNPCPopup. Those statics hold the picks, the stage and the switch, and they outlive both the
// panel and a test, so the fixture resets them before and after each one. The picks are an
// optional pair: no value means that no choice is in force, while -1 marks an empty slot within a
// choice.
class CheatNpcTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        CheatNPCPopup::ResetForTests();
    }
    void TearDown() override {
        CheatNPCPopup::ResetForTests();
        HudTest::TearDown();
    }
    CheatNPCPopup* Open() {
        auto* p = dynamic_cast<CheatNPCPopup*>(CanvasManager::Push(GlobalInfo::UIPopupCheatNPC));
        Frame();
        return p;
    }
    // No value is turned into -9, so that a cleared choice can't pass for a pair of empty slots.
    static std::array<int, 2> Picks() {
        return CheatNPCPopup::sSelectCharacters.value_or(std::array<int, 2>{-9, -9});
    }
    // Turns a roster row into the fighter's id. Picks are stored as ids, while the roster buttons
    // are indexed by row.
    static int Id(size_t row) { return ConfigDataManager::configFighter->records.at(row).id; }
};
}  // namespace

TEST_F(CheatNpcTest, PicksStayUniqueAndPackedToTheFront) {
    EXPECT_FALSE(CheatNPCPopup::sSelectCharacters.has_value());  // no panel made yet
    CheatNPCPopup* p = Open();
    ASSERT_NE(p, nullptr);
    // Opening the panel alone creates the pair, with both slots empty.
    EXPECT_EQ(Picks(), (std::array<int, 2>{-1, -1}));
    const auto& records = ConfigDataManager::configFighter->records;
    ASSERT_EQ(p->RosterButtons().size(), records.size());
    EXPECT_FALSE(Shown(p->RosterItem.get()));

    // The roster's buttons pick by real taps.
    const int a = Id(7), b = Id(3);
    ASSERT_TRUE(Tap(p->RosterButtons()[7]->gameObject()));
    // The second tap on row 7 must be ignored. If it counted, the pair would be full with {a, a}
    // and row 3 could not get in.
    ASSERT_TRUE(Tap(p->RosterButtons()[7]->gameObject()));
    ASSERT_TRUE(Tap(p->RosterButtons()[3]->gameObject()));
    EXPECT_EQ(Picks(), (std::array<int, 2>{a, b}));
    auto* slot0 = TranformExtensions::FindDeepChild(p->ButtonCancelCharacter[0]->transform(), "Portrait");
    ASSERT_NE(slot0, nullptr);
    EXPECT_TRUE(slot0->gameObject()->GetComponent<eng::ui::Image>()->sprite != nullptr);
    p->PickFighter(Id(1));  // both full: nothing
    EXPECT_EQ(Picks(), (std::array<int, 2>{a, b}));

    // Cancelling the first slot moves the second pick forward, from {a, b} to {b, -1}, so it is
    // the second slot's portrait that must lose its sprite.
    ASSERT_TRUE(Tap(p->ButtonCancelCharacter[0]->gameObject()));
    EXPECT_EQ(Picks(), (std::array<int, 2>{b, -1}));
    auto* slot1 = TranformExtensions::FindDeepChild(p->ButtonCancelCharacter[1]->transform(), "Portrait");
    EXPECT_FALSE(slot1->gameObject()->GetComponent<eng::ui::Image>()->sprite != nullptr);
    p->ClearSlot(0);
    EXPECT_EQ(Picks(), (std::array<int, 2>{-1, -1}));
}

TEST_F(CheatNpcTest, OkKeepsThePickBackAndTheBackKeyClearIt) {
    CheatNPCPopup* p = Open();
    ASSERT_NE(p, nullptr);
    p->PickFighter(5);
    ASSERT_TRUE(Tap(p->OkButton->gameObject()));
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupCheatNPC), nullptr);
    EXPECT_EQ(Picks(), (std::array<int, 2>{5, -1}));

    // Shown again (the screen stack keeps the panel, so it is not made anew): the pick stays
    // until Back clears it.
    p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Picks(), (std::array<int, 2>{5, -1}));
    ASSERT_TRUE(Tap(p->BackButton->gameObject()));
    // Back removes the whole pair and doesn't just empty its slots.
    EXPECT_FALSE(CheatNPCPopup::sSelectCharacters.has_value());

    p = Open();
    ASSERT_NE(p, nullptr);
    HoldBack();
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupCheatNPC), nullptr);
    EXPECT_FALSE(CheatNPCPopup::sSelectCharacters.has_value());
}

TEST_F(CheatNpcTest, StageChoiceAndSecondPlayerSwitch) {
    CheatNPCPopup* p = Open();
    ASSERT_NE(p, nullptr);
    const int maps = static_cast<int>(ConfigDataManager::configBattleMap->records.size());
    ASSERT_EQ(static_cast<int>(p->MapButton.size()), maps);
    ASSERT_GE(maps, 2);
    ASSERT_TRUE(Tap(p->MapButton[1]->gameObject()));
    EXPECT_EQ(CheatNPCPopup::sSelectMap, 1);
    // The chosen stage's button is the one that can't be pressed; the others stay open for a
    // change.
    for (int i = 0; i < maps; ++i) EXPECT_EQ(p->MapButton[static_cast<size_t>(i)]->interactable, i != 1) << i;
    // Valid indexes run from 0 to maps - 1, so this is the first one past the end. It must drop
    // the earlier choice of 1 and not keep it.
    p->ChooseMap(maps);  // past the table: no choice
    EXPECT_EQ(CheatNPCPopup::sSelectMap, -1);

    auto* toggle = p->SecondPlayerController->GetComponent<eng::ui::Image>();
    EXPECT_EQ(toggle->color, CheatNPCPopup::kOffColor);
    ASSERT_TRUE(Tap(p->SecondPlayerController->gameObject()));
    EXPECT_TRUE(CheatNPCPopup::s2ndPlayer);
    EXPECT_EQ(toggle->color, CheatNPCPopup::kOnColor);
}
