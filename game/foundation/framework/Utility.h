// Clock, device and application queries, the delayed-call routine and small array helpers used
// across the game. Main thread only.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"

class Utility {
public:
    static eng::DateTime GetCurrentTime() { return eng::DateTime::UtcNow(); }
    static eng::DateTime GetCurrentDate() { return GetCurrentTime().Date(); }
    // Seconds since 0001-01-01 UTC (about 6.4e10 today); only differences are meaningful.
    static double GetCurrentTimeSecond() { return GetCurrentTime().TotalSeconds(); }
    static double GetCurrentTimeMillisecond() { return GetCurrentTimeSecond() * 1000.0; }
    // Countdown text "hh:mm:ss" of `time` rounded up; hours are not wrapped at 24.
    static std::string TimeFormat(float time);

    static std::string GetUDID();
    // The data folder with a trailing '/'.
    static std::string GetSavePath();
    // "1.2.3" -> 123 (each part weighted by its position); cached.
    static int GetVersionNumber();
    static int ParseVersionNumber(const std::string& version);
    static bool HasInternet();

    // Waits `time` scaled seconds, then calls `callback` if set. Start it on the caller's own object.
    static eng::Routine CRDelayFunction(float time, std::function<void()> callback);

    template <class T>
    static std::vector<T> ResizeArray(const std::vector<T>& input, int length, T defaultValue) {
        std::vector<T> out(static_cast<size_t>(std::max(length, 0)), defaultValue);
        std::copy_n(input.begin(), std::min(input.size(), out.size()), out.begin());
        return out;
    }

    // Forgets the cached values (tests).
    static void ResetCaches();

private:
    static inline int sVersionNumber = -1;
    static inline std::string sDeviceUDID;
    static inline std::string sSavePath;
};
