/*
 * Drives the message and reward popups through the real canvas: the tests push a popup with a
 * parameter list, answer it by tap, key, back key or a direct Pop, and compare callback counters
 * and the menu left on the stack. For a message the list picks the form: title, text and one
 * action make a notice with OK, a second action makes a question with No and Yes. A popup object
 * can be shown again after it closed, so several tests check that nothing of an earlier showing
 * leaks into the next. Counters are captured by reference and must outlive the showing.
 */
#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "engine/core/World.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/ui/RewardPopup.h"
#include "modes/popups/MessagePopup.h"

namespace {
using Action = std::function<void()>;

// Gives null when the push yields no menu or one of another type, so callers that can't rely on it
// assert first.
MessagePopup* PushMessage(const UIParams& p) {
    return dynamic_cast<MessagePopup*>(CanvasManager::Push(GlobalInfo::UIPopupMessage, p));
}
// Looks at the whole parent chain, so a button under a hidden panel counts as not shown; an unset
// reference does too.
bool Shown(const eng::Ref<eng::ui::Button>& b) {
    return b && b->gameObject()->activeInHierarchy();
}
// The bar is the parent of the title text. Only its own flag is read, whatever the state of the
// objects above it.
bool TitleBarShown(MessagePopup* m) {
    return m->PopupTitleText->transform()->parent()->gameObject()->activeSelf();
}
}  // namespace

TEST_F(ScreenTest, MessagePopupTitleBarNeedsTwoCharacters) {
    // One and two characters sit on either side of the limit: "A" hides the bar, "Ok" shows it.
    struct Case {
        std::string title;
        bool bar;
    } cases[] = {{"", false}, {"A", false}, {"Ok", true}, {"Quit Game", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.title);
        MessagePopup* m = PushMessage({c.title, std::string("Body"), nullptr});
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(TitleBarShown(m), c.bar);
        EXPECT_EQ(m->ContentText->text(), "Body");
        // Closes this case's popup so that the next title starts from an empty stack.
        m->Pop();
    }
}

TEST_F(ScreenTest, MessagePopupFormsRunTheirCallbacksOnce) {
    int no = 0, yes = 0;
    Action onNo = [&] { ++no; }, onYes = [&] { ++yes; };
    // A notice: only OK, which closes (with its action when given).
    MessagePopup* m = PushMessage({std::string("No Reward Ads"), std::string("None right now."), nullptr});
    EXPECT_TRUE(Shown(m->ButtonOk));
    EXPECT_FALSE(Shown(m->ButtonNo));
    EXPECT_FALSE(Shown(m->ButtonYes));
    // Tapped by its object path, as a player would: through hit testing.
    ASSERT_TRUE(
        eng::input::ScriptedInput::TapPath("UICanvas(Clone)/UI/Popup/MessagePopup(Clone)/Panel/ButtonOk"));
    // The tap only feeds the input; the button reacts in the frame run here.
    Step();
    // Closing deactivates the popup object and does not destroy it, so m can still be read.
    EXPECT_FALSE(m->gameObject()->activeSelf());
    m = PushMessage({std::string(""), std::string("Tutorial done"), onNo});
    Tap(m->ButtonOk->gameObject());
    // OK runs item 2, the same place in the list that No uses in a question.
    EXPECT_EQ(no, 1);
    // A question: No runs item 2, Yes item 3, each press exactly one of them.
    m = PushMessage({std::string("Quit Game"), std::string("Do you want to exit game?"), onNo, onYes});
    EXPECT_FALSE(Shown(m->ButtonOk));
    EXPECT_TRUE(Shown(m->ButtonNo));
    EXPECT_TRUE(Shown(m->ButtonYes));
    Tap(m->ButtonYes->gameObject());
    EXPECT_EQ(yes, 1);
    // Still 1 from the notice above: Yes must not run the No action too.
    EXPECT_EQ(no, 1);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
    m = PushMessage({std::string("Quit Game"), std::string("Sure?"), nullptr, onYes});
    Tap(m->ButtonNo->gameObject());  // No with a null action only closes
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
    // A notice right after a question: OK again, and no callback of the question survives.
    m = PushMessage({std::string("Note"), std::string("Text"), nullptr});
    EXPECT_TRUE(Shown(m->ButtonOk));
    EXPECT_FALSE(Shown(m->ButtonYes));
    // A hidden button can't be tapped, so its event is fired directly to show that the question's
    // Yes action is gone.
    m->ButtonYes->onClick.Invoke();
    EXPECT_EQ(yes, 1);
}

TEST_F(ScreenTest, MessagePopupBackKeyAnswersNo) {
    int no = 0, yes = 0;
    PushMessage(
        {std::string("Quit Game"), std::string("Exit?"), Action([&] { ++no; }), Action([&] { ++yes; })});
    // Holds the key for two frames and then releases it; the action still has to run just once.
    HoldBack(2);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
}

TEST_F(ScreenTest, MessageAndRewardPopupsAnswerTheirKeys) {
    // Sends one frame down and one frame up, so that the next case starts with the key released.
    auto Press = [](const char* key) {
        Step(8);  // past the opening scale-in: a key never answers a button drawn near scale 0
        eng::Input::PushKey(key, true);
        Step();
        eng::Input::PushKey(key, false);
        Step();
    };
    // The last two numbers are the expected runs of each action. Return means OK in a notice,
    // counted under no, but Yes in a question.
    struct Case {
        const char* key;
        bool question;
        int no, yes;
    } cases[] = {{"return", false, 1, 0}, {"space", false, 1, 0}, {"return", true, 0, 1},
                 {"y", true, 0, 1},       {"n", true, 1, 0},      {"backspace", true, 1, 0},
                 {"y", false, 0, 0}};  // a notice has no Yes to answer
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.question ? " question" : " notice"));
        int no = 0, yes = 0;
        Action onNo = [&] { ++no; }, onYes = [&] { ++yes; };
        MessagePopup* m = c.question
                              ? PushMessage({std::string("Quit Game"), std::string("Exit?"), onNo, onYes})
                              : PushMessage({std::string("Note"), std::string("Text"), onNo});
        Press(c.key);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(yes, c.yes);
        // An answered popup is closed. For "y" on a notice the sum is 0, so it must still be open.
        EXPECT_EQ(m->gameObject()->activeSelf(), c.no + c.yes == 0);
        // Only the unanswered case gets here; left open, it would stay on the stack under the next
        // case.
        if (m->gameObject()->activeSelf()) m->Pop();
    }
    int calls = 0;
    // Naming Action puts a std::function into the list and not the lambda's own closure type.
    CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::GOLD, 50, Action([&] { ++calls; })});
    Press("return");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
}

TEST_F(ScreenTest, PopupsWithTooFewParamsLogAndStillWork) {
    MessagePopup* m = PushMessage({std::string("Only a title")});
    ASSERT_NE(m, nullptr);
    // SetUp deletes the old log, so a match can only come from this test.
    EXPECT_NE(LogText().find("[MessagePopup] Not enough params"), std::string::npos);
    EXPECT_EQ(m->PopupTitleText->text(), "Only a title");
    EXPECT_TRUE(Shown(m->ButtonOk));
    Tap(m->ButtonOk->gameObject());
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
    auto* r = dynamic_cast<RewardPopup*>(CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::GOLD}));
    ASSERT_NE(r, nullptr);
    EXPECT_NE(LogText().find("[RewardPopup] Not enough params"), std::string::npos);
    // Without an amount and a callback the popup must still close on the back key.
    HoldBack(2);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
}

TEST_F(ScreenTest, RewardPopupIconFollowsTheAmount) {
    // The amounts probe the icon limits, which are inclusive at the top: 20 gold gives icon 0 and
    // 21 gives icon 1; 250 gives 2 and 251 gives 3. Diamonds switch at lower amounts, with 10
    // still icon 0 and 11 already icon 1.
    struct Case {
        RewardType type;
        int amount;
        int icon;
    } cases[] = {{RewardType::GOLD, 20, 0},    {RewardType::GOLD, 21, 1},    {RewardType::GOLD, 80, 1},
                 {RewardType::GOLD, 250, 2},   {RewardType::GOLD, 251, 3},   {RewardType::DIAMOND, 10, 0},
                 {RewardType::DIAMOND, 11, 1}, {RewardType::DIAMOND, 30, 1}, {RewardType::DIAMOND, 190, 2},
                 {RewardType::DIAMOND, 191, 3}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.amount));
        // Action() is a function without a target, so closing at the end of the loop must cope
        // with having nothing to call.
        auto* r = dynamic_cast<RewardPopup*>(
            CanvasManager::Push(GlobalInfo::UIPopupReward, {c.type, c.amount, Action()}));
        ASSERT_NE(r, nullptr);
        bool gold = c.type == RewardType::GOLD;
        auto& icon = gold ? r->GoldBigIcon : r->DiamondBigIcon;
        auto& sprites = gold ? r->GoldSprites : r->DiamondSprites;
        // Stops the test before a short list could be indexed with icon 3.
        ASSERT_EQ(sprites.size(), 4u);
        EXPECT_EQ(icon->sprite, sprites[static_cast<size_t>(c.icon)]);
        // Amount texts are ordered gold, then diamond.
        EXPECT_EQ(r->RewardAmount[gold ? 0 : 1]->text(), std::to_string(c.amount));
        // The objects are indexed by the enum's value: the one of the pushed type is active and
        // the others are off.
        for (size_t i = 0; i < r->RewardTypeObject.size(); ++i)
            EXPECT_EQ(r->RewardTypeObject[i]->activeSelf(), static_cast<int>(i) == static_cast<int>(c.type));
        r->Pop();
    }
}

TEST_F(ScreenTest, RewardPopupCallsBackOnceOnCloseButtonBackKeyAndCustom) {
    int calls = 0;
    Action cb = [&] { ++calls; };
    auto* r = dynamic_cast<RewardPopup*>(
        CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::GOLD, 50, cb}));
    ASSERT_NE(r, nullptr);
    Tap(r->CloseButton->gameObject());
    EXPECT_EQ(calls, 1);
    CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::DIAMOND, 5, cb});
    HoldBack(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
    // CUSTOM is not shown: it closes at once through Pop, so the callback runs.
    CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::CUSTOM, 1, cb});
    // No frame is stepped in between, so the callback has already run when Push returns.
    EXPECT_EQ(calls, 3);
    EXPECT_NE(LogText().find("Not support reward"), std::string::npos);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
    // A callback that shows the popup again: the first showing's callback ran once, the new
    // showing keeps its own.
    int second = 0;
    Action again = [&] {
        ++calls;
        // Pushes from inside the closing popup's own callback, while its Pop is still running.
        CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::GOLD, 10, Action([&] { ++second; })});
    };
    r = dynamic_cast<RewardPopup*>(
        CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::GOLD, 10, again}));
    r->Pop();
    EXPECT_EQ(calls, 4);
    // The new showing reuses the same object, so r stays valid for the second Pop.
    ASSERT_EQ(CanvasManager::GetCurrentMenu(), r);
    r->Pop();
    EXPECT_EQ(second, 1);
    // If the first callback had survived, this would be 5 and the popup would be open once more.
    EXPECT_EQ(calls, 4);
}

TEST_F(ScreenTest, ClearingThePopupLayerDropsTheRewardCallback) {
    int calls = 0;
    CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::GOLD, 50, Action([&] { ++calls; })});
    // Clearing a layer is not an answer: unlike Pop, it closes the popup without running its
    // callback.
    CanvasManager::PopAllLayer(eUILayer::Popup);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(CanvasManager::IsPopupShown());
}
