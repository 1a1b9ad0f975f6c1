// An analytics back end as the tracking manager sees it. The parameter list is the game's,
// values in their own types; each back end converts them as its service wants. TrackEvent may
// be called from a worker thread (a failed remote fetch), so implementations are thread-safe.
#pragma once
#include <string>
#include <vector>

#include "engine/sdk/Params.h"

using TrackingValue = eng::sdk::AnyValue;
using TrackingParams = eng::sdk::EventParams;

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool success) = 0;
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const TrackingParams& parameters) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};
