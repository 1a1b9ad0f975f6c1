// Fixture process control through popen: the script exits when its stdin closes.
#include "support/HttpFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#ifndef KORVANE_TEST_SUPPORT_DIR
#define KORVANE_TEST_SUPPORT_DIR "tests/support"
#endif

HttpFixture::HttpFixture() {
    // The script prints its port on stdout, which popen("w") cannot read: go through a file.
    char path[] = "/tmp/korvane_http_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return;
    close(fd);
    std::string cmd = std::string("python3 ") + KORVANE_TEST_SUPPORT_DIR + "/http_fixture.py > " + path;
    pipe_ = popen(cmd.c_str(), "w");
    for (int i = 0; i < 200 && port_ == 0; ++i) {
        usleep(25000);
        if (FILE* f = std::fopen(path, "r")) {
            if (std::fscanf(f, "%d", &port_) != 1) port_ = 0;
            std::fclose(f);
        }
    }
    std::remove(path);
}

HttpFixture::~HttpFixture() {
    if (pipe_) pclose(pipe_);
}

std::string HttpFixture::DeadUrl() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    int port = ntohs(a.sin_port);
    close(s);  // closed again: nothing listens there
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}
