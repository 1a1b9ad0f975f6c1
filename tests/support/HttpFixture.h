// Starts tests/support/http_fixture.py on a free loopback port for the life of the fixture.
#pragma once
#include <cstdio>
#include <string>

class HttpFixture {
public:
    HttpFixture();
    ~HttpFixture();
    bool ok() const { return port_ > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // A loopback port with nothing listening.
    static std::string DeadUrl();

private:
    FILE* pipe_ = nullptr;
    int port_ = 0;
};
