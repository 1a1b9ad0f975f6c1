// Data folder choice, file helpers (atomic replace under faults, permissions) and device identity.
#include "engine/device/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Files.h"
#include "engine/device/Haptics.h"
#include "engine/device/Sha256.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, named after the process and the test, so suites running side by
// side do not touch each other's files.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvane_dev_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Done here as well as in the tests, because a failed ASSERT leaves a test early and the
        // hook would go on failing file operations in later ones.
        eng::file::SetFaultHook(nullptr);
        fs::remove_all(dir_);
    }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// A failed read is reported but does not stop the test; the caller then gets whatever Read left in
// the string.
std::string Slurp(const std::string& path) {
    std::string s;
    EXPECT_TRUE(eng::file::Read(path, s).ok) << path;
    return s;
}

}  // namespace

// The long message has 56 bytes. With one marker byte and the 8-byte length it needs 65, one more
// than a 64-byte block holds.
TEST(Sha256, KnownVectors) {
    EXPECT_EQ(eng::ToHex(eng::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(eng::ToHex(eng::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two-block message (padding crosses a block boundary).
    EXPECT_EQ(eng::ToHex(eng::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // RFC 4231 test case 2.
    EXPECT_EQ(eng::ToHex(eng::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Device, IdentityAndOverride) {
    EXPECT_EQ(eng::device::AppVersion(), "1.0.0");
    EXPECT_EQ(eng::device::AppIdentifier(), "com.korvane.game");
    EXPECT_EQ(eng::device::ProductName(), "Korvane");

    const char* old = std::getenv("KORVANE_DEVICE_ID");
    // Copied before setenv, which may invalidate the pointer getenv returned. After that, old only
    // tells whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("KORVANE_DEVICE_ID", "abc-123", 1);
    EXPECT_EQ(eng::device::DeviceId(), "abc-123");
    ::unsetenv("KORVANE_DEVICE_ID");
    std::string derived = eng::device::DeviceId();
    std::string machine;
    // A machine without this file, or with an empty one, skips the checks on the derived id.
    if (eng::file::Read("/etc/machine-id", machine).ok && machine.size() > 1) {
        // Stable, app-specific and never the raw machine id.
        EXPECT_EQ(derived.size(), 64u);
        EXPECT_EQ(derived, eng::device::DeviceId());
        EXPECT_EQ(machine.find(derived), std::string::npos);
        // Looks for just the first 16 characters, so an id that contains only a part of the
        // machine id fails too.
        EXPECT_EQ(derived.find(machine.substr(0, 16)), std::string::npos);
    }
    if (old) ::setenv("KORVANE_DEVICE_ID", saved.c_str(), 1);
}

TEST_F(FileHelpers, DataFolderOptionBeatsEnvironmentAndIsCreated) {
    ::setenv("KORVANE_DATA_DIR", P("fromenv").c_str(), 1);
    // Clears any option set earlier, so that the environment variable decides.
    eng::SetDataFolder("");
    EXPECT_EQ(eng::DataFolder(), P("fromenv") + "/");
    EXPECT_TRUE(fs::is_directory(P("fromenv")));
    // The variable is still set here, so this shows the option winning. Neither opt nor nested
    // exists yet, so both levels have to be created.
    eng::SetDataFolder(P("opt/nested"));
    EXPECT_EQ(eng::DataFolder(), P("opt/nested") + "/");
    struct stat st {};
    ASSERT_EQ(::stat(P("opt/nested").c_str(), &st), 0);
    // The mask drops the file type bits that stat stores in the same field. 0700 leaves access to
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::unsetenv("KORVANE_DATA_DIR");
    // The option outlives the test, and TearDown deletes the folder it names.
    eng::SetDataFolder("");
}

TEST_F(FileHelpers, WriteReadRenameDeleteReportMessages) {
    EXPECT_FALSE(eng::file::Exists(P("a")));
    // The explicit length keeps the zero byte. Built from the bare literal, the string would end
    // after "x" and the test would not cover binary content.
    auto r = eng::file::Write(P("a"), std::string("x\0y", 3));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Slurp(P("a")), std::string("x\0y", 3));
    struct stat st {};
    ASSERT_EQ(::stat(P("a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::string out;
    auto missing = eng::file::Read(P("nope"), out);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("No such file"), std::string::npos) << missing.message;
    EXPECT_NE(missing.message.find(P("nope")), std::string::npos);

    // The file holds 3 bytes and the cap is 2.
    EXPECT_FALSE(eng::file::Read(P("a"), out, 2).ok);  // over the size cap
    EXPECT_TRUE(eng::file::Rename(P("a"), P("b")).ok);
    // The first rename moved the file away, so its source no longer exists.
    EXPECT_FALSE(eng::file::Rename(P("a"), P("c")).ok);
    EXPECT_TRUE(eng::file::Delete(P("b")).ok);
    EXPECT_TRUE(eng::file::Delete(P("b")).ok);  // already gone counts as deleted
    // Write does not create missing parent folders, unlike the data folder above.
    EXPECT_FALSE(eng::file::Write(P("no/such/dir/f"), "x").ok);
}

TEST_F(FileHelpers, AtomicReplaceKeepsOldFileWhenAnyStepFails) {
    ASSERT_TRUE(eng::file::ReplaceAtomic(P("save"), "old").ok);
    for (auto op : {eng::file::Op::Write, eng::file::Op::Sync, eng::file::Op::Rename}) {
        // A hook that returns true makes that operation fail. Each round breaks one step only, so
        // the others run normally and the cleanup is tested from every stage.
        eng::file::SetFaultHook([op](eng::file::Op o, const std::string&) { return o == op; });
        auto r = eng::file::ReplaceAtomic(P("save"), "new content");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        eng::file::SetFaultHook(nullptr);
        EXPECT_EQ(Slurp(P("save")), "old");
        // No temp file is left behind.
        size_t files = 0;
        // Adds 1 for each regular file. Only "save" itself may be counted.
        for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
        EXPECT_EQ(files, 1u);
    }
    // With the hook gone the same call succeeds, so the failed attempts left nothing that blocks a
    // later write.
    ASSERT_TRUE(eng::file::ReplaceAtomic(P("save"), "new").ok);
    EXPECT_EQ(Slurp(P("save")), "new");
    struct stat st {};
    ASSERT_EQ(::stat(P("save").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Temp files that killed runs left beside a file go at its next write; a temp of a writer that is
// still running, and other files, stay.
TEST_F(FileHelpers, StaleTempsOfKilledRunsAreRemoved) {
    const std::string dead = std::to_string(4194305);  // above any pid_max: no such process
    // The parent process stands in for another writer that is still running.
    const std::string live = std::to_string(::getppid());
    for (const std::string& name : std::vector<std::string>{"save.tmp" + dead, "save.tmp" + live,
                                                            "other.tmp" + dead, "save.tmpx", "save.bak"})
        ASSERT_TRUE(eng::file::Write(P(name), "left").ok);
    // This write does the cleaning. Of the five names only the first goes, as it needs both the
    // same base name and a process that no longer exists. A suffix that is not a number is left
    // alone.
    ASSERT_TRUE(eng::file::ReplaceAtomic(P("save"), "new").ok);
    EXPECT_FALSE(fs::exists(P("save.tmp" + dead)));
    for (const std::string& name :
         std::vector<std::string>{"save.tmp" + live, "other.tmp" + dead, "save.tmpx", "save.bak"})
        EXPECT_TRUE(fs::exists(P(name))) << name;
    EXPECT_EQ(Slurp(P("save")), "new");
}

// A vibration (one per hit) is a debug line: not written unless debug lines are asked for.
TEST(Haptics, VibrationIsADebugLine) {
    namespace log = eng::log;
    log::SetConsoleLevel(log::Level::Info);
    // The counts run on through the whole process, so the test compares against these starting
    // values instead of fixed numbers.
    const int info = log::Count(log::Level::Info), debug = log::Count(log::Level::Debug);
    eng::haptics::Vibrate(20);
    EXPECT_EQ(log::Count(log::Level::Info), info);
    // At level Info the debug line is not even counted.
    EXPECT_EQ(log::Count(log::Level::Debug), debug);
    log::SetConsoleLevel(log::Level::Debug);
    eng::haptics::Vibrate(20);
    EXPECT_EQ(log::Count(log::Level::Debug), debug + 1);
    log::SetConsoleLevel(log::Level::Warning);
}
