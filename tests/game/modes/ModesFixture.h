// A small world for the mode rules: a fighter table of chosen size and price types, the four
// daily missions, a gift list, per-mode rewards, a server clock under the test's control, and
// the screens and analytics events that the rules ask for, recorded.
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/progress/ProgressScreens.h"
#include "game/FighterRoster.h"
#include "modes/casino/CasinoRules.h"
#include "modes/daily/DailyTaskManager.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/GameRemoteConfig.h"
#include "services/TimeServer.h"
#include "services/TrackingManager.h"
#include "support/WorldFixture.h"

// Base for the rule tests and, through ModeScreensTest, for the screen tests. Much of what it sets
// up is static or held by singletons that outlive a test, so SetUp overwrites it and TearDown
// undoes the hooks and tables. A derived SetUp calls this one first and may then replace parts,
// such as the roster or the push hook.
class ModesTest : public WorldTest {
protected:
    struct Event {
        std::string name;
        TrackingParams params;
    };

    void SetUp() override {
        WorldTest::SetUp();
        // A fixed seed makes the draws from this generator repeat from run to run.
        eng::Random::InitState(7);
        CasinoRules::RestoreDefaults();
        Roster(20);
        // Each entry is id, target and reward; there is no mission 3. Mission 4 is complete after
        // a single step, which tests use to get a claimable mission quickly.
        auto missions = std::make_shared<ConfigDailyMission>();
        missions->records = {Mission(1, 3, {RewardType::GOLD, 300}), Mission(2, 2, {RewardType::GOLD, 200}),
                             Mission(4, 1, {RewardType::DIAMOND, 5}),
                             Mission(5, 3, {RewardType::DIAMOND, 10})};
        ConfigDataManager::configDailyMission = missions;
        GlobalInfo* info = GlobalInfo::I();
        // Gift appends to this list, so it is emptied first or the gifts of an earlier test would
        // pile up.
        info->_ConfigDailyReward = {};
        // Six gold gifts of 100 to 600, then a seventh that gives fighter 6 with 30 diamonds as
        // its alternative.
        for (int i = 0; i < 6; ++i) Gift({RewardType::GOLD, 100 * (i + 1)});
        Gift({RewardType::CHARACTER, 6}, RewardData{RewardType::DIAMOND, 30});
        info->_ConfigGameMode.assign(5, ConfigGameMode{});
        info->_ConfigGameMode[1].Rewards = {
            {RewardType::GOLD, 300}, {RewardType::GOLD, 400}, {RewardType::GOLD, 500}};
        // Screens are recorded here, not opened. The hook captures this, which is why TearDown
        // must take it away again.
        ProgressScreens::SetPush([this](const std::string& path, std::vector<std::any> params) {
            pushes.push_back(path);
            // The third parameter of a reward popup is kept so that a test can run it when it
            // chooses. any_cast throws unless the value is exactly a std::function<void()>.
            if (path == GlobalInfo::UIPopupReward && params.size() == 3)
                popupCallback = std::any_cast<std::function<void()>>(params[2]);
            return true;  // the screen opened
        });
        TrackingManager::I()->EventSent.Add(
            [this](const std::string& name, const TrackingParams& p) {
                events.push_back({name, p});
            },
            this);
        GameData::I()->SetData("");
        GameRemoteConfigSingleton::I()->SetMaxTrialPerDay(1);
        // These events are static, so listeners left by an earlier test are dropped before the
        // daily data is set.
        DailyTaskManager::EventOnDailyMissionUpdated.Clear();
        DailyTaskManager::EventDailyRewardUpdated.Clear();
        daily = DailyTaskManager::I();
        daily->SetData("");
        // Comes last so that events sent during the setup do not count in a test's Count or Find.
        events.clear();
    }
    void TearDown() override {
        ProgressScreens::SetPush(nullptr);
        // Removes the listener added with this as its owner; left in place, it would write into a
        // fixture that no longer exists.
        TrackingManager::I()->EventSent.RemoveOwner(this);
        DailyTaskManager::EventOnDailyMissionUpdated.Clear();
        DailyTaskManager::EventDailyRewardUpdated.Clear();
        CasinoRules::RestoreDefaults();
        ConfigDataManager::configFighter.reset();
        ConfigDataManager::configDailyMission.reset();
        ConfigDataManager::availableFighters.clear();
        WorldTest::TearDown();
    }

    static ConfigDailyMissionRecord Mission(int id, int target, RewardData reward) {
        ConfigDailyMissionRecord r;
        r.id = id;
        r.desciption = "mission " + std::to_string(id);
        r.target = target;
        r.reward_info = reward;
        return r;
    }
    // The two reward lists run in parallel by index. Without an alternative the origin is
    // repeated, which keeps them equally long.
    static void Gift(RewardData origin, std::optional<RewardData> alternative = std::nullopt) {
        auto& g = GlobalInfo::I()->_ConfigDailyReward;
        g.OriginReward.push_back(origin);
        g.AlternativeReward.push_back(alternative.value_or(origin));
    }
    // Each tuple is fighter id, currency and price: {14, CASINO, 10} makes fighter 14 cost 10
    // wheel spins.
    static void Roster(int n, const std::vector<std::tuple<int, CurrencyType, int>>& priced = {}) {
        InstallFighterRoster(n, priced);
    }

    // A server clock that has answered with `now` (or has not answered yet).
    TimeServer* Server() {
        // Made on first use, and inactive until its server list is emptied, so that it cannot
        // start with the list still filled.
        if (!server) {
            eng::GameObject* g = eng::GameObject::Create("TimeServer");
            g->SetActive(false);
            server = g->AddComponent<TimeServer>();
            server->mServerInfo.clear();  // never asks the network
            g->SetActive(true);
        }
        return server;
    }
    void ServerTime(eng::DateTime now) {
        TimeServer* s = Server();
        s->mIsServerTime = true;
        s->mBeginDefaultTime = now;
        // The negated reading of this moment makes later readings count from here: set at 40 s and
        // read at 45 s, the sum is 5 s past now.
        s->mOffsetTime = -TimeServer::RealTime();
    }
    // Noon leaves twelve hours on either side before the date changes.
    static eng::DateTime Day(int year, int month, int day) {
        return eng::DateTime::FromCivil(year, month, day, 12);
    }

    int Gold() const { return GameData::I()->GetSoftCurrency(); }
    int Diamonds() const { return GameData::I()->GetHardCurrency(); }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (auto& e : events) n += e.name == name;
        return n;
    }
    // Gives the first event of that name, or null. The pointer goes into events, so use it before
    // another event is recorded, which may move the storage.
    const Event* Find(const std::string& name) const {
        for (auto& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
    // Takes null so that it can wrap Find directly; the two marker texts tell a missing event from
    // a missing parameter in a failure message.
    static std::string Param(const Event* e, const std::string& key) {
        if (!e) return "<no event>";
        for (auto& [k, v] : e->params)
            if (k == key) return eng::sdk::TextForm(v);
        return "<missing>";
    }

    DailyTaskManager* daily = nullptr;
    TimeServer* server = nullptr;
    std::vector<std::string> pushes;
    std::function<void()> popupCallback;
    std::vector<Event> events;
};
