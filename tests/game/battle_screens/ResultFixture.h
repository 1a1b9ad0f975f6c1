// The screens that end a battle, over the battle screens' fixture: the leave flags cleared, the
// popups of other screens recorded instead of opened, and helpers that play a real battle to its
// result screen and step until a screen is on top.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle_screens/BattleLeave.h"
#include "battle_screens/LosePopup.h"
#include "battle_screens/ResultPopups.h"
#include "battle_screens/WinPopup.h"
#include "battle_screens/WinStoryPopup.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdService.h"
#include "foundation/data/ConfigRecords.h"
#include "game/OfflineAds.h"
#include "services/AdsManager.h"

// What the result screens asked of the popups other screens build.
class RecordingPopups : public ResultPopups {
public:
    std::vector<std::vector<int>> suggested;  // fighter ids per suggestion
    int ratings = 0;
    std::vector<std::string> packOffers;
    std::vector<int> fighterOffers;
    std::vector<std::pair<std::string, int>> messages;  // text, fighter
    std::function<void()> declined;                     // the last offer's follow-up
    int packHolding = -1;                               // a durable pack holds this fighter

    void SuggestCharacters(const std::vector<ConfigFighterRecord*>& records) override {
        std::vector<int> ids;
        for (auto* r : records) ids.push_back(r->id);
        suggested.push_back(ids);
    }
    void AskForRating() override { ++ratings; }
    std::optional<std::string> DurablePackWithFighter(int id) override {
        if (id == packHolding) return std::string("com.velmorin.starterpack");
        return std::nullopt;
    }
    void OfferPack(const std::string& packId, std::function<void()> d) override {
        packOffers.push_back(packId);
        declined = std::move(d);
    }
    void OfferFighter(int id, std::function<void()> d) override {
        fighterOffers.push_back(id);
        declined = std::move(d);
    }
    void ShowFighterMessage(const std::string& text, int id) override { messages.push_back({text, id}); }
};

class ResultTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        for (auto v : {LeaveVariant::Lose, LeaveVariant::Win, LeaveVariant::StoryWin, LeaveVariant::Pause})
            BattleLeave::Flag(v) = false;
        ResultPopups::Set(&popups);
    }
    void TearDown() override {
        ResultPopups::Set(nullptr);
        HudTest::TearDown();
        eng::sdk::InstallAdNetwork(nullptr);
    }

    // The start scene's ad facade over an offline network whose ads load at once; a video earns
    // its reward after 0.5 s and, nobody watching, closes by itself: after the reward when
    // `watched`, else before it. An interstitial closes by itself too.
    GameAds* InstallAds(bool watched) {
        eng::sdk::AdNetworkOptions o;
        o.initDelay = 0;
        for (auto k : {eng::sdk::AdKind::Banner, eng::sdk::AdKind::Interstitial, eng::sdk::AdKind::Rewarded})
            o.For(k).loadSeconds = 0.1;
        o.videoSeconds = 0.5;
        o.interstitialCloseAfter = 0.2;
        o.autoCloseAfter = 0.1;
        o.autoComplete = watched;
        network = std::make_shared<eng::sdk::AdNetwork>(o);
        eng::sdk::InstallAdNetwork(network);
        GameAds* ads = MakeOfflineAdsFacade([](GameAds& a) { a._Config.AdsFirstDelayTime = 0; });
        Until([ads] { return ads->IsRewardAvailable() && ads->IsInterstitialAvailabie(); }, 20);
        return ads;
    }
    // The full-screen ad on screen now, if any.
    bool Showing(eng::sdk::AdKind kind) const {
        return network && network->Showing() && network->Showing()->kind == kind;
    }

    // Steps frames until `done` holds; false after `limit` seconds of game time.
    static bool Until(const std::function<bool()>& done, float limit = 30) {
        double end = eng::Time::timeExact() + limit;
        while (!done()) {
            if (eng::Time::timeExact() > end) return false;
            Frame();
        }
        return true;
    }
    template <class T>
    static T* WaitFor(float limit = 30) {
        T* found = nullptr;
        Until([&] { return (found = dynamic_cast<T*>(Top())) != nullptr; }, limit);
        return found;
    }
    // The battle over and its scene gone, the leave flags clear and a menu on top.
    static bool BackInTheMenus() {
        return !eng::SceneManager::GetSceneByBuildIndex(1) && !eng::FindObjectOfType<BattleManager>() &&
               !LosePopup::sIsUnloadScene && !WinPopup::sIsUnloadScene && !WinStoryPopup::sIsUnloadScene &&
               Top() && Top()->UILayer() == eUILayer::Menu && Top()->UIIdentifier != GlobalInfo::UIMenuBattle;
    }
    static bool MenuScaleShown(const LosePopup* lose) {
        return lose->ButtonMenu->transform()->localScale().x > 0.9f;
    }

    RecordingPopups popups;
    std::shared_ptr<eng::sdk::AdNetwork> network;
};
