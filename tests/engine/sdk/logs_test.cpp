// The analytics stand-ins' records: the JSON lines with typed parameters, rotation at 1 MiB, a
// log that can't be written, the app-events start-up, and the analytics collection switch.
#include <filesystem>
#include <fstream>
#include <thread>

#include "SdkFixture.h"
#include "engine/assets/Json.h"
#include "engine/sdk/AppEventsLog.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/RecordSink.h"

using namespace eng::sdk;
namespace fs = std::filesystem;

namespace {

using LogTest = SdkTest;

// Parses one JSON value per line, in file order. A file that can't be opened gives an empty list,
// which the callers' size checks catch.
std::vector<eng::Json> Lines(const std::string& path) {
    std::ifstream f(path);
    std::vector<eng::Json> out;
    for (std::string line; std::getline(f, line);) out.push_back(eng::Json::parse(line));
    return out;
}

TEST_F(LogTest, EachParameterIsWrittenWithItsTypeAndTheThreadThatSentIt) {
    JsonLinesFile file(P("platform/app.jsonl"));
    SdkRecord r = SdkRecord::Of("event", "STORY_LEVEL_1STWIN");
    // The C++ type of each value picks the tag it is written under, so the casts matter: int32_t
    // gives "i32", int16_t "i16", float "f" and double "d". A plain 4 would not state which width
    // is meant.
    r.params = {{"mission", int32_t{4}}, {"count", int16_t{2}},     {"pack", std::string("p")},
                {"price", 4.99},         {"scale", 0.5f},           {"big", int64_t{1} << 40},
                {"flag", true},          {"none", std::monostate{}}};
    file.Write(r);
    // The join makes sure the second line is finished before the file is read. Sent from another
    // thread, it must be marked "worker".
    std::thread([&] { file.Write(SdkRecord::Of("activate")); }).join();

    // Only the owner may read or write the log, with no access for group or others.
    EXPECT_EQ((fs::status(P("platform/app.jsonl")).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    auto lines = Lines(P("platform/app.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["thread"], "main");
    EXPECT_EQ(lines[0]["name"], "STORY_LEVEL_1STWIN");
    EXPECT_EQ(lines[0]["time"].get<std::string>().back(), 'Z');
    // The whole array is compared, so order counts as well as types. The large value is 1 shifted
    // left by 40, which is 1099511627776.
    EXPECT_EQ(lines[0]["params"],
              eng::Json::parse(R"([{"k":"mission","i32":4},{"k":"count","i16":2},{"k":"pack","s":"p"},
        {"k":"price","d":4.99},{"k":"scale","f":0.5},{"k":"big","i64":1099511627776},{"k":"flag","b":true},
        {"k":"none","none":null}])"));
    EXPECT_EQ(lines[1]["thread"], "worker");
    EXPECT_EQ(lines[1]["type"], "activate");
    // A record without parameters leaves the key out and does not write an empty array.
    EXPECT_FALSE(lines[1].contains("params"));
}

TEST_F(LogTest, TheFileRotatesBeforeALineWouldTakeItPastOneMebibyte) {
    const std::string path = P("platform/events.jsonl");
    SdkRecord r = SdkRecord::Of("event", "PLAY");
    r.params = {{"mode", std::string(200, 'x')}};
    // The extra 1 is the line break. Sequence numbers gain digits as the file grows, so real lines
    // can be a little longer than this one, and the limits below allow two lines of slack.
    size_t lineBytes = JsonLinesFile::Line(r, 1, "2024-01-01T00:00:00Z").size() + 1;
    {
        JsonLinesFile file(path);
        while (!fs::exists(path + ".1")) file.Write(r);
        // The rotated file is nearly full but never over the limit: the size is checked before a
        // line is written, not after.
        EXPECT_GT(fs::file_size(path + ".1"), (1u << 20) - 2 * lineBytes);
        EXPECT_LE(fs::file_size(path + ".1"), 1u << 20);
        EXPECT_LT(fs::file_size(path), 2 * lineBytes) << "the new file holds the line that did not fit";
    }
    // A later run appends to the file it finds and keeps counting its size.
    auto before = fs::file_size(path);
    // The first writer is gone with its block, so this one starts on an existing file and must add
    // to it instead of emptying it.
    JsonLinesFile again(path);
    again.Write(r);
    EXPECT_GT(fs::file_size(path), before);
}

TEST_F(LogTest, AFileThatCannotBeWrittenDropsRecordsWithOneWarning) {
    // A plain file takes the name of the folder, so no log can be created beneath it.
    Write("blocker", "a file where the folder should be");
    JsonLinesFile file(P("blocker/events.jsonl"));
    for (int i = 0; i < 3; ++i) file.Write(SdkRecord::Of("event", "X"));
    // Three writes fail but only one warning appears, so a broken log can't flood the output.
    EXPECT_EQ(Logged("can't be written"), 1);
}

TEST_F(LogTest, AppEventsStartUpCompletesOnTheMainThreadAtTheNextPumpAndKeepsParameterTypes) {
    auto sink = std::make_shared<RecordingSink>();
    auto sdk = std::make_shared<AppEventsLog>(sink);
    bool done = false;
    sdk->Init([&] { done = true; });
    EXPECT_FALSE(done) << "never inside Init";
    EXPECT_FALSE(sdk->IsInitialized());
    EventParams params{{"count", int16_t{3}}, {"num", int32_t{1}}};
    sdk->LogAppEvent("game_session", std::nullopt, &params);  // before the start-up ends: still logged
    // The completion callback runs inside this pump, on the test's own thread.
    Pump(0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk->IsInitialized());
    sdk->ActivateApp();
    auto records = sink->Records();
    ASSERT_EQ(records.size(), 3u);
    // The event was logged before the start-up ended, so it stands ahead of "init".
    EXPECT_EQ(records[0].type, "event");
    // Comparing the parameters whole also checks their types: the int16_t must not come back
    // widened.
    EXPECT_EQ(records[0].params, params);
    EXPECT_EQ(records[1].type, "init");
    EXPECT_TRUE(records[1].mainThread);
    EXPECT_EQ(records[2].type, "activate");
}

TEST_F(LogTest, AnalyticsDropsEventsWhileCollectionIsOffAndNeverWritesTheUserId) {
    auto sink = std::make_shared<RecordingSink>();
    EventAnalytics sdk(sink);
    // An event sent while collection is off is lost, not held back. Turning it on again brings
    // only "kept".
    sdk.SetAnalyticsCollectionEnabled(false);
    sdk.LogEvent("dropped");
    sdk.SetAnalyticsCollectionEnabled(true);
    Parameter p[] = {{"num", int64_t{1}}, {"pack", std::string("a")}, {"value", 2.5}};
    sdk.LogEvent("kept", p);
    auto events = sink->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "kept");
    EXPECT_EQ(events[0].params,
              (EventParams{{"num", int64_t{1}}, {"pack", std::string("a")}, {"value", 2.5}}));

    EventAnalytics logged(std::make_shared<JsonLinesFile>(P("analytics.jsonl")));
    logged.SetUserId("derived-device-id");
    logged.LogEvent(EventAnalytics::kEventLogin);
    EXPECT_EQ(logged.UserId(), "derived-device-id");
    auto lines = Lines(P("analytics.jsonl"));
    // Setting the id writes a record of its own, and the login event adds the second line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "user_id");
    // Searches the raw text and not a single field, so the id would be found wherever it had been
    // written.
    EXPECT_EQ(Slurp(P("analytics.jsonl")).find("derived-device-id"), std::string::npos);
}

}  // namespace
