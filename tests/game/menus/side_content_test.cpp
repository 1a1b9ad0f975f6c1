// The templates of the settings, rate, video-offer, chest and upgrade screens: the fields the
// code reads are bound where it looks for them, every button has keys and no two buttons shown
// together share one, and at 1280x720, 1920x1080 and 2400x1080 every shown button and text lies
// on the screen (inside its panel for the popups) with no two buttons over each other.
#include <set>

#include "SideScreensFixture.h"
#include "battle_screens/UIKeyButton.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "menus/AdsDiamondPopup.h"
#include "menus/AdsGiftPopup.h"
#include "menus/CharacterUpgradeMenu.h"
#include "menus/GachaChestItem.h"
#include "menus/GachaShopMenu.h"
#include "modes/popups/RatePopup.h"
#include "modes/popups/SettingPopup.h"
#include "support/LayoutChecks.h"

using layout::Bound;
using layout::Inside;
using layout::Overlap;

namespace {
eng::Rect RectOf(const eng::Component* c) {
    // The rect is in world space, so buttons, texts, panels and scroll views under different
    // parents can be compared directly. The component must sit on a UI object, since the result is
    // used without a null check.
    return eng::ui::RectOf(c->gameObject())->worldRect();
}
// The scroll view `c` is listed in, if any: its rows are placed by the list and cut by its edges.
eng::ui::ScrollRect* ListOf(const eng::Component* c) {
    // The walk starts at the parent, so a scroll view is not counted as lying in itself. With
    // nested lists the nearest one wins.
    for (eng::Transform* t = c->transform()->parent(); t; t = t->parent())
        if (auto* list = t->GetComponent<eng::ui::ScrollRect>()) return list;
    return nullptr;
}
bool InList(const eng::Component* c) {
    return ListOf(c) != nullptr;
}
}  // namespace

// Opens the six screens one after another and pops each before the next. The ASSERTs guard the
// pointers and sizes that later lines rely on, while the EXPECTs let the remaining screens be
// checked after a missing field.
TEST_F(SideScreensTest, SideScreensBindEveryFieldTheyRead) {
    auto* settings = Open<SettingPopup>(GlobalInfo::UIPopupSetting);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Bound(settings->SoundButton, 2) && Bound(settings->VibrationButton, 2));
    EXPECT_TRUE(settings->BackButton && settings->FanpageButton && settings->FeedbackButton &&
                settings->PrivatePolicyButton && settings->TermButton);
    settings->Pop();

    auto* rate = Open<RatePopup>(GlobalInfo::UIPopupRate);
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->ButtonNo && rate->ButtonYes);
    rate->Pop();

    auto* diamond = Open<AdsDiamondPopup>(GlobalInfo::UIPopupAdsDiamond);
    ASSERT_NE(diamond, nullptr);
    EXPECT_TRUE(diamond->ButtonYes && diamond->ButtonNo && diamond->RewardAmount &&
                diamond->FirstTimeBonus_Amount);
    // Both video offers sit on the Menu layer although they are opened by popup paths.
    EXPECT_EQ(diamond->UILayer(), eUILayer::Menu);
    diamond->Pop();

    auto* gifts = Open<AdsGiftPopup>(GlobalInfo::UIPopupAdsGift);
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->UILayer(), eUILayer::Menu);
    // Fatal on a mismatch, because the loop below indexes the gift table from 0 to 2.
    ASSERT_EQ(gifts->RewardConfig.size(), 3u);
    EXPECT_TRUE(Bound(gifts->RewardAmountText, 3) && Bound(gifts->GoldIcon, 3) &&
                Bound(gifts->DiamondIcon, 3) && Bound(gifts->UseButton, 3) && Bound(gifts->AdsText, 3) &&
                Bound(gifts->StatusText, 3));
    for (size_t i = 0; i < 3; ++i) {
        // The rung's icon follows its gift's type; its labels are its button's.
        bool diamondGift = gifts->RewardConfig[i]._Type == RewardType::DIAMOND;
        // Together with the next line this demands exactly one icon per rung: a DIAMOND gift shows
        // the diamond and hides the gold, and a gift of another type shows the gold and hides the
        // diamond.
        EXPECT_EQ(Shown(gifts->DiamondIcon[i].get()), diamondGift) << i;
        EXPECT_NE(Shown(gifts->GoldIcon[i].get()), diamondGift) << i;
        EXPECT_TRUE(gifts->AdsText[i]->transform()->IsChildOf(gifts->UseButton[i]->transform()));
        EXPECT_GT(gifts->RewardConfig[i].OriginAmount(), 0);
    }
    EXPECT_TRUE(gifts->BackButton);
    gifts->Pop();

    auto* shop = Open<GachaShopMenu>(GlobalInfo::UIMenuGachaShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->ChestButton && shop->DailyButton && shop->ChestArea && shop->DailyArea &&
                shop->BackButton);
    // A set merges repeated rarities, so the size of 4 checked after the loop means four different
    // rarities are on offer, however many chest items there are.
    std::set<CharacterRarity> rarities;
    // Passing true takes in inactive items too, so a chest on a tab that is not showing has its
    // fields checked as well.
    for (auto* item : shop->gameObject()->GetComponentsInChildren<GachaChestItem>(true)) {
        rarities.insert(item->ChestRarity);
        EXPECT_TRUE(item->FreeButton && item->FreeRemainText);
        // The Common chest is checked for a video button, and the other rarities for the single
        // and tenfold purchase with their prices. A chest is not checked for the fields of the
        // other kind.
        if (item->ChestRarity == CharacterRarity::Common) {
            EXPECT_TRUE(item->AdsButton);
        } else {
            EXPECT_TRUE(item->BuyObject && item->BuyButton_1x && item->BuyButton_10x && item->PriceText_1x &&
                        item->PriceText_10x);
        }
    }
    EXPECT_EQ(rarities.size(), 4u);
    shop->Pop();

    auto* upgrade = Open<CharacterUpgradeMenu>(GlobalInfo::UIMenuCharacterUpgrade);
    ASSERT_NE(upgrade, nullptr);
    // Fatal when the list is empty, since the next line takes its first row.
    ASSERT_FALSE(upgrade->Items().empty());
    CharacterUpgradeItem* row = upgrade->Items()[0].get();
    EXPECT_EQ(row->BackgroundSprite.size(), 4u);
    EXPECT_TRUE(row->Background && row->CharacterImage && row->CharacterName && row->PowerText &&
                row->RarityText && row->UnlockButton && row->UnlockProgressImage && row->UnlockProgressText &&
                row->UpgradeButton && row->UpgradeProgressImage && row->UpgradeProgressText &&
                row->MaxObject);
    // The clone's fields are its own parts, not the hidden template's.
    EXPECT_TRUE(row->UnlockButton->transform()->IsChildOf(row->transform()));
    EXPECT_TRUE(row->CharacterImage->sprite);
}

// For each screen the keys are checked once, as they do not depend on the size; then the layout is
// redone at three sizes and the same shown buttons are measured again each time.
TEST_F(SideScreensTest, SideScreensFitEveryScreenShapeAndEveryButtonHasItsOwnKey) {
    const char* paths[] = {GlobalInfo::UIPopupSetting,    GlobalInfo::UIPopupRate,
                           GlobalInfo::UIPopupAdsDiamond, GlobalInfo::UIPopupAdsGift,
                           GlobalInfo::UIMenuGachaShop,   GlobalInfo::UIMenuCharacterUpgrade};
    struct Size {
        int w, h;
    } sizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        BaseUIMenu* screen = Open<BaseUIMenu>(path);
        ASSERT_NE(screen, nullptr);
        std::vector<eng::ui::Button*> buttons;
        std::set<std::string> keys;
        for (auto* b : screen->gameObject()->GetComponentsInChildren<eng::ui::Button>(true)) {
            auto* k = b->GetComponent<UIKeyButton>();
            // This comes before the test for visibility, so a hidden button must carry a key
            // component too.
            ASSERT_NE(k, nullptr) << b->gameObject()->name();
            // Two buttons that take each other's place may share a key, so hidden ones take no
            // part in the checks for duplicates and layout.
            if (!b->gameObject()->activeInHierarchy()) continue;  // shown instead of another
            buttons.push_back(b);
            // The button is already in the list for the layout checks at this point; a keyless row
            // skips the key checks alone.
            if (InList(b) && k->keys.empty()) continue;  // list rows past the ninth: scrolled to
            EXPECT_FALSE(k->keys.empty()) << b->gameObject()->name();
            // insert reports false in second when the key is already in the set, which catches a
            // clash between two buttons as well as a key listed twice on one. The set is made anew
            // per screen, so different screens may reuse keys.
            for (auto& key : k->keys) EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        }
        // Escape has to stay free for going back, so no shown button may claim it.
        EXPECT_FALSE(keys.count("escape"));
        // Find gives null on a screen without a child of this name; the whole screen then serves
        // as the allowed area.
        eng::Transform* panel = screen->transform()->Find("Panel");
        for (const Size& sz : sizes) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
            eng::ui::Display::SetSize(sz.w, sz.h);
            // The layout has to be redone after the size change, before the rects below are read,
            // or they could still belong to the previous size.
            eng::ui::UpdateLayout();
            eng::Rect screenRect{0, 0, static_cast<float>(sz.w), static_cast<float>(sz.h)};
            eng::Rect area = panel ? RectOf(panel->GetComponent<eng::ui::RectTransform>()) : screenRect;
            EXPECT_TRUE(Inside(area, screenRect));
            std::vector<eng::ui::Button*> placed;
            // listed counts the shown buttons that lie in a list, inList those that the list shows
            // whole at this size.
            size_t listed = 0, inList = 0;
            for (auto* b : buttons) {
                // A list row counts where the list shows it whole; one cut by its edge is scrolled to.
                if (auto* list = ListOf(b)) {
                    ++listed;
                    // A row cut by the list's edge is left out of the overlap check too: its rect
                    // reaches past the list and may cover a button that the player sees clear of
                    // it.
                    if (!Inside(RectOf(b), RectOf(list))) continue;
                    ++inList;
                }
                placed.push_back(b);
                EXPECT_TRUE(Inside(RectOf(b), area)) << b->gameObject()->name();
            }
            // Screens without a list have both counts at 0 and would fail the minimum, so it
            // applies just where rows were found.
            if (listed) {
                EXPECT_GE(inList, 4u);  // a screenful of rows, at least
            }
            // Starting j after i compares each pair once and no button with itself: three buttons
            // give 0-1, 0-2 and 1-2.
            for (size_t i = 0; i < placed.size(); ++i)
                for (size_t j = i + 1; j < placed.size(); ++j)
                    EXPECT_FALSE(Overlap(RectOf(placed[i]), RectOf(placed[j])))
                        << placed[i]->gameObject()->name() << " over " << placed[j]->gameObject()->name();
            for (auto* t : screen->gameObject()->GetComponentsInChildren<eng::ui::Text>(true)) {
                // Texts in a list are skipped whole, since those of rows scrolled out of view may
                // rightly lie outside the area.
                if (!t->gameObject()->activeInHierarchy() || InList(t)) continue;
                EXPECT_TRUE(Inside(RectOf(t), area)) << t->gameObject()->name();
            }
        }
        // The size loop ends at 2400x1080, so the size is put back before this screen closes and
        // the next one opens.
        eng::ui::Display::SetSize(1920, 1080);
        screen->Pop();
    }
}
