// The pack catalogue on a fresh world: the service stand-ins recording in memory, a store that
// holds each purchase until the test answers it (its reports on a worker of the test's manual
// executor), a sixteen-fighter roster (0 and 2 free), a fresh progress record, the ad facade, the
// "ads", "gameiap" and progress sections saved to a folder of the case's own, and the log and the
// analytics events captured. The catalogue is the game's content unless a case gives its own.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServicesFixture.h"
#include "engine/sdk/StoreService.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/SafeJson.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "game/FighterRoster.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"

// A catalogue with the packs a case gives instead of the content's.
class TestIAP : public GameIAP {
public:
    static inline std::optional<IAPPackages> sPackages;
    IAPPackages PackageConfig() override { return sPackages ? *sPackages : GameIAP::PackageConfig(); }
};

class IapTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("korvane_iap_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::log::SetFile((dir_ / "run.log").string());
        SaveGameManager::I()->SetSaveFolder(dir_.string());
        InstallFighterRoster(16);
        GameData::I()->SetData("");
        TrackingManager::I()->EventSent.Add(
            [this](const std::string& n, const TrackingParams& p) {
                events_.push_back({n, p});
            },
            this);
        store_ = std::make_shared<eng::sdk::Store>(workers_, Options(), ledger_);
    }
    void TearDown() override {
        TrackingManager::I()->EventSent.RemoveOwner(this);
        IAPManager::EventOnIAPPackRefreshed.Clear();
        SaveGameManager::I()->Unregister(GameData::I());
        TestIAP::sPackages.reset();
        ConfigDataManager::configFighter.reset();
        ConfigDataManager::availableFighters.clear();
        SaveGameManager::I()->SetSaveFolder("");
        eng::log::SetFile("");
        ServicesTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    virtual eng::sdk::StoreOptions Options() {
        eng::sdk::StoreOptions o;
        o.mode = eng::sdk::StoreMode::Hold;
        return o;
    }

    // The start scene's services with the catalogue, started: its first frame starts the store,
    // the next brings the price reports.
    GameIAP* StartCatalogue(std::optional<IAPPackages> packages = std::nullopt) {
        StartTracking();
        eng::sdk::InstallStore(store_);  // after the stand-ins, whose installing drops the store
        GameAds* ads = Spawn<GameAds>("GameAds");
        ads->SetData("");
        TestIAP::sPackages = std::move(packages);
        GameIAP* iap = Spawn<TestIAP>("GameIAP");
        for (ISaveData* s : {static_cast<ISaveData*>(ads), static_cast<ISaveData*>(iap),
                             static_cast<ISaveData*>(GameData::I())})
            s->RegisterSaveData();
        Step(2);
        events_.clear();
        return iap;
    }
    // The store's report of the waiting purchase, made on a worker between two frames.
    void ReportFromWorker(bool ok, const std::string& message = "") {
        ASSERT_TRUE(ok ? store_->Approve() : store_->Decline(message));
        ASSERT_EQ(workers_->RunAll(), 1u);
    }

    static PackageInfo Pack(std::string id, eProductType type, double price,
                            std::vector<RewardInfo> rewards) {
        PackageInfo p;
        p.Identifier = std::move(id);
        p.Type = type;
        p.Title = p.Identifier;
        p.Price = price;
        p.Currency = "USD";
        p.Rewards = std::move(rewards);
        return p;
    }

    // The saved section `key` of the mandatory file, or null.
    nlohmann::ordered_json SavedSection(const std::string& key) const {
        std::string text;
        if (!SaveGameManager::I()->LoadFromFile(SaveGameManager::MANDATORY_SAVE_NAME, text, false))
            return nullptr;
        auto dict = SaveGameManager::Parse(text);
        if (!dict) return nullptr;
        for (auto& [k, v] : *dict)
            if (k == key) return nlohmann::ordered_json::parse(v, nullptr, false);
        return nullptr;
    }
    int Logged(const std::string& needle) const {
        std::ifstream f(dir_ / "run.log");
        std::stringstream s;
        s << f.rdbuf();
        std::string log = s.str();
        int n = 0;
        for (size_t p = log.find(needle); p != std::string::npos; p = log.find(needle, p + 1)) ++n;
        return n;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& e : events_) out.push_back(e.first);
        return out;
    }
    const TrackingParams* Event(const std::string& name) const {
        for (auto& e : events_)
            if (e.first == name) return &e.second;
        return nullptr;
    }

    std::filesystem::path dir_;
    std::shared_ptr<eng::sdk::RecordingSink> ledger_ = std::make_shared<eng::sdk::RecordingSink>();
    std::shared_ptr<eng::sdk::Store> store_;
    std::vector<std::pair<std::string, TrackingParams>> events_;
};
