// libcurl easy requests on detached worker threads; the shared request outlives the thread.
#include "engine/device/Http.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace eng::http {
namespace {
// Runs each GET as a blocking curl transfer on its own detached thread and hands the caller an
// object to poll. Thread and caller share that object, so either may let go of it first. The
// worker fills the plain fields before it stores done_ with release order, so a poller that sees
// isDone() turn true also sees the finished fields.
std::once_flag gInit;

struct Sink {
    std::string* body;
    size_t cap;
    bool overflow = false;
};

// Returning fewer bytes than offered makes curl stop with a write error. The cap is tested before
// appending, so at a cap of 1000 a body of 900 refuses a chunk of 200 and stays at 900.
size_t Write(char* data, size_t size, size_t n, void* user) {
    auto* s = static_cast<Sink*>(user);
    size_t bytes = size * n;
    if (s->body->size() + bytes > s->cap) {
        s->overflow = true;
        return 0;  // aborts the transfer
    }
    s->body->append(data, bytes);
    return bytes;
}

bool AllowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

std::shared_ptr<Request> Get(const std::string& url, const Options& options) {
    auto req = std::make_shared<Request>();
    if (!AllowedScheme(url)) {
        req->networkError_ = true;
        req->error_ = "only http and https addresses are fetched";
        req->done_.store(true, std::memory_order_release);
        return req;
    }
    std::call_once(gInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The address and options are captured by value because the caller's references may be gone
    // before the thread runs.
    std::thread([req, url, options] {
        CURL* c = curl_easy_init();
        if (!c) {
            req->networkError_ = true;
            req->error_ = "curl could not start";
            req->done_.store(true, std::memory_order_release);
            return;
        }
        Sink sink{&req->body_, options.maxBodyBytes};
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        // Keeps curl from using signals for timeouts, which does not work well with threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeoutMs);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        CURLcode rc = curl_easy_perform(c);
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(c);
        req->status_ = status;
        // An HTTP status such as 404 still counts as CURLE_OK here, so callers must check status()
        // as well as networkError().
        if (rc != CURLE_OK) {
            req->networkError_ = true;
            req->error_ = sink.overflow ? "answer too large" : curl_easy_strerror(rc);
            req->body_.clear();
        }
        req->done_.store(true, std::memory_order_release);
    }).detach();
    return req;
}

}  // namespace eng::http
