// The settings, rate, video-offer, chest and upgrade screens on the start scene's screen stack,
// with the result screens' offline ad network, links recorded instead of opened, and the promo
// switches back on for every test.
#pragma once
#include <string>
#include <vector>

#include "engine/device/Url.h"
#include "game/battle_screens/ResultFixture.h"
#include "menus/PromoBonusStatus.h"

class SideScreensTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        PromoBonusStatus::ResetForTests();
        eng::device::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        eng::device::SetUrlHandler(nullptr);
        PromoBonusStatus::ResetForTests();
        ResultTest::TearDown();
    }

    using ResultTest::Shown;
    static bool Shown(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

    template <class T>
    static T* Open(const char* path) {
        auto* screen = dynamic_cast<T*>(CanvasManager::Push(path));
        Frame();
        return screen;
    }
    static bool Click(eng::ui::Button* b) {
        if (!b || !b->gameObject()->activeInHierarchy()) return false;
        return Tap(b->gameObject());
    }
    // A button in a scrolled list, pressed where it is (it may be scrolled out of sight).
    static bool Press(eng::ui::Button* b) {
        if (!b || !b->gameObject()->activeInHierarchy()) return false;
        b->Click();
        Frame();
        return true;
    }
    // The start scene's ad facade gone with its network, so the next InstallAds starts afresh.
    static void RemoveAds() {
        if (auto* ads = eng::FindObjectOfType<GameAds>()) eng::Destroy(ads->gameObject());
        Frame();
        eng::sdk::InstallAdNetwork(nullptr);
    }
    // Closes the reward popups a grant opened, so the screen under them is on top again.
    static void CloseRewardPopups() {
        while (auto* top = CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupReward)) top->Pop();
    }
    static std::string Label(const eng::ui::Text* t) { return t ? t->text() : "<none>"; }

    std::vector<std::string> opened;
};
