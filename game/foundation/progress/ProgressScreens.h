// How progress operations open screens (store popups when short of currency, the reward
// popup). The screen stack installs its push here at start-up; until then a request is logged.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

struct ProgressScreens {
    // True when the screen opened.
    using PushFn = std::function<bool(const std::string& path, std::vector<std::any> params)>;
    static void SetPush(PushFn fn);
    // False when the screen could not open (no screen stack yet, or no such screen): a caller
    // that handed the screen a callback must then run it itself.
    static bool Push(const std::string& path, std::vector<std::any> params = {});
};
