// The purchase confirmation a desktop player sees: shown for an asked purchase only, with the
// free-purchase notice and the pack's texts; Buy and Cancel by mouse or touch and by keyboard
// (Enter, Escape); modal while it shows, so nothing underneath hears a tap or a key.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/sdk/MainQueue.h"
#include "engine/sdk/StoreDialog.h"
#include "engine/sdk/StoreService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

using namespace eng::sdk;

namespace {

// Keeps purchase results alone, as "succeeded <id>" or "failed <message>" in arrival order, and
// drops price and refresh reports. A test can therefore compare the whole list with one expected
// line. The mutex is there because the store may report from a worker thread while the test reads
// from its own.
class Outcomes final : public IStoreListener {
public:
    void OnProductPrice(const std::string&, double, const std::string&) override {}
    void OnProductListRefreshed() override {}
    void OnPurchaseSucceeded(const std::string& id) override { Add("succeeded " + id); }
    void OnPurchaseFailed(const std::string& message) override { Add("failed " + message); }
    std::vector<std::string> Get() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Add(std::string s) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(s));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class StoreDialogTest : public WorldTest {
protected:
    // The base fixture goes first, since the objects below need its world. Input and the queue are
    // reached through static or free functions, so whatever one test leaves in them would carry
    // into the next unless it is reset here and in TearDown.
    void SetUp() override {
        WorldTest::SetUp();
        eng::Input::ResetForTests();
        eng::ui::Display::SetSize(1920, 1080);
        ClearPending();
        EnsureHook();
        eng::GameObject::Create("EventSystem")->AddComponent<eng::ui::EventSystem>();
        // A screen underneath with a button that must not hear anything while the dialog shows.
        eng::GameObject* screen = eng::GameObject::Create("Screen");
        eng::ui::RectOf(screen);
        screen->AddComponent<eng::ui::Canvas>();
        below_ = eng::GameObject::Create("Below", screen->transform());
        // On a 1920 by 1080 display this size leaves a total of 120 across and 80 down uncovered,
        // so the point (100, 100) tapped later lies over this button and would count as a click if
        // the dialog let it through.
        eng::ui::RectOf(below_)->SetSizeDelta({1800, 1000});
        below_->AddComponent<eng::ui::Image>();
        below_->AddComponent<eng::ui::Button>()->onClick.Add([this] { ++belowClicks_; });
    }
    void TearDown() override {
        // The store is uninstalled before the base fixture takes the world down, so no installed
        // store outlasts the test that made it.
        InstallStore(nullptr);
        ClearPending();
        eng::Input::ResetForTests();
        WorldTest::TearDown();
    }
    // A store asking by default, started, with its price reports done.
    void MakeStore(StoreMode mode = StoreMode::Ask) {
        // May be called again within a test: the new store replaces the installed one. The
        // listener is handed over at Start, so a test that wants an empty list must assign
        // outcomes_ before calling this.
        StoreOptions o;
        o.mode = mode;
        o.delaySeconds = 0.3;
        store_ = std::make_shared<Store>(workers_, o, nullptr);
        InstallStore(store_);
        store_->Start({{"com.test.noads", StoreProductType::NonConsumable, "Remove Ads",
                        "Remove annoying ads!", "Sprites/UI/icon_noads", 2.99, "USD"}},
                      outcomes_);
        // The reports queued by Start arrive at the next frame; running it here keeps them out of
        // the frames a test counts.
        Frames(1);
    }
    // Each frame is followed by the workers' jobs, because ManualExecutor runs nothing until told.
    // With Step alone, an answer due on a worker would stay queued and the listener would hear
    // nothing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            workers_->RunAll();
        }
    }
    static eng::GameObject* Part(const char* path) {
        StoreDialog* d = CurrentStoreDialog();
        return d ? d->Part(path) : nullptr;
    }
    static std::string TextOf(const char* path) {
        eng::GameObject* g = Part(path);
        auto* t = g ? g->GetComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Asks for activity in the hierarchy, so a part under a hidden parent counts as hidden even if
    // its own flag is on.
    static bool Shown(const char* path) {
        eng::GameObject* g = Part(path);
        return g && g->activeInHierarchy();
    }
    static void Key(const char* name) {
        eng::Input::PushKey(name, true);
        Step();
        eng::Input::PushKey(name, false);
    }

    std::shared_ptr<ManualExecutor> workers_ = std::make_shared<ManualExecutor>();
    std::shared_ptr<Outcomes> outcomes_ = std::make_shared<Outcomes>();
    std::shared_ptr<Store> store_;
    eng::GameObject* below_ = nullptr;
    // Counts over a whole test and is never reset, so later expectations include the earlier
    // clicks.
    int belowClicks_ = 0;
};

TEST_F(StoreDialogTest, AnAskedPurchaseShowsTheFreeNoticeAndThePackAndAHeldOneShowsNothing) {
    MakeStore(StoreMode::Hold);
    store_->Buy("com.test.noads");
    // One frame more than the asked purchase below gets before its dialog is expected, so a dialog
    // that was merely slow would show up here.
    Frames(3);
    EXPECT_EQ(CurrentStoreDialog(), nullptr) << "a held purchase asks nobody";
    // Settles the held purchase before a second store takes this one's place.
    store_->Decline("done");

    MakeStore();
    store_->Buy("com.test.noads");
    Frames(2);
    ASSERT_NE(CurrentStoreDialog(), nullptr);
    EXPECT_TRUE(CurrentStoreDialog()->showing());
    EXPECT_EQ(TextOf("Dialog/Card/Notice/Text"), "Test purchase (offline) - no money is charged");
    EXPECT_EQ(TextOf("Dialog/Card/Title"), "Remove Ads");
    EXPECT_EQ(TextOf("Dialog/Card/Description"), "Remove annoying ads!");
    EXPECT_EQ(TextOf("Dialog/Card/Price"), "2.99 USD");
    EXPECT_TRUE(Shown("Dialog/Card/Tile/Icon"));
    EXPECT_TRUE(Shown("Dialog/Card/Buttons/Buy"));
    EXPECT_TRUE(Shown("Dialog/Card/Buttons/Cancel"));
    EXPECT_FALSE(Shown("Dialog/Card/Processing"));
}

TEST_F(StoreDialogTest, BuyAndCancelAnswerByTapAndByKey) {
    // One way of answering and the complete list of results it must lead to, a single line.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* outcome;
    };
    // A failed ASSERT_TRUE in these lambdas leaves just the lambda, not the test; the loop goes on
    // and the outcome check fails as well. The key cases press without releasing, which the loop
    // does after the frame that hears them.
    const Case cases[] = {
        {"tap Buy", [] { ASSERT_TRUE(eng::input::ScriptedInput::Tap(Part("Dialog/Card/Buttons/Buy"))); },
         "succeeded com.test.noads"},
        {"tap Cancel",
         [] { ASSERT_TRUE(eng::input::ScriptedInput::Tap(Part("Dialog/Card/Buttons/Cancel"))); },
         "failed Purchase cancelled"},
        {"Enter", [] { eng::Input::PushKey("Return", true); }, "succeeded com.test.noads"},
        {"Escape (back)", [] { eng::Input::PushKey("Escape", true); }, "failed Purchase cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Input::ResetForTests();
        // Must come before MakeStore, which passes the listener to the store; otherwise the
        // results of earlier cases would still be in the list.
        outcomes_ = std::make_shared<Outcomes>();
        MakeStore();
        store_->Buy("com.test.noads");
        Frames(2);
        c.act();
        Frames(1);
        eng::Input::ReleaseAll();
        // Searching backwards from position 0 can match at index 0 alone, so this is a "starts
        // with" test.
        bool bought = std::string(c.outcome).rfind("succeeded", 0) == 0;
        // A bought purchase goes through a processing stage, in which the buttons give way to the
        // progress part and the listener has heard nothing yet.
        if (bought) {
            EXPECT_TRUE(Shown("Dialog/Card/Processing")) << "Buy shows it is working";
            EXPECT_FALSE(Shown("Dialog/Card/Buttons"));
            EXPECT_TRUE(outcomes_->Get().empty());
        }
        // 40 frames of 1/64 s are 0.625 s, about twice the 0.3 s delay.
        Frames(40);  // past the processing delay
        EXPECT_EQ(outcomes_->Get(), std::vector<std::string>{c.outcome});
        // The dialog object is still there after the answer; it is hidden, not gone, so the
        // pointer can be used here.
        EXPECT_FALSE(CurrentStoreDialog()->showing());
        EXPECT_FALSE(Shown("Dialog"));
        EXPECT_EQ(belowClicks_, 0);
    }
}

TEST_F(StoreDialogTest, WhileItShowsNothingUnderneathHearsATapOrAKey) {
    MakeStore();
    // Proves that the button works when uncovered; without this, the unchanged count below would
    // say nothing about the dialog.
    ASSERT_TRUE(eng::input::ScriptedInput::Tap(below_));
    Frames(1);
    EXPECT_EQ(belowClicks_, 1) << "the screen answers before the dialog";

    store_->Buy("com.test.noads");
    Frames(2);
    // Taps a raw screen point instead of an object, so whatever lies on top there receives it.
    eng::input::ScriptedInput::TapScreen({100, 100});  // on the backdrop, over the screen's button
    Frames(1);
    EXPECT_EQ(belowClicks_, 1);
    eng::Input::PushKey("Escape", true);
    Step();
    EXPECT_FALSE(eng::Input::GetKey("escape")) << "the back key is the dialog's";
    EXPECT_FALSE(eng::Input::GetKeyDown("escape"));
    // The key is still down although the dialog has closed. If the game saw it now, one press
    // would both cancel the purchase and act as "back" on the screen below.
    Step();
    EXPECT_FALSE(eng::Input::GetKey("escape")) << "still held after the dialog closed: it goes back nowhere";
    eng::Input::PushKey("Escape", false);
    Frames(2);
    EXPECT_EQ(outcomes_->Get(), std::vector<std::string>{"failed Purchase cancelled"});

    // The release above ended the dialog's claim on the key. The press is pushed as "Escape" and
    // read as "escape", so the case of the name makes no difference.
    eng::Input::PushKey("Escape", true);
    Step();
    EXPECT_TRUE(eng::Input::GetKeyDown("escape")) << "a new press is everyone's again";
    eng::Input::PushKey("Escape", false);
    ASSERT_TRUE(eng::input::ScriptedInput::Tap(below_));
    Frames(1);
    // Two clicks from three taps: the first and the last, with the one on the backdrop swallowed.
    EXPECT_EQ(belowClicks_, 2);
}

}  // namespace
