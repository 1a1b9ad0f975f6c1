// Table look-ups, the loader's derived data and its content errors.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ZNDataTable.h"
#include "engine/core/Layers.h"
#include "foundation/reward/RewardData.h"
#include "services/GameIAP.h"

namespace {
// Exercises the data layer from single look-ups up to a full load. Row is a small record for the
// ZNDataTable tests; its Serialize names the fields, and a table's primaryKeyName has to match one
// of those names. The ContentFixture tests write a tree, call Init on the config manager and then
// read its static tables, so the files must be complete before Init. The remaining tests work on
// objects in memory. Singletons such as GlobalInfo and GameIAPManager outlive a test, so what is
// set on them stays set until it is changed back.
struct Row {
    int id = 0;
    std::string tag;
    float f = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("id", id);
        ar("tag", tag);
        ar("f", f);
    }
};
}  // namespace

// GetRecord and GetRecordIndex scan from the start and so find the first duplicate. GetRecords
// searches by halving, which needs records sorted by key, and its result order depends on where
// the search lands.
TEST(ZNDataTable, LinearAndBinaryLookups) {
    ZNDataTable<Row> t;
    t.records = {{1, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {3, "e"}};
    EXPECT_EQ(t.GetRecord(2)->tag, "b");  // the first of duplicates
    EXPECT_EQ(t.GetRecordIndex(2), 1);
    EXPECT_EQ(t.GetRecord(9), nullptr);
    EXPECT_EQ(t.GetRecordIndex(9), -1);
    // Binary search hits index 2 first: the row below comes first, then the hit and above.
    auto rows = t.GetRecords(2);
    ASSERT_TRUE(rows.has_value());
    std::string order;
    for (auto* r : *rows) order += r->tag;
    EXPECT_EQ(order, "bcd");
    EXPECT_FALSE(t.GetRecords(4).has_value()) << "missing key gives nothing, not an empty list";

    ZNDataTable<Row> seven;
    // Seven rows put the first probe at (0 + 6) / 2 = 3 with two matches below it. That shows the
    // lower rows come nearest first, which the five-row table, with one match below its hit,
    // cannot tell.
    seven.records = {{1, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {2, "e"}, {2, "f"}, {3, "g"}};
    order.clear();
    auto sevenRows = seven.GetRecords(2);
    for (auto* r : *sevenRows) order += r->tag;
    EXPECT_EQ(order, "cbdef");  // hit at 3: 2 then 1 below it, then 3, 4, 5

    ZNDataTable<Row> badKey;
    badKey.records = {{1, "a"}};
    badKey.primaryKeyName = "tag";  // not an int field
    // A key of the wrong type makes the look-up return null, and KeyError then quotes the field
    // name.
    EXPECT_EQ(badKey.GetRecord(1), nullptr);
    EXPECT_NE(badKey.KeyError().find("\"tag\""), std::string::npos);
    // A key that names no field at all, on a table of its own (a copy would carry the cached
    // error of the table it was copied from).
    ZNDataTable<Row> missing;
    missing.records = {{1, "a"}};
    missing.primaryKeyName = "nope";
    EXPECT_EQ(missing.GetRecord(1), nullptr);
    EXPECT_NE(missing.KeyError().find("\"nope\""), std::string::npos) << missing.KeyError();
    // The resolution travels with a copy: a copy of a resolved table looks up like it.
    ZNDataTable<Row> copy = t;
    EXPECT_EQ(copy.GetRecord(3)->tag, "e");
    EXPECT_EQ(copy.KeyError(), "");
}

TEST_F(ContentFixture, LoadsTablesAndDerivesRosterData) {
    // The five colours all differ, so matching one of them proves which index was used.
    GlobalInfo::I()->HeroBackgroundColor = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    PutLevel("a", 1000, 50, 100.5f);  // 100.5 rounds half to even: 100
    PutLevel("b", 1500, 80, 150.5f);  // 150.5 -> 150
    PutLevel("c", 800, 30, 101.5f);   // 101.5 -> 102
    // The ids have gaps so that id and row index differ: fighter 5 is at index 1 and fighter 13 at
    // index 8. The nine rows cover the price types 0 to 5, with gold both free and priced.
    PutTables(Fighter(0, "a,b", 0, 0) + "," + Fighter(5, "b", 30, 1) + "," + Fighter(7, "c", 0, 0) + "," +
              Fighter(8, "a", 3, 2) + "," + Fighter(9, "c", 0, 3) + "," + Fighter(10, "a", 10, 1) + "," +
              Fighter(11, "b", 2, 4) + "," + Fighter(12, "c", 10, 5) + "," + Fighter(13, "a", 500, 0));
    int calls = 0;
    ConfigDataManager::I()->Init([&] { ++calls; });
    ASSERT_TRUE(ConfigDataManager::I()->InitDone()) << ConfigDataManager::I()->LoadError();
    // The callback has already run when Init returns, so the tables can be read straight away.
    EXPECT_EQ(calls, 1);

    auto& f = *ConfigDataManager::configFighter;
    // Fighter 0 lists "a,b" and takes its figures from the first level: 1000 from a, not 1500 from
    // b.
    EXPECT_EQ(f.GetRecord(0)->ConfigHp(), 1000);
    EXPECT_EQ(f.GetRecord(0)->ConfigDmg(), 50);
    EXPECT_EQ(f.GetRecord(0)->ConfigKi(), 100);
    EXPECT_EQ(f.GetRecord(5)->ConfigKi(), 150);
    EXPECT_EQ(f.GetRecord(7)->ConfigKi(), 102);
    EXPECT_EQ(ConfigFighter::MinHp(), 800);
    EXPECT_EQ(ConfigFighter::MaxHp(), 1500);
    // The extremes come from different levels: 1500 of b less 800 of c. Damage works the same way,
    // 80 - 30 = 50.
    EXPECT_EQ(ConfigFighter::DeltaHp(), 700);
    EXPECT_EQ(ConfigFighter::DeltaDmg(), 50);
    EXPECT_EQ(ConfigFighter::DeltaKi(), 50);

    struct Expect {
        int id, priority, colour;  // colour -1: unset
    };
    // Priority is a base for the price type, plus price * 1000, plus the row index. Fighter 5 gets
    // 40000000 + 30000 + 1 = 40030001. Free gold has no base and keeps its bare index. The bases
    // lie 10000000 apart, so prices up to 9999 stay within their own band.
    const Expect cases[] = {
        {0, 0, 0},                         // free gold at index 0
        {5, 40000000 + 30 * 1000 + 1, 2},  // diamond 30 at index 1
        {7, 2, 0},                         // free gold at index 2
        {8, 10000000 + 3000 + 3, 3},       // ads
        {9, 0, -1},                        // WIN: 0 and no colour
        {11, 50000000 + 2000 + 6, 4},      // real money
        {12, 20000000 + 10000 + 7, 0},     // casino
        {13, 30000000 + 500000 + 8, 1},    // priced gold
    };
    for (auto& c : cases) {
        auto* r = f.GetRecord(c.id);
        EXPECT_EQ(r->SortPriority(), c.priority) << c.id;
        EXPECT_EQ(r->HasBackgroundColor(), c.colour >= 0) << c.id;
        if (c.colour >= 0) {
            EXPECT_EQ(r->BackgroundColor(), GlobalInfo::I()->HeroBackgroundColor[c.colour]) << c.id;
        }
    }
    // Fighter 5 costs 30 and stands before fighter 10, which costs 10, so the list order here can
    // only come from sorting.
    auto& diamond = ConfigDataManager::fightertypeList[CurrencyType::DIAMOND];
    ASSERT_EQ(diamond.size(), 2u);
    EXPECT_EQ(diamond[0]->id, 10);  // sorted by price
    EXPECT_EQ(ConfigDataManager::fightertypeList.size(), 6u);
    EXPECT_EQ(ConfigDataManager::availableFighters, (std::vector<int>{0, 5, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(f.GetRecord(0)->GetLevelData(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ConfigDataManager::configAI->GetAiLevel(0).size(), 2u);
    EXPECT_TRUE(ConfigDataManager::configAI->GetAiLevel(1).empty());

    // A second Init only runs its callback.
    auto* before = ConfigDataManager::configFighter.get();
    ConfigDataManager::I()->Init([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // The same pointer as before: the tables were not built again, and records held by callers
    // stay valid.
    EXPECT_EQ(ConfigDataManager::configFighter.get(), before);
}

TEST_F(ContentFixture, OneFighterHasZeroDeltas) {
    PutLevel("a", 1000, 50, 100);
    PutTables(Fighter(0, "a", 0, 0));
    // A null callback is accepted.
    ConfigDataManager::I()->Init(nullptr);
    ASSERT_TRUE(ConfigDataManager::I()->InitDone());
    // With one fighter the minimum equals the maximum, so code that divides by a delta must expect
    // zero.
    EXPECT_EQ(ConfigFighter::DeltaHp(), 0);
    EXPECT_EQ(ConfigFighter::DeltaDmg(), 0);
    EXPECT_EQ(ConfigFighter::DeltaKi(), 0);
}

TEST_F(ContentFixture, LoadErrorsStopStartUpAndNameThePath) {
    struct Case {
        const char* name;
        // Gets the fixture itself, which works because Put, PutTables and root_ are public there.
        std::function<void(ContentFixture&)> breakIt;
        const char* mustMention;
    };
    const Case cases[] = {
        {"missing table", [](ContentFixture& c) { std::filesystem::remove(c.root_ / "DataTable/ConfigAI.json"); },
         "DataTable/ConfigAI"},
        {"not JSON", [](ContentFixture& c) { c.Put("DataTable/ConfigBattleMap", "{oops"); }, "DataTable/ConfigBattleMap"},
        {"wrong class",
         [](ContentFixture& c) { c.Put("DataTable/ConfigDailyMission", R"({"type":"ConfigAI","records":[]})"); },
         "DataTable/ConfigDailyMission"},
        {"bad price type", [](ContentFixture& c) { c.PutTables(Fighter(0, "a", 0, 9)); },
         "DataTable/ConfigFighter.records[0].price_type"},
        {"wrong field type",
         [](ContentFixture& c) { c.Put("DataTable/ConfigFighter", R"({"type":"ConfigFighter","records":[{"id":"zero"}]})"); },
         "DataTable/ConfigFighter.records[0].id"},
        {"missing base level", [](ContentFixture& c) { c.PutTables(Fighter(0, "ghost", 0, 0)); }, "CharacterInfo/ghost"},
        {"bad level field",
         [](ContentFixture& c) { c.Put("CharacterInfo/a", R"({"type":"CharacterInfo","maxHP":1e40})"); },
         "CharacterInfo/a.maxHP"},
        {"bad key name",
         [](ContentFixture& c) {
             // The list is empty, so the wrong key name has to be caught without a record to try
             // it on.
             c.Put("DataTable/ConfigBattleMap", R"({"type":"ConfigBattleMap","primaryKeyName":"nid","records":[]})");
         },
         "DataTable/ConfigBattleMap"},
    };
    for (auto& c : cases) {
        // Starts from a clean manager and writes the good files again before breaking one. This
        // undoes the previous case, such as the deleted ConfigAI table or the overwritten level a.
        ConfigDataManager::I()->Reset();
        PutLevel("a", 1000, 50, 100);
        PutTables(Fighter(0, "a", 0, 0));
        c.breakIt(*this);
        bool called = false;
        ConfigDataManager::I()->Init([&] { called = true; });
        EXPECT_FALSE(ConfigDataManager::I()->InitDone()) << c.name;
        // On failure the callback stays silent, so a caller has to check InitDone or LoadError and
        // cannot just wait for it.
        EXPECT_FALSE(called) << c.name;
        EXPECT_NE(ConfigDataManager::I()->LoadError().find(c.mustMention), std::string::npos)
            << c.name << ": " << ConfigDataManager::I()->LoadError();
    }
}

TEST_F(ContentFixture, PowerLevelsAreSharedAndHitLookupTakesTheFirst) {
    Put("CharacterInfo/x", R"({"type":"CharacterInfo","maxHP":10,"moveSpd":[30,0],"kiColor":"#ff8000",
        "hitDataList":[{"index":1,"dame":5},{"index":1,"dame":9},{"index":14,"pushVector":[300,20]}],
        "atkData":[{"spdMax":1,"atkSound":5}],"ComboAtkAnim":["basic_attack_01"],
        "ultimateMoveData":{"SkillType":1,"projectiles":[{"prefab":"Skills/Beam","timeCreate":0.5,"offset":[1,2,0]}]}})");
    auto a = CharacterInfo::Load("x");
    auto b = CharacterInfo::Load("x");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    // Index 1 occurs twice, with 5 and 9; the first record wins.
    EXPECT_EQ(a->FindHitData(HitDataIndexName::ATK_COMBO_1)->dame, 5);
    EXPECT_EQ(a->FindHitData(HitDataIndexName::COUNTER), nullptr);
    EXPECT_EQ(a->FindHitData(HitDataIndexName::ULTIMATE_MOVE_2)->pushVector, eng::Vector2(300, 20));
    EXPECT_EQ(a->ultimateMoveData.SkillAnimation, "ultimate_skill_start");  // default kept
    EXPECT_EQ(a->ultimateMoveData.SkillType, UltimateMoveData::UltimateSKillType::Nova);
    EXPECT_EQ(a->ultimateMoveData.projectiles[0].offset, eng::Vector3(1, 2, 0));
    // The green byte of #ff8000 is 0x80, that is 128 of 255.
    EXPECT_FLOAT_EQ(a->kiColor.g, 128.f / 255.f);
    EXPECT_EQ(a->moveSpd.x, 30);
    // A skill's rewrite is seen by every holder of the level.
    a->ultimateMoveData.SkillType = UltimateMoveData::UltimateSKillType::Trap;
    EXPECT_EQ(b->ultimateMoveData.SkillType, UltimateMoveData::UltimateSKillType::Trap);
}

TEST(GlobalInfoTest, MissionIdsModesAndLayers) {
    GlobalInfo g;
    g._ConfigStoryMode.Data.resize(5);
    // Setup overwrites authored ids with the position in the list, so this 42 becomes 3.
    g._ConfigStoryMode.Data[3].MissionID = 42;
    g._ConfigGameMode.resize(5);
    // The story mode is found at index 4, so the list needs five entries.
    g._ConfigGameMode[4].Description = "story";
    g.Setup();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g._ConfigStoryMode.Data[i].MissionID, i);
    EXPECT_EQ(g.GetConfigGameMode(GameMode::STORY).Description, "story");
    GlobalInfo empty;
    EXPECT_TRUE(empty.GetConfigGameMode(GameMode::STORY).Rewards.empty()) << "missing content gives an empty mode";
    // Layer numbers, not masks.
    EXPECT_EQ(GlobalInfo::PlayerMask, eng::LayerMask::NameToLayer("PLAYER"));
    EXPECT_EQ(GlobalInfo::IgnoreRaycastMask, eng::LayerMask::NameToLayer("Ignore Raycast"));
}

TEST(RewardDataTest, DoublingFollowsTheOwnedPacks) {
    // Both flags live on the singleton, so the test sets them itself and does not rely on what ran
    // before.
    GameIAPManager::I()->SetDoubleGold(true);
    GameIAPManager::I()->SetDoubleDiamond(false);
    EXPECT_EQ(RewardData(RewardType::GOLD, 100).CurrentAmount(), 200);
    EXPECT_EQ(RewardData(RewardType::GOLD, 100).OriginAmount(), 100);
    EXPECT_EQ(RewardData(RewardType::DIAMOND, 100).CurrentAmount(), 100);
    EXPECT_EQ(RewardData(RewardType::CHARACTER, 3).CurrentAmount(), 3);
    EXPECT_EQ(RewardData(RewardType::CUSTOM, 1).CurrentAmount(), 1);
    // Twice 2000000000 is 4000000000, more than an int holds, so the result stops at 2147483647.
    EXPECT_EQ(RewardData(RewardType::GOLD, 2000000000).CurrentAmount(), 2147483647) << "saturates";
    GameIAPManager::I()->SetDoubleDiamond(true);
    EXPECT_EQ(RewardData(RewardType::DIAMOND, 7).CurrentAmount(), 14);
    RewardData r(RewardType::DIAMOND, 7);
    RewardData copy = r.DuplicateData();
    copy.SetCurrentAmount(9);
    // The duplicate is independent: setting 9 on it leaves the source at 7.
    EXPECT_EQ(r.OriginAmount(), 7);
    EXPECT_EQ(copy._Type, RewardType::DIAMOND);
    // Switched off again, or later tests in this process would see doubled rewards.
    GameIAPManager::I()->SetDoubleGold(false);
    GameIAPManager::I()->SetDoubleDiamond(false);
}
