// How progress operations open screens (store popups when short of currency, the reward
// popup). The screen stack installs its push here at start-up; until then a request is logged.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

struct ProgressScreens {
    using PushFn = std::function<void(const std::string& path, std::vector<std::any> params)>;
    static void SetPush(PushFn fn);
    static void Push(const std::string& path, std::vector<std::any> params = {});
};
