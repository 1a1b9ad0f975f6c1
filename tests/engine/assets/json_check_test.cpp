// Content and settings readers of the engine: a value of the wrong type or out of range is a
// content error naming the file and field, never an exception of the JSON library or undefined
// behaviour; a damaged notification record starts empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/AnimatorData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/assets/JsonCheck.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Files.h"
#include "engine/device/Notifications.h"
#include "engine/render/SpriteRecipe.h"

namespace {

TEST(JsonCheck, ReadersNameTheFieldOfAWrongValue) {
    // The field text only has to occur somewhere in the error, so a case can give the end of a
    // longer path, as "keys[0].time" does for a key inside a curve of a state.
    struct Case {
        const char* kind;  // "sprite", "animator", "skeleton"
        const char* text;
        const char* field;  // a part of the error
    };
    // The numbers are chosen to be valid JSON yet too big for their field: 1e300 fits a double but
    // no int or float, 1e39 is above the largest float (about 3.4e38), and 4294967296 is 2^32, one
    // more than 32 bits can hold. The other cases give a value of the wrong type or leave a
    // required field out.
    const Case cases[] = {
        {"sprite", R"({"size":[1e300,8]})", "size[0]"},
        {"sprite", R"({"size":["8",8]})", "size[0]"},
        {"sprite", R"({"shapes":[]})", "size: missing"},
        {"sprite", R"({"size":[8,8],"shapes":[{"type":5}]})", "shape.type"},
        {"sprite", R"({"size":[8,8],"shapes":[{"type":"circle","radius":1e39}]})", "radius"},
        {"sprite", R"({"size":[8,8],"shapes":[{"type":"capsule","to":[1,1]}]})", "from: missing"},
        {"sprite", R"({"size":[8,8],"shapes":[{"type":"rect","rect":[0,0,"w",2]}]})", "rect[2]"},
        {"sprite", R"({"image":7})", "image"},
        {"sprite", R"({"size":[8,8],"smooth":"yes"})", "smooth"},
        {"animator", R"({"states":[{"name":"a","speed":"fast"}]})", "states[0].speed"},
        {"animator", R"({"states":[{"name":"a","loop":1}]})", "states[0].loop"},
        {"animator", R"({"states":[{"name":"a","curves":[{"property":9,"keys":[{"value":1}]}]}]})",
         "states[0].curves[0].property"},
        {"animator",
         R"({"states":[{"name":"a","curves":[{"property":"alpha","keys":[{"time":"0","value":1}]}]}]})",
         "keys[0].time"},
        {"animator", R"({"states":[{"name":"a","curves":[{"property":"alpha","keys":[{"value":1e300}]}]}]})",
         "keys[0].value"},
        {"animator", R"({"states":[{"name":"a"}],"parameters":{"p":4294967296}})", "parameters.p"},
        {"animator",
         R"({"states":[{"name":"a"}],"parameters":{"p":1},"transitions":[{"parameter":"p","equals":"1","to":"a"}]})",
         "transitions[0].equals"},
        {"skeleton", R"({"bones":[{"name":"root"}],"events":{"hit":{"int":4294967296}}})", "events.hit.int"},
        {"skeleton", R"({"bones":[{"name":"root"}],"events":{"hit":{"float":1e300}}})", "events.hit.float"},
        {"skeleton", R"({"bones":[{"name":"root","rotation":"up"}]})", "bones[0].rotation"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Starting from true makes a case whose kind matches none of the branches fail at
        // EXPECT_FALSE, instead of passing without having run a reader.
        bool ok = true;
        const std::string kind = c.kind;
        // The sprite reader takes parsed JSON, so its text is parsed here and has to be
        // well-formed, or the parse itself would throw. The other two readers get the raw text.
        if (kind == "sprite")
            ok = eng::SpriteFromRecipe(nlohmann::json::parse(c.text), "test", error) != nullptr;
        if (kind == "animator") ok = eng::anim::ParseAnimatorJson(c.text, "Test/anim", &error) != nullptr;
        if (kind == "skeleton") ok = eng::anim::ParseSkeletonJson(c.text, "Test/skeleton", &error) != nullptr;
        EXPECT_FALSE(ok) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << " -> " << error;
        // Messages of the JSON library carry "json.exception" in their prefix, so finding it would
        // mean that a library error was passed on in place of the reader's own.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << "the library's own message: " << error;
        // Sprite cases are read under the plain name "test", which has no "Test/" in it, so only
        // the animator and skeleton errors can be checked for the asset name.
        if (kind != "sprite") {
            EXPECT_NE(error.find("Test/"), std::string::npos) << "names the file: " << error;
        }
    }
}

TEST(JsonCheck, DamagedNotificationRecordStartsEmpty) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("korvane_notif_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The data folder has to be set before the record's path is built from it, or the test would
    // write into whichever folder was in use before.
    eng::SetDataFolder(dir.string());
    const std::string record = eng::DataFolder() + "/notifications.json";
    // Each text parses as JSON and is wrong only in its values: an id given as text, a numeric
    // channel id, a number in place of the channel list, and a repeat time of 1e300.
    const char* damaged[] = {
        R"({"scheduled":[{"id":"one","title":"x"}]})",
        R"({"channels":[{"id":1}]})",
        R"({"channels":5})",
        R"({"scheduled":[{"id":1,"repeatSeconds":1e300}]})",
    };
    // Each round overwrites the same record and reloads it. Both lists are checked every time, so
    // damage in one of them may not leave entries behind in either.
    for (const char* text : damaged) {
        ASSERT_TRUE(eng::file::Write(record, text).ok);
        eng::notifications::Reload();
        EXPECT_TRUE(eng::notifications::Scheduled().empty()) << text;
        EXPECT_TRUE(eng::notifications::Channels().empty()) << text;
    }
    // A good record read through the same path shows that the lists above were empty because of
    // the damage, not because Reload finds nothing.
    ASSERT_TRUE(
        eng::file::Write(record, R"({"scheduled":[{"id":3,"title":"Gift","repeatSeconds":86400}]})").ok);
    eng::notifications::Reload();
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(eng::notifications::Scheduled().size(), 1u);
    EXPECT_EQ(eng::notifications::Scheduled()[0].title, "Gift");
    // The data folder setting outlives this test, so it is reset before the folder is deleted.
    eng::SetDataFolder("");
    fs::remove_all(dir);
}

}  // namespace
