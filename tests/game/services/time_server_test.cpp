/*
 * Drives a TimeServer through stepped game frames against a local HTTP fixture, then checks its
 * answer decoder on its own with a table of bodies. Make builds the server with a chosen service
 * list, and the step helpers advance game time while short sleeps let requests finish on other
 * threads. Tests then read the server's public fields and the fixture's hit counts to see which
 * service was asked and when. Timings are counted in frames, 64 to a game second.
 */
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/device/Http.h"
#include "services/TimeServer.h"
#include "services/TrackingManager.h"
#include "support/HttpFixture.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
class TimeServerTest : public WorldTest {
protected:
    HttpFixture http;
    TimeServer* server = nullptr;

    // The object stays inactive until the service list and timeout are in place, so the component
    // becomes active with the test's values. Paths containing "filetime" get the file-time member
    // and unit, all others Unix seconds.
    void Make(std::vector<std::string> paths) {
        GameObject* g = GameObject::Create("TimeServer");
        g->SetActive(false);
        server = g->AddComponent<TimeServer>();
        server->mServerInfo.clear();
        for (const std::string& p : paths) {
            bool file = p.find("filetime") != std::string::npos;
            // rfind with position 0 is a starts-with test: a full address such as DeadUrl() is
            // kept, a bare path gets the fixture's base.
            server->mServerInfo.push_back({p.rfind("http", 0) == 0 ? p : http.Url(p),
                                           file ? "currentFileTime" : "unixtime",
                                           file ? TimeTypeFormat::FileTime : TimeTypeFormat::Second});
        }
        server->requestTimeoutMs = 400;
        g->SetActive(true);
    }
    // Waits without stepping frames, so asking for a count does not advance the game time being
    // measured.
    int Hits(const std::string& path) {
        auto r = http::Get(http.Url("/count" + path));
        while (!r->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::atoi(r->body().c_str());
    }
    // Steps frames until `done` holds (false after `maxSeconds` of game time).
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 64); ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Steps `seconds` of game time at 64 fps while letting requests finish.
    void StepSeconds(float seconds) {
        // The cast drops part frames: 3.8 s gives 243 frames and 1.2 s gives 76.
        int frames = static_cast<int>(seconds * 64);
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};
}  // namespace

TEST_F(TimeServerTest, AnswerSetsServerTimeThatRunsOnInRealTime) {
    ASSERT_TRUE(http.ok());
    Make({"/unix", "/filetime", "/unix"});
    EXPECT_FALSE(server->IsServerTime());
    StepSeconds(2);
    ASSERT_TRUE(server->IsServerTime());
    // The field still holds the answered moment after two seconds of frames; CurrentDateTime() is
    // what runs on.
    EXPECT_EQ(server->_CurrentDateTime.ToIso(), "2020-09-13T12:26:40");
    double a = server->CurrentDateTime().TotalSeconds();
    Time::SetTimeScale(0);  // paused game: the server clock still runs
    StepSeconds(1);
    EXPECT_NEAR(server->CurrentDateTime().TotalSeconds() - a, 1.0, 0.05);
    // The first and third entries share this path, so a count of 1 also rules out a move to the
    // third.
    EXPECT_EQ(Hits("/unix"), 1) << "no refresh before 300 s";
}

TEST_F(TimeServerTest, FailuresMoveToNextServiceAfterFiveSecondsAndWrapAfterThirty) {
    ASSERT_TRUE(http.ok());
    Make({"/missing", "/malformed", HttpFixture::DeadUrl()});
    StepSeconds(1);
    EXPECT_EQ(Hits("/missing"), 1);
    StepSeconds(3.8f);
    EXPECT_EQ(Hits("/malformed"), 0) << "the next service waits 5 s";
    StepSeconds(1.2f);
    EXPECT_EQ(Hits("/malformed"), 1);
    StepSeconds(6);  // third service refused at once, then the 30 s pause
    // The index has already wrapped to 0 while the pause still runs.
    EXPECT_EQ(server->mCurrentServerIndex, 0);
    StepSeconds(25);
    // About 37 s have been stepped; the third service failed near 10 s, so its pause ends near 40
    // s.
    EXPECT_EQ(Hits("/missing"), 1);
    StepSeconds(6);
    EXPECT_EQ(Hits("/missing"), 2);
    EXPECT_FALSE(server->IsServerTime());
}

TEST_F(TimeServerTest, SilentServiceTimesOutAndTextMemberIsReported) {
    ASSERT_TRUE(http.ok());
    std::vector<std::string> failed;
    TrackingManager::I()->EventSent.Add(
        [&](const std::string& name, const TrackingParams& p) {
            if (name == "TIMESERVER_FAIL" && !p.empty()) failed.push_back(std::get<std::string>(p[0].second));
        },
        this);
    Make({"/text", "/hang", "/filetime"});
    StepSeconds(1);
    EXPECT_EQ(failed, (std::vector<std::string>{"0"}));
    // Service 1 hangs and times out at 400 ms, then the third answers.
    EXPECT_TRUE(StepUntil([&] { return server->mCurrentServerIndex == 2; }, 30));
    EXPECT_EQ(Hits("/hang"), 1);
    EXPECT_TRUE(StepUntil([&] { return server->IsServerTime(); }, 30));
    EXPECT_EQ(server->_CurrentDateTime.ToIso(), "2020-09-13T12:00:00");
    // The handler writes to a local vector, so it must be gone before the test returns.
    TrackingManager::I()->EventSent.RemoveOwner(this);
}

// An answer is a time only when its member is a whole number naming a moment from 2000 to 2200
// in the service's unit; anything else is a wrong answer, whatever its size.
TEST(TimeServerDecode, AnswersOutsideTheYearsAreWrong) {
    struct Case {
        const char* body;
        TimeTypeFormat format;
        const char* iso;  // nullptr: not a time
        // True when the member exists but is unusable, false when it is missing or the body is not
        // JSON.
        bool badMember;
    };
    // The first three rows are one moment in three units: 16000000000000000 / 10000000 =
    // 1600000000 s. The next ones sit on the edge of 2000, one second before it, and one second
    // past the start of 2200.
    const Case cases[] = {
        {R"({"t":1600000000})", TimeTypeFormat::Second, "2020-09-13T12:26:40", false},
        {R"({"t":16000000000000000})", TimeTypeFormat::Tick, "2020-09-13T12:26:40", false},
        {R"({"t":132444736000000000})", TimeTypeFormat::FileTime, "2020-09-13T12:26:40", false},
        {R"({"t":946684800})", TimeTypeFormat::Second, "2000-01-01T00:00:00", false},
        {R"({"t":946684799})", TimeTypeFormat::Second, nullptr, true},
        {R"({"t":7258118401})", TimeTypeFormat::Second, nullptr, true},
        {R"({"t":-5})", TimeTypeFormat::Second, nullptr, true},
        {R"({"t":9223372036854775807})", TimeTypeFormat::Second, nullptr, true},
        {R"({"t":18446744073709551615})", TimeTypeFormat::Tick, nullptr, true},
        {R"({"t":-9223372036854775807})", TimeTypeFormat::FileTime, nullptr, true},
        {R"({"t":1600000000})", TimeTypeFormat::FileTime, nullptr, true},
        {R"({"t":"1600000000"})", TimeTypeFormat::Second, nullptr, true},
        {R"({"t":1.6e9})", TimeTypeFormat::Second, nullptr, true},
        {R"({"other":1600000000})", TimeTypeFormat::Second, nullptr, false},
        {R"(not json)", TimeTypeFormat::Second, nullptr, false},
    };
    for (const Case& c : cases) {
        eng::DateTime out;
        bool bad = false;
        const bool ok = TimeServer::Decode(c.body, {"http://x", "t", c.format}, out, bad);
        EXPECT_EQ(ok, c.iso != nullptr) << c.body;
        // A wrong verdict is already reported above; this guard keeps a null iso out of the string
        // comparison.
        if (ok && c.iso) {
            EXPECT_EQ(out.ToIso(), c.iso) << c.body;
        }
        EXPECT_EQ(bad, c.badMember) << c.body;
    }
}
