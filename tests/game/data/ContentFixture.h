// A throw-away asset tree for content tests: write JSON files by resource path, point the
// loader at it, and restore the real tree afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/data/CharacterInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/ContentLoader.h"

// Gives a test its own directory under the system temp path, makes it the loader's asset root and
// resets the config singleton on both sides of the test. PutLevel and PutTables format JSON and
// pass it to Put, which turns a resource path into a file below the root; Fighter builds one row
// for PutTables to splice in. A test writes its files first and only then loads them.
class ContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("korvane_content_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown can leave a directory behind, and process ids are
        // reused.
        std::filesystem::remove_all(root_);
        content::SetAssetRoot(root_.string());
        // Init on loaded tables only runs its callback, so without this a test would see its
        // predecessor's tables.
        ConfigDataManager::I()->Reset();
    }
    void TearDown() override {
        ConfigDataManager::I()->Reset();
        content::SetAssetRoot("");
        std::filesystem::remove_all(root_);
    }
    void Put(const std::string& resourcePath, const std::string& json) {
        auto p = root_ / (resourcePath + ".json");
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load; a second Put to the same path replaces the file.
        std::ofstream(p) << json;
    }
    // A minimal valid power level.
    void PutLevel(const std::string& name, int hp, int dmg, float ki) {
        Put("CharacterInfo/" + name, R"({"type":"CharacterInfo","fighterName":")" + name + R"(","maxHP":)" +
                                         std::to_string(hp) + R"(,"TotalDamage":)" + std::to_string(dmg) +
                                         R"(,"maxKI":)" + std::to_string(ki) + "}");
    }
    // The four tables with the given fighter rows (JSON objects, comma-separated).
    void PutTables(const std::string& fighterRows) {
        Put("DataTable/ConfigBattleMap",
            R"({"type":"ConfigBattleMap","primaryKeyName":"id","records":[{"id":0,"name":"A","prefab":"a"}]})");
        Put("DataTable/ConfigFighter", R"({"type":"ConfigFighter","primaryKeyName":"id","records":[)" + fighterRows + "]}");
        // Two rows of difficulty 0, one of 2 and none of 1, so look-ups by difficulty have a full,
        // a single and an empty case.
        Put("DataTable/ConfigAI", R"({"type":"ConfigAI","primaryKeyName":"id","records":[{"id":1,"diffcult":0},{"id":2,"diffcult":2},{"id":3,"diffcult":0}]})");
        Put("DataTable/ConfigDailyMission",
            R"({"type":"ConfigDailyMission","primaryKeyName":"id","records":[{"id":1,"desciption":"Win","target":2,"reward_info":{"_Type":0,"_Amount":100}}]})");
    }
    static std::string Fighter(int id, const std::string& level, int price, int type) {
        return R"({"id":)" + std::to_string(id) + R"(,"name":"F)" + std::to_string(id) + R"(","level_data":")" + level +
               R"(","unlock_price":)" + std::to_string(price) + R"(,"price_type":)" + std::to_string(type) + "}";
    }
    std::filesystem::path root_;
};
