// The authored content passes the validator, and the validator catches each kind of fault in a
// copy of it, naming the file and field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/data/ContentLoader.h"
#include "foundation/data/ContentValidator.h"
#include "foundation/data/SafeJson.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Runs content::ValidateAll over an asset tree and checks the errors it collects. The first test
// takes the authored content as it stands; the BrokenContent tests take a copy in the temp
// directory, which SetUp makes the asset root. Such a test damages JSON files through Edit, then
// validates, then asks Reports whether a single error holds all the expected fragments. The edit
// has to come before ValidateAll, and the root has to be put back afterwards, since it is shared
// by the whole process.
TEST(Content, AuthoredContentIsValid) {
    content::SetAssetRoot("");
    auto report = content::ValidateAll();
    for (auto& e : report.errors) ADD_FAILURE() << e;
    EXPECT_TRUE(report.ok());
}

// Holds a full copy of the content directories so that edits stay out of the authored files. The
// copy starts out valid, which is what lets a test tie an error to the one change it made.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id is in the name, so the tests of one process reuse the same path.
        // That works because they run one after another and remove_all clears the path first;
        // separate processes stay apart.
        root_ = fs::temp_directory_path() / ("korvane_broken_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // A directory that is not listed here is absent from the copy, so content the validator
        // needs from a new directory has to be added. fs::copy throws when a source is missing,
        // which fails the test during set-up.
        for (const char* dir : {"DataTable", "Config", "CharacterInfo", "Skills", "Map", "Settings",
                                "Effects", "Sounds", "Sprites"})
            fs::copy(fs::path(KORVANE_ASSET_DIR) / dir, root_ / dir, fs::copy_options::recursive);
        content::SetAssetRoot(root_.string());
    }
    void TearDown() override {
        // The root is switched back before the copy is deleted, so it does not point at a
        // directory that is gone.
        content::SetAssetRoot("");
        fs::remove_all(root_);
    }
    // Rewrites one asset of the copy: read, parse, let the callback change the tree, write it
    // back. The suffix is always appended, so "Sprites/Effects/star.sprite" means the file
    // star.sprite.json. The asset has to exist and parse, because the parse result is used
    // directly.
    void Edit(const std::string& resourcePath, const std::function<void(Json&)>& change) {
        auto path = root_ / (resourcePath + ".json");
        std::ifstream in(path);
        // The whole text is in memory before the same path is opened for writing, which truncates
        // the file. The empty braces stand for the end-of-stream iterator.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        Json j = *safejson::Parse(text);
        change(j);
        // The ordered JSON type keeps the keys in file order, so the rewritten asset differs from
        // the authored one in the change and the layout, not in key order.
        std::ofstream(path) << j.dump(1);
    }
    // True when some error mentions every one of the given parts.
    static bool Reports(const content::ValidationReport& r, std::initializer_list<std::string> parts) {
        for (auto& e : r.errors) {
            bool all = true;
            // The parts must all occur in the same error. With {"records[5].id", "duplicate"}, one
            // error naming the field and another saying "duplicate" do not count as a match. Order
            // within the text does not matter, and an empty list would match the first error there
            // is.
            for (auto& p : parts) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    fs::path root_;
};

TEST_F(BrokenContent, MissingHitRecordIsNamed) {
    Edit("CharacterInfo/kai_1", [](Json& j) {
        // Taken by reference: a plain auto would copy the list, and the erase would never reach
        // the file.
        auto& hits = j["hitDataList"];
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i]["index"] == 15) hits.erase(i);
    });
    auto r = content::ValidateAll();
    EXPECT_TRUE(Reports(r, {"CharacterInfo/kai_1.hitDataList", "ULTIMATE_MOVE_LOSE"}));
    // The exact count shows that the missing record sets off no follow-on errors and that the rest
    // of the copy is valid.
    EXPECT_EQ(r.errors.size(), 1u);
}

// Table-driven: a row names an asset, one change to it and the fragments that one error must
// contain. Further errors are allowed, because a change may break more than one rule. The numeric
// positions in the rows refer to the order of the authored files, so inserting or moving records
// there can make a row hit the wrong one.
TEST_F(BrokenContent, EachRuleNamesItsFileAndField) {
    struct Case {
        const char* asset;
        std::function<void(Json&)> change;
        // The strings behind this list live as long as the cases array, because the list is
        // brace-initialised in place as part of it. Copying a Case copies only the view, so a copy
        // must not outlive the array.
        std::initializer_list<std::string> expect;
    };
    const Case cases[] = {
        {"DataTable/ConfigFighter",
         [](Json& j) { j["records"][2]["unlock_price"] = 500; },
         {"DataTable/ConfigFighter", "fighter 2 must be free"}},
        {"DataTable/ConfigFighter",
         [](Json& j) { j["records"][5]["id"] = 4; },
         {"DataTable/ConfigFighter.records[5].id", "duplicate"}},
        {"DataTable/ConfigFighter",
         [](Json& j) { j["records"][7]["price_type"] = 3; },
         {"records[7].price_type", "WIN-priced"}},
        {"DataTable/ConfigFighter",
         [](Json& j) { j["records"][3]["level_data"] = "mira_0,mira_1"; },
         {"records[3].level_data", "three power levels"}},
        {"DataTable/ConfigFighter",
         [](Json& j) { j["records"][3]["level_data"] = "mira_0,nobody,mira_2"; },
         {"records[3].level_data", "CharacterInfo/nobody"}},
        {"CharacterInfo/tavo_2", [](Json& j) { j["atkData"].erase(3); }, {"CharacterInfo/tavo_2.atkData"}},
        {"CharacterInfo/tavo_2",
         [](Json& j) { j["soundData"].erase(0); },
         {"CharacterInfo/tavo_2.soundData"}},
        {"CharacterInfo/juno_0",
         [](Json& j) {
             // Times 2 and then 1: the second projectile is the one out of order, so the error is
             // expected at projectiles[1] and not at the first.
             j["ultimateMoveData"]["projectiles"] = Json::parse(R"([{"timeCreate":2},{"timeCreate":1}])");
         },
         {"CharacterInfo/juno_0.ultimateMoveData.projectiles[1].timeCreate", "time order"}},
        {"CharacterInfo/juno_0", [](Json& j) { j["maxHP"] = "lots"; }, {"CharacterInfo/juno_0.maxHP"}},
        // Every hit lands with a spark and a sound that exist.
        {"CharacterInfo/ryn_1",
         [](Json& j) { j["hitDataList"][0]["hitFx"] = ""; },
         {"CharacterInfo/ryn_1.hitDataList[0].hitFx", "ATK_COMBO_1"}},
        {"CharacterInfo/ryn_1",
         [](Json& j) { j["hitDataList"][3]["hitFx"] = "Effects/no_such_spark"; },
         {"CharacterInfo/ryn_1.hitDataList[3].hitFx", "no_such_spark"}},
        {"CharacterInfo/ryn_1",
         [](Json& j) {
             // The sound is found by its soundIndex and not by position. The clip is blanked in
             // soundData, yet the error is expected at hitDataList[0].hitSound: the rule follows
             // the hit to its sound and names the hit left without one.
             for (auto& s : j["soundData"])
                 if (s["soundIndex"] == 8) s["clip"] = "";
         },
         {"CharacterInfo/ryn_1.hitDataList[0].hitSound"}},
        // A glow that the canvas cuts off.
        {"Sprites/Effects/star.sprite",
         [](Json& j) { j["shapes"][0]["radius"] = 40; },
         {"Sprites/Effects/star.sprite", "shapes[0]", "hard edge"}},
        {"Sprites/Fighters/aura.sprite",
         [](Json& j) {
             // The expected parts give just the file and the shape, so this row does not pin the
             // wording of the rule.
             j["shapes"][0]["center"] = Json::array({30, 80});
         },
         {"Sprites/Fighters/aura.sprite", "shapes[0]"}},
        {"CharacterInfo/kai_0",
         [](Json& j) { j["superMoveData"]["Projectiles"][0]["prefab"] = ""; },
         {"CharacterInfo/kai_0.superMoveData.Projectiles[0].prefab", "empty template name"}},
        {"DataTable/ConfigAI",
         [](Json& j) { j["records"][4]["melee_rate"] = 150; },
         {"DataTable/ConfigAI.records[4].melee_rate"}},
        {"DataTable/ConfigAI",
         [](Json& j) {
             // Moves all records of difficulty 2 to 1, because a single one left over would still
             // satisfy the rule. No one row is wrong then, so the error is expected on the records
             // list as a whole.
             for (auto& r : j["records"])
                 if (r["diffcult"] == 2) r["diffcult"] = 1;
         },
         {"DataTable/ConfigAI.records", "HARD"}},
        {"DataTable/ConfigBattleMap",
         [](Json& j) { j["records"].erase(3); },
         {"DataTable/ConfigBattleMap.records", "4 stages"}},
        {"DataTable/ConfigDailyMission",
         [](Json& j) { j["records"].erase(2); },
         {"ConfigDailyMission.records", "id 4"}},
        {"DataTable/ConfigDailyMission",
         [](Json& j) { j["records"][1]["id"] = 3; },
         {"DataTable/ConfigDailyMission.records[1].id", "nothing counts mission 3"}},
        {"DataTable/ConfigDailyMission",
         [](Json& j) { j["records"][3]["target"] = 4; },
         {"DataTable/ConfigDailyMission.records[3].target", "more claims"}},
        {"Config/ConfigStoryMode",
         [](Json& j) { j["Data"][9]["Reward"] = Json::parse(R"({"_Type":2,"_Amount":4})"); },
         {"Config/ConfigStoryMode.Data[9].Reward._Amount", "free from the start"}},
        {"Config/ConfigDailyReward",
         [](Json& j) { j["OriginReward"][13] = Json::parse(R"({"_Type":2,"_Amount":1})"); },
         {"Config/ConfigDailyReward.OriginReward[13]._Amount", "free from the start"}},
        {"Config/ConfigStoryMode",
         [](Json& j) {
             j["Data"][0]["CharacterIds"] = Json::array({0, 5});
         },
         {"Config/ConfigStoryMode.Data[0].CharacterIds", "0 or 2"}},
        {"Config/ConfigStoryMode",
         [](Json& j) { j["Data"][10]["Reward"] = Json::parse(R"({"_Type":3,"_Amount":1})"); },
         {"Config/ConfigStoryMode.Data[10].Reward._Type", "CUSTOM"}},
        {"Config/ConfigStoryMode", [](Json& j) { j["Data"][7]["MapId"] = 9; }, {"Data[7].MapId"}},
        {"Config/ConfigStoryMode",
         [](Json& j) { j["Data"].erase(29); },
         {"Config/ConfigStoryMode.Data", "30 missions"}},
        {"Config/ConfigDailyReward",
         [](Json& j) { j["AlternativeReward"][6] = Json::parse(R"({"_Type":2,"_Amount":3})"); },
         {"Config/ConfigDailyReward.AlternativeReward[6]"}},
        {"Config/ConfigDailyReward",
         [](Json& j) { j["OriginReward"][1] = Json::parse(R"({"_Type":2,"_Amount":77})"); },
         {"Config/ConfigDailyReward.OriginReward[1]._Amount", "77"}},
        {"Config/ConfigGameMode",
         [](Json& j) { j["Modes"][0]["Rewards"].erase(2); },
         {"Config/ConfigGameMode.Modes[0].Rewards"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"].erase(10); },
         {"Config/IAPPackages.Data", "no pack com.velmorin.removeads"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][8]["Identifier"] = "com.velmorin.singlefighter"; },
         {"Config/IAPPackages.Data[8].Identifier", "duplicate id"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][14]["Rewards"][0]["Name"] = "coins"; },
         {"Config/IAPPackages.Data[14].Rewards[0].Name", "\"coins\""}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][2]["Rewards"][0]["Amount"] = 0; },
         {"Config/IAPPackages.Data[2].Rewards[0].Amount", "free from the start"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][2]["Rewards"][1]["Amount"] = 99; },
         {"Config/IAPPackages.Data[2].Rewards[1].Amount", "fighter 99"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][17]["Rewards"][0]["Amount"] = -5; },
         {"Config/IAPPackages.Data[17].Rewards[0].Amount", "above 0"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][1]["Rewards"].push_back(Json::parse(R"({"Name":"gold","Amount":500})")); },
         {"com.velmorin.starterpack", "never owned"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][12]["Rewards"][0]["Name"] = "doublediamond"; },
         {"com.velmorin.x2gold", "doublegold"}},
        {"Config/IAPPackages", [](Json& j) { j["Data"][20]["Rewards"].erase(0); }, {"1st", "first reward"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][3]["Price"] = 0; },
         {"Config/IAPPackages.Data[3].Price", "above 0"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][5]["Currency"] = "usd"; },
         {"Config/IAPPackages.Data[5].Currency"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][6]["Icon"] = "Sprites/UI/nothing"; },
         {"Config/IAPPackages.Data[6].Icon", "Sprites/UI/nothing"}},
        {"Config/IAPPackages",
         [](Json& j) { j["Data"][0]["Type"] = 7; },
         {"Config/IAPPackages.Data[0].Type"}},
        // Values past what a battle can compute with, and lists that are missing.
        {"CharacterInfo/juno_0",
         [](Json& j) { j["maxKI"] = 1e38; },
         {"CharacterInfo/juno_0.maxKI", "from 0 to"}},
        {"CharacterInfo/juno_1", [](Json& j) { j["maxHP"] = 0; }, {"CharacterInfo/juno_1.maxHP", "from 1"}},
        {"CharacterInfo/juno_1",
         [](Json& j) { j["maxHP"] = 5000000000LL; },
         {"CharacterInfo/juno_1.maxHP", "out of range"}},
        {"CharacterInfo/juno_2",
         [](Json& j) { j.erase("hitDataList"); },
         {"CharacterInfo/juno_2.hitDataList", "no hit record"}},
        {"DataTable/ConfigFighter",
         [](Json& j) { j.erase("records"); },
         {"DataTable/ConfigFighter.records", "at least 16"}},
        {"Config/ConfigDailyReward",
         [](Json& j) { j.erase("OriginReward"); },
         {"Config/ConfigDailyReward.OriginReward", "14 gifts"}},
        {"Map/harbor",
         [](Json& j) { j["components"][0]["left"] = 500; },
         {"Map/harbor.components[0](MapInfo).left", "left of right"}},
        {"Map/harbor",
         [](Json& j) { j["components"][0]["sky"] = -50; },
         {"Map/harbor.components[0](MapInfo).ground", "below sky"}},
        {"Map/harbor",
         [](Json& j) { j["components"][0]["right"] = "far"; },
         {"Map/harbor.components[0](MapInfo).right", "number"}},
        {"Map/harbor",
         [](Json& j) { j["components"][0].erase("p1SpawmPoint"); },
         {"Map/harbor.components[0](MapInfo)", "p1SpawmPoint"}},
        // Settings are content too.
        {"Settings/TimeServer",
         [](Json& j) { j["servers"][1]["SecondTypeFormat"] = "two"; },
         {"Settings/TimeServer.servers[1].SecondTypeFormat", "whole number"}},
        {"Settings/TimeServer",
         [](Json& j) { j["servers"][0]["SecondTypeFormat"] = 7; },
         {"Settings/TimeServer.servers[0].SecondTypeFormat", "out of range"}},
        {"Settings/TimeServer",
         [](Json& j) { j["servers"][2]["ServerURL"] = 12; },
         {"Settings/TimeServer.servers[2].ServerURL"}},
        {"Settings/TimeServer",
         [](Json& j) { j["servers"][0]["ServerURL"] = "file:///etc/passwd"; },
         {"Settings/TimeServer.servers[0].ServerURL", "http"}},
        {"Settings/TimeServer", [](Json& j) { j["servers"] = 3; }, {"Settings/TimeServer.servers", "list"}},
    };
    // A row that fails does not stop the loop, since EXPECT_TRUE lets the test go on; one run
    // shows all the rows that fail.
    for (auto& c : cases) {
        // Replaces the copy before each row so that it sees its own change alone; otherwise the
        // faults would pile up and an earlier row's error could satisfy a later one. The framework
        // has already run SetUp once, so the first round merely repeats it, and its own TearDown
        // clears the last copy.
        TearDown();
        SetUp();
        Edit(c.asset, c.change);
        auto r = content::ValidateAll();
        // Collected for the failure message, which then shows what the validator did report in
        // place of the expected error.
        std::string all;
        for (auto& e : r.errors) all += "\n  " + e;
        // Many rows share an asset, so the first expected fragment is printed too, to tell which
        // row failed.
        EXPECT_TRUE(Reports(r, c.expect)) << c.asset << " " << *c.expect.begin() << all;
    }
}

// Both levels have to be edited, since one remaining user would keep the components in use. The
// test then separates the two outcomes: an unused component that is built is an error, one that is
// not built is a warning.
TEST_F(BrokenContent, ABuiltSkillComponentThatNoLevelUsesIsAnErrorOneStillToComeAWarning) {
    // The storm callers' last levels are the only users of the immune caster and its rockets:
    // take them away.
    for (const char* level : {"CharacterInfo/tavo_2", "CharacterInfo/ember_2"})
        Edit(level, [](Json& j) {
            // The entries stay and only their prefab changes, to a skill that exists. The lists
            // keep their length and times, so no other rule is disturbed and the count of two
            // errors below can be exact.
            for (auto& p : j["ultimateMoveData"]["projectiles"]) p["prefab"] = "Skills/KiBlast/kai";
        });
    auto r = content::ValidateAll();
    EXPECT_TRUE(Reports(r, {"no power level uses the skill component Firework"}));
    EXPECT_TRUE(Reports(r, {"no power level uses the skill component ImmuteSkillControl"}));
    // One error for each of the two components and none from the replacement prefab.
    EXPECT_EQ(r.errors.size(), 2u);
    // Components still to come (while there are any) are only warned about.
    for (auto& w : r.warnings) {
        // With no warnings the loop checks nothing, which is right once all components are built.
        // The second check makes sure that Firework is not reported as a warning on top of its
        // error.
        EXPECT_NE(w.find("not built yet"), std::string::npos) << w;
        EXPECT_EQ(w.find("Firework"), std::string::npos) << w;
    }
}
