// The booster popup: what each stock and state shows, a use from the stock (charged once, also
// after Back and a new showing), a use without stock and without a video, Back and Next, and a
// used booster reaching the next battle's fighters.
#include "ResultFixture.h"
#include "battle_screens/BoosterPopup.h"
#include "foundation/progress/GameData.h"
#include "modes/popups/MessagePopup.h"

namespace {
class BoosterTest : public ResultTest {
protected:
    BoosterPopup* Open() {
        auto* p = dynamic_cast<BoosterPopup*>(CanvasManager::Push(GlobalInfo::UIPopupBooster));
        Frame();
        return p;
    }
    static std::string Remain(BoosterPopup* p, BoosterType t) {
        return p->RemainText[static_cast<size_t>(t)]->text();
    }
    static std::string Caption(BoosterPopup* p, BoosterType t) {
        return p->ButtonText[static_cast<size_t>(t)]->text();
    }
    static eng::ui::Button* Use(BoosterPopup* p, BoosterType t) {
        return p->UseButton[static_cast<size_t>(t)].get();
    }
};
}  // namespace

TEST_F(BoosterTest, EachStockAndStateShowsItsRowAndAUseChargesOnce) {
    struct Case {
        int stock;
        bool usedBefore;
        std::string remain, caption;
        bool usable;
        // after a tap on Use
        std::string remainAfter, captionAfter;
        int stockAfter;
    } cases[] = {
        {1, false, "Remain:1", "Use", true, "Remain:0", "Enabled", 0},
        {3, false, "Remain:3", "Use", true, "Remain:2", "Enabled", 2},
        {2, true, "Remain:1", "Enabled", false, "Remain:1", "Enabled", 1},
        {999999, false, "", "Enabled", false, "", "Enabled", 999999},  // permanent: costs nothing
        {999998, false, "Remain:999998", "Use", true, "Remain:999997", "Enabled", 999997},
        {0, false, "Remain:0", "Watch Ads For Free Booster", true, "Remain:0", "Watch Ads For Free Booster",
         0},
    };
    for (BoosterType type : {BoosterType::POWER, BoosterType::HP, BoosterType::KI}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(type)) + ": stock " + std::to_string(c.stock) +
                         (c.usedBefore ? " used" : ""));
            GameData* game = GameData::I();
            game->SetData("{}");
            game->ResetCurrentBooster();
            game->GainBooster(type, c.stock);
            if (c.usedBefore) game->UseBooster(type);
            BoosterPopup* p = Open();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Remain(p, type), c.remain);
            EXPECT_EQ(Caption(p, type), c.caption);
            EXPECT_EQ(Use(p, type)->interactable, c.usable);
            EXPECT_EQ(Use(p, type)->GetComponent<eng::ui::Image>()->grey, !c.usable);
            if (c.usable) {
                ASSERT_TRUE(Tap(Use(p, type)->gameObject()));
            }
            if (c.stock == 0) {
                // No video: the notice, and nothing changes.
                auto* msg = dynamic_cast<MessagePopup*>(Top());
                ASSERT_NE(msg, nullptr);
                EXPECT_EQ(msg->PopupTitleText->text(), "No Reward Ads");
                msg->Pop();
            }
            EXPECT_EQ(Remain(p, type), c.remainAfter);
            EXPECT_EQ(Caption(p, type), c.captionAfter);
            EXPECT_EQ(game->GetBoosterNum(type), c.stockAfter);
            // Back, then shown again: the same state, nothing charged again.
            ASSERT_TRUE(Tap(p->BackButton->gameObject()));
            EXPECT_FALSE(p->gameObject()->activeSelf());
            p = Open();
            EXPECT_EQ(Caption(p, type), c.captionAfter);
            Use(p, type)->Click();
            EXPECT_EQ(game->GetBoosterNum(type), c.stock == 0 ? 0 : c.stockAfter);
            CanvasManager::PopAllLayer(eUILayer::Popup);
        }
    }
}

TEST_F(BoosterTest, NextGoesOnAndTheUsedBoostersReachTheNextBattle) {
    GameData* game = GameData::I();
    game->GainBooster(BoosterType::HP, 1);
    game->GainBooster(BoosterType::KI, 1);
    BoosterPopup* p = Open();
    ASSERT_TRUE(Tap(Use(p, BoosterType::HP)->gameObject()));
    ASSERT_TRUE(Tap(Use(p, BoosterType::KI)->gameObject()));
    HoldBack();  // the back key closes it, the uses stay
    EXPECT_FALSE(p->gameObject()->activeSelf());
    p = Open();
    ASSERT_TRUE(Tap(p->NextButton->gameObject()));
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuPreBattle), nullptr);  // not in the game yet

    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BaseCharacter* f = m->PlayerInfo->CurrentCharacter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->HP(), f->maxHP);
    auto* rec = ConfigDataManager::configFighter->GetRecord(f->CharacterId);
    ASSERT_NE(rec, nullptr);
    EXPECT_GT(f->maxHP, rec->ConfigHp());  // the HP booster
}
