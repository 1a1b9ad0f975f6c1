// Server clock: asks public time services in turn, keeps the offset between their time and the
// real-time counter, and from then on tells the server time until the next refresh (300 s).
// Only the daily features read it; everything else uses the device clock. The service table
// and the time-zone service's key are settings (assets/Settings/TimeServer.json and an
// environment variable), never code.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/data/RecordIO.h"
#include "foundation/framework/Singleton.h"

enum class TimeTypeFormat { Second = 0, Tick = 1, FileTime = 2 };
template <>
struct record::EnumRange<TimeTypeFormat> {
    static constexpr int min = 0, max = 2;
};

struct TimerServerFormat {
    std::string ServerURL;
    std::string TimeField;
    TimeTypeFormat SecondTypeFormat = TimeTypeFormat::Second;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("ServerURL", ServerURL);
        ar("TimeField", TimeField);
        ar("SecondTypeFormat", SecondTypeFormat);
    }
};

class TimeServer : public ManualSingletonMono<TimeServer> {
public:
    std::vector<TimerServerFormat> mServerInfo;
    int mCurrentServerIndex = 0;
    bool mIsTimeUpdated = false;
    double mOffsetTime = 0;
    bool mIsServerTime = false;
    eng::DateTime mBeginDefaultTime;
    eng::DateTime _CurrentDateTime;
    long requestTimeoutMs = 5000;  // one request's bound; a silent service counts as failed

    void OnCreate() override;
    void Start() override;

    bool IsServerTime() const { return mIsServerTime; }
    eng::DateTime CurrentDateTime() const;

    static constexpr const char* SETTINGS_PATH = "Settings/TimeServer";
    // Answers outside these years are wrong answers, not times.
    static constexpr int kFirstYear = 2000, kLastYear = 2200;

    // Decodes a time member; false when it is not an integer or not a time from kFirstYear to
    // kLastYear (`badMember` then says the service answered wrongly).
    static bool Decode(const std::string& body, const TimerServerFormat& f, eng::DateTime& out, bool& badMember);
    // The service table with the key put into the URLs; false with the file and field at fault.
    static bool LoadSettings(std::vector<TimerServerFormat>& out, std::string& error);

    // Real seconds since the application started (runs at time scale 0 too).
    static double RealTime();

private:
    eng::Routine Poll();
};
