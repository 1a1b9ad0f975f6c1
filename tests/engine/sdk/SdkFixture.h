// A temp folder per case, the log mirrored into it (to read what was logged), and a clean
// main-thread queue.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdk/MainQueue.h"

// Gives each test a private folder, sends the log to a file inside it and empties the main-thread
// queue before and after. Tests write input with Write, run the code and then search the log
// through Logged.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::SetConsoleLevel(eng::log::Level::Error);
        dir_ = std::filesystem::temp_directory_path() /
               ("korvane_sdk_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::log::SetFile((dir_ / "run.log").string());
        eng::sdk::ClearPending();
    }
    void TearDown() override {
        eng::sdk::ClearPending();
        // The log moves off run.log before its folder is deleted.
        eng::log::SetFile("");
        std::filesystem::remove_all(dir_);
    }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    std::string LogText() const { return Slurp(P("run.log")); }
    // Log lines holding `needle`.
    int Logged(const std::string& needle) const {
        std::istringstream in(LogText());
        int n = 0;
        // Adds 0 or 1 per line, so a line holding the needle twice counts once.
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
        return n;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(P(name)).parent_path());
        std::ofstream(P(name)) << text;
    }

    std::filesystem::path dir_;
};
