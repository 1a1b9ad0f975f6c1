// A fresh world with the service stand-ins recording in memory, their worker jobs held in a
// manual executor (run by the test, on a worker thread of its own) and no delays, and the
// service start-up back at its beginning.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/MainQueue.h"
#include "engine/sdk/StandIns.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "services/FirebaseInstance.h"
#include "services/GameRemoteConfig.h"
#include "services/GameTracking.h"
#include "support/WorldFixture.h"

class ServicesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        FirebaseInstance::ResetForTests();
        TrackingManager::SetLimitedEventList({});
        settings_.startup.delaySeconds = 0;
        settings_.remote.delaySeconds = 0;
    }
    void TearDown() override {
        eng::sdk::Install(nullptr);
        FirebaseInstance::ResetForTests();
        TrackingManager::SetLimitedEventList({});
        WorldTest::TearDown();
    }
    // Installs the stand-ins with `settings_` (change it first to script them).
    void InstallStandIns() { eng::sdk::Install(eng::sdk::Make(workers_, appEvents_, analytics_, settings_)); }
    template <class T>
    static T* Spawn(const std::string& name) {
        return eng::GameObject::Create(name)->AddComponent<T>();
    }
    // The start scene's services: the dispatcher and the tracking manager, started and with the
    // service start-up done.
    GameTracking* StartTracking() {
        InstallStandIns();
        Spawn<MainThreadDispatcher>("MainThreadDispatcher");
        GameTracking* t = Spawn<GameTracking>("GameTracking");
        Step();
        workers_->RunAll();
        Step();
        return t;
    }

    // A record as text: NAME{key=kind:value,...}.
    static std::string Show(const eng::sdk::SdkRecord& r) {
        std::string s = r.name + "{";
        for (size_t i = 0; i < r.params.size(); ++i)
            s += (i ? "," : "") + r.params[i].first + "=" + eng::sdk::KindName(r.params[i].second) + ":" +
                 eng::sdk::TextForm(r.params[i].second);
        return s + "}";
    }
    static std::vector<std::string> Shown(const eng::sdk::RecordingSink& sink) {
        std::vector<std::string> out;
        for (auto& r : sink.Events()) out.push_back(Show(r));
        return out;
    }

    eng::sdk::ServiceSettings settings_;
    std::shared_ptr<eng::sdk::ManualExecutor> workers_ = std::make_shared<eng::sdk::ManualExecutor>();
    std::shared_ptr<eng::sdk::RecordingSink> appEvents_ = std::make_shared<eng::sdk::RecordingSink>();
    std::shared_ptr<eng::sdk::RecordingSink> analytics_ = std::make_shared<eng::sdk::RecordingSink>();
};
