// HTTP GET on a worker thread (libcurl): http and https only, TLS verification on, timeouts, a
// body cap. The request object is polled from the main thread (a routine waits until isDone()),
// so results are only ever read there.
#pragma once
#include <atomic>
#include <memory>
#include <string>

namespace eng::http {

struct Options {
    long connectTimeoutMs = 3000;
    long timeoutMs = 5000;
    size_t maxBodyBytes = 1u << 20;
};

class Request {
public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once isDone(): transport failure (no answer, timeout, refused URL).
    bool networkError() const { return networkError_; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }

private:
    friend std::shared_ptr<Request> Get(const std::string&, const Options&);
    std::atomic<bool> done_{false};
    bool networkError_ = false;
    long status_ = 0;
    std::string body_, error_;
};

// Starts the request and returns at once. A URL that is not http(s) fails without sending.
std::shared_ptr<Request> Get(const std::string& url, const Options& options = {});

}  // namespace eng::http
