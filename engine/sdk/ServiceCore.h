// Stand-in for the start-up of the analytics-and-configuration service: a dependency check that
// completes on a worker after a delay, with scripted outcomes (each check takes the next status
// of the script; past its end, or without one, checks succeed), and the default application
// object that a successful check leads to.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/TaskSystem.h"

namespace eng::sdk {

enum class DependencyStatus { Available, Unavailable, Missing, Disabled };
const char* ToString(DependencyStatus s);
// Reads a status name ("Available", ...); false when it is none of them.
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out);

struct ServiceCoreOptions {
    double delaySeconds = 0.1;
    std::vector<DependencyStatus> statusScript;
};

struct ServiceApp {
    std::string name = "[DEFAULT]";
};

class ServiceCore : public std::enable_shared_from_this<ServiceCore> {
public:
    ServiceCore(std::shared_ptr<Executor> workers, ServiceCoreOptions options);
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    std::shared_ptr<const ServiceApp> DefaultInstance() const { return app_; }
    int ChecksStarted() const { return checks_.load(); }

private:
    std::shared_ptr<Executor> workers_;
    ServiceCoreOptions options_;
    std::mutex mutex_;
    size_t next_ = 0;
    std::atomic<int> checks_{0};
    std::shared_ptr<const ServiceApp> app_ = std::make_shared<ServiceApp>();
};

}  // namespace eng::sdk
