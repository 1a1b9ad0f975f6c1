// The save file: exact format, scrambling, backup rotation, fallback to the backup, crash-safe
// writes (a kill at every step), retry after a failed write, and damaged input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/device/Files.h"
#include "foundation/save/SaveGameManager.h"

namespace fs = std::filesystem;

namespace {

// Drives SaveGameManager with six fake sections in a temporary folder and checks the files byte by
// byte. On a save the sections' records become two parallel lists of keys and texts, which are
// XORed with a repeating key and written to the main file, the former one moving to the backup if
// asked. On a load the main file is read, else the backup, and each section receives its text
// once, or an empty one. A process-wide fault hook makes file steps fail or ends the process
// between them, so TearDown has to clear it.
struct FakeSection : ISaveData {
    nlohmann::ordered_json record;
    // Stands in for a section's pending change; a save writes when at least one registered section
    // has it set.
    bool changed = false;
    // Keeps each text handed over, in order, so a test can tell one delivery from none or two.
    std::vector<std::string> received;
    nlohmann::ordered_json GetData() override { return record; }
    // Stores the text without touching record, so a load through mgr_ leaves in place what the
    // next save will write.
    void SetData(const std::string& data) override { received.push_back(data); }
    void RegisterSaveData() override {}
    bool DataChanged() const override { return changed; }
    void SetDataChanged(bool c) override { changed = c; }
    // Like a real section: every record it writes has members, and "n" is a whole number.
    std::string ReadError(const std::string& data) const override {
        // With exceptions off, broken text gives a discarded value, which is no object, so the
        // next line reports it too.
        auto j = nlohmann::ordered_json::parse(data, nullptr, false);
        if (!j.is_object()) return "not a JSON object";
        if (j.empty()) return "an empty record";
        // A record without "n" passes, which lets tests use records such as {"gold":7}.
        if (j.contains("n") && !j["n"].is_number_integer()) return "n: expected a whole number";
        return {};
    }
};

// The position is the index into sections_ and also the order in the file. Most tests watch index
// 5.
const char* kKeys[] = {"ads", "tournament", "dailytask", "tracking", "gameiap", "SaveGameData"};

class SaveService : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test its own folder, also when several runs
        // go on at once.
        dir_ = fs::temp_directory_path() /
               ("korvane_save_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        mgr_ = MakeManager("test-device");
        for (int i = 0; i < 6; ++i) {
            // The quote inside the text makes the escaping visible, since a section's JSON is
            // itself stored as a string.
            sections_[i].record = {{"n", i}, {"text", std::string("v\"") + kKeys[i]}};
            mgr_->RegisterMandatoryData(kKeys[i], &sections_[i]);
        }
    }
    void TearDown() override {
        // The hook is global, so one left behind would make the file steps of later tests fail.
        eng::file::SetFaultHook(nullptr);
        fs::remove_all(dir_);
    }
    // Managers made here share the folder; a different key plays the part of another device.
    std::unique_ptr<SaveGameManager> MakeManager(std::string key) {
        auto m = std::make_unique<SaveGameManager>();
        m->SetSaveFolder(dir_.string());
        m->SetKeySource([key] { return key; });
        return m;
    }
    std::string Main() const { return (dir_ / SaveGameManager::MANDATORY_SAVE_NAME).string(); }
    // The backup has the main file's name with an underscore in front.
    std::string Backup() const { return (dir_ / (std::string("_") + SaveGameManager::MANDATORY_SAVE_NAME)).string(); }
    static std::string Raw(const std::string& path) {
        std::string s;
        eng::file::Read(path, s);
        return s;
    }
    // A separate implementation of the scrambling, so the tests do not check the manager against
    // itself. Applying it twice gives back the input.
    static std::string Xor(std::string s, const std::string& key) {
        for (size_t i = 0; i < s.size(); ++i) s[i] = char(s[i] ^ key[i % key.size()]);
        return s;
    }
    void MarkAll() {
        for (auto& s : sections_) s.changed = true;
    }
    std::string Plain(const std::string& path) const { return Xor(Raw(path), "test-device"); }
    static void PutPlain(const std::string& path, const std::string& plain) {
        ASSERT_TRUE(eng::file::Write(path, Xor(plain, "test-device")).ok);
    }
    // Two saves with backup: the backup holds n=5 "first", the main file n=5 "second".
    void TwoGoodSaves() {
        sections_[5].record = {{"n", 5}, {"text", "first"}};
        MarkAll();
        // The folder has no main file yet, so this save leaves no backup. The next one moves this
        // file to the backup before writing its own.
        mgr_->Save(true, true, true);
        sections_[5].record = {{"n", 5}, {"text", "second"}};
        // One marked section is enough, as a save writes the whole set.
        sections_[5].changed = true;
        mgr_->Save(true, true, true);
    }
    std::vector<std::string> Temps() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }
    // Loads into fresh sections registered under the same keys; returns what each received.
    std::vector<std::string> LoadFresh(const std::string& key = "test-device") {
        // A new manager over the same folder acts as the next start of the game, leaving mgr_ and
        // its sections out of it.
        auto m = MakeManager(key);
        FakeSection fresh[6];
        for (int i = 0; i < 6; ++i) m->RegisterMandatoryData(kKeys[i], &fresh[i]);
        m->Load(true, true);
        std::vector<std::string> out;
        for (auto& f : fresh) {
            // A section must hear from the load exactly once, even when the file holds nothing for
            // it; otherwise it would keep whatever state it had.
            EXPECT_EQ(f.received.size(), 1u);
            out.push_back(f.received.empty() ? "<none>" : f.received.back());
        }
        return out;
    }

    fs::path dir_;
    std::unique_ptr<SaveGameManager> mgr_;
    FakeSection sections_[6];
};

}  // namespace

TEST_F(SaveService, FileIsTheXorOfTheExactCompactFormat) {
    sections_[1].changed = true;  // one change writes the whole set
    mgr_->Save(true, true, true);
    // Quotes are escaped twice: once when the section is dumped and again when that text becomes a
    // string in the file. A quote in a record therefore ends up behind three backslashes.
    std::string expected =
        R"({"_keys":["ads","tournament","dailytask","tracking","gameiap","SaveGameData"],"_values":[)"
        R"("{\"n\":0,\"text\":\"v\\\"ads\"}","{\"n\":1,\"text\":\"v\\\"tournament\"}",)"
        R"("{\"n\":2,\"text\":\"v\\\"dailytask\"}","{\"n\":3,\"text\":\"v\\\"tracking\"}",)"
        R"("{\"n\":4,\"text\":\"v\\\"gameiap\"}","{\"n\":5,\"text\":\"v\\\"SaveGameData\"}"]})";
    std::string raw = Raw(Main());
    EXPECT_EQ(Xor(raw, "test-device"), expected);
    EXPECT_NE(raw, expected);
    // The save wrote all the sections, so none of them may stay marked.
    for (auto& s : sections_) EXPECT_FALSE(s.changed);
    // No optional section was registered, so no file for them appears.
    EXPECT_FALSE(fs::exists(dir_ / SaveGameManager::OPTIONAL_SAVE_NAME));

    auto loaded = LoadFresh();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(loaded[i], sections_[i].record.dump()) << kKeys[i];
    // Unicode text survives unescaped and byte-exact.
    sections_[0].record = {{"name", "Kōri ✦"}};
    sections_[0].changed = true;
    mgr_->Save(true, false, false);
    EXPECT_NE(Xor(Raw(Main()), "test-device").find("Kōri ✦"), std::string::npos);
    EXPECT_EQ(LoadFresh()[0], R"({"name":"Kōri ✦"})");
}

TEST_F(SaveService, ScramblingTwiceRestoresAndEmptyKeyFallsBack) {
    // The bytes 1 and 255 show that the scrambling works on raw bytes and not just on readable
    // text.
    std::string data = "{\"_keys\":[]}\x01\xff";
    std::string copy = data;
    mgr_->SimpleEncrypt(copy);
    EXPECT_NE(copy, data);
    mgr_->SimpleEncrypt(copy);
    EXPECT_EQ(copy, data);

    // A device that reports no id still gets a usable key, and its data is still changed by the
    // scrambling.
    auto noId = MakeManager("");
    EXPECT_EQ(noId->ScrambleKey(), SaveGameManager::FALLBACK_KEY);
    copy = data;
    noId->SimpleEncrypt(copy);
    EXPECT_NE(copy, data);
}

TEST_F(SaveService, NothingChangedWritesNothing) {
    // No section is marked yet, so not even a first file is created.
    mgr_->Save(true, true, true);
    EXPECT_FALSE(fs::exists(Main()));
    MarkAll();
    mgr_->Save(true, true, true);
    std::string first = Raw(Main());
    // The bytes alone would not reveal a rewrite with equal content; the modification time does.
    auto mtime = fs::last_write_time(Main());
    mgr_->Save(true, true, true);
    EXPECT_EQ(Raw(Main()), first);
    EXPECT_EQ(fs::last_write_time(Main()), mtime);
    // An idle save must not rotate either, or the backup would become a copy of the main file and
    // the older state would be lost.
    EXPECT_FALSE(fs::exists(Backup()));
}

TEST_F(SaveService, BackupHoldsThePreviousSaveAndInterruptionSavesLeaveIt) {
    MarkAll();
    mgr_->Save(true, true, true);
    std::string first = Raw(Main());
    sections_[5].record = {{"gold", 7}};
    sections_[5].changed = true;
    mgr_->Save(true, true, true);
    std::string second = Raw(Main());
    EXPECT_EQ(Raw(Backup()), first);
    EXPECT_NE(second, first);
    // Pause/quit saves run without backup: main is replaced in place, the backup stays.
    sections_[5].record = {{"gold", 8}};
    sections_[5].changed = true;
    // The third argument turns the rotation off, so the backup keeps the first save while the main
    // file moves on.
    mgr_->Save(true, false, false);
    EXPECT_EQ(Raw(Backup()), first);
    EXPECT_EQ(LoadFresh()[5], R"({"gold":8})");
}

TEST_F(SaveService, FallsBackToBackupThenDefaults) {
    MarkAll();
    mgr_->Save(true, true, true);
    // The two versions differ in section 5, so that section shows which file a load used.
    sections_[5].record = {{"v", 2}};
    sections_[5].changed = true;
    mgr_->Save(true, true, true);  // main = v2, backup = first

    // Damaged main (exists, does not unscramble to JSON): the backup is read.
    ASSERT_TRUE(eng::file::Write(Main(), "garbage bytes \x01\x02").ok);
    EXPECT_EQ(LoadFresh()[5], R"({"n":5,"text":"v\"SaveGameData"})");
    // Missing main: the backup is read.
    fs::remove(Main());
    EXPECT_EQ(LoadFresh()[5], R"({"n":5,"text":"v\"SaveGameData"})");
    // Neither file: every section gets "".
    fs::remove(Backup());
    for (auto& v : LoadFresh()) EXPECT_EQ(v, "");
}

TEST_F(SaveService, AnotherDeviceLoadsDefaults) {
    MarkAll();
    mgr_->Save(true, true, true);
    mgr_->Save(true, true, true);
    // With another key neither the main file nor a backup turns into JSON, so the sections get
    // empty texts. The next line shows that such a load leaves the files usable for the right key.
    for (auto& v : LoadFresh("someone-elses-phone")) EXPECT_EQ(v, "");
    for (auto& v : LoadFresh("test-device")) EXPECT_NE(v, "");
}

// Writes a file by hand with one known and one unknown key. A known key that is absent, as in a
// save from before a section existed, gives that section an empty text.
TEST_F(SaveService, UnknownKeysIgnoredMissingSectionsGetEmpty) {
    LoadGameDictionary dict;
    dict.Set("junk", "{\"x\":1}");
    dict.Set("ads", "{\"a\":1}");
    std::string text = SaveGameManager::Serialize(dict);
    mgr_->SimpleEncrypt(text);
    ASSERT_TRUE(eng::file::Write(Main(), text).ok);
    auto loaded = LoadFresh();
    EXPECT_EQ(loaded[0], "{\"a\":1}");
    for (int i = 1; i < 6; ++i) EXPECT_EQ(loaded[i], "");
}

TEST(SaveFormat, TolerantReading) {
    struct Case {
        const char* text;
        bool parses;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // A key without a value gets "". The key 7 is dropped together with its "x", so "c" still
    // finds its own "y". A missing or mistyped list gives an empty dictionary, while a root that
    // is no object is refused. Parse is more lenient than the load, which treats lists of
    // different lengths as damage and prefers a whole backup.
    const Case cases[] = {
        {R"({"_keys":["a","b"],"_values":["1","2"]})", true, {{"a", "1"}, {"b", "2"}}},
        {R"({"other":5,"_values":["1"],"_keys":["a"]})", true, {{"a", "1"}}},
        {R"({"_keys":["a","b"],"_values":["1"]})", true, {{"a", "1"}, {"b", ""}}},
        {R"({"_keys":["a",7,"c"],"_values":[null,"x","y"]})", true, {{"a", ""}, {"c", "y"}}},
        {R"({"_keys":["a"]})", true, {}},
        {R"({"_keys":"a","_values":["1"]})", true, {}},
        {R"({})", true, {}},
        {R"([1,2])", false, {}},
        {R"("text")", false, {}},
        {R"({"_keys":["a"],"_values":["1"])", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        auto d = SaveGameManager::Parse(c.text);
        ASSERT_EQ(d.has_value(), c.parses) << c.text;
        if (!d) continue;
        // The size check catches entries that should have been dropped; the loop below would not
        // notice extra ones.
        EXPECT_EQ(d->size(), c.entries.size()) << c.text;
        for (auto& [k, v] : c.entries) {
            ASSERT_NE(d->Find(k), nullptr) << c.text << " " << k;
            EXPECT_EQ(*d->Find(k), v) << c.text;
        }
    }
    // Nesting deep enough to overflow a recursive parser is refused, not crashed on.
    std::string deep(100000, '[');
    EXPECT_FALSE(SaveGameManager::Parse(deep).has_value());
}

TEST_F(SaveService, WriteInterruptedBeforeRenameKeepsOldFile) {
    MarkAll();
    mgr_->Save(true, false, false);
    std::string old = Raw(Main());
    // The temp file is fully written, then the run "dies" before the rename.
    eng::file::SetFaultHook([](eng::file::Op op, const std::string& path) {
        // Returning true makes the step fail. The test on ".tmp" leaves the rename that moves main
        // to backup working, which matters in the second half of this test.
        return op == eng::file::Op::Rename && path.find(".tmp") != std::string::npos;
    });
    sections_[5].record = {{"new", true}};
    sections_[5].changed = true;
    mgr_->Save(true, false, false);
    eng::file::SetFaultHook(nullptr);
    // The new content had gone to a temporary file, so the failed rename leaves the old main file
    // complete.
    EXPECT_EQ(Raw(Main()), old);
    // A temp file left by a real crash is ignored by the load.
    ASSERT_TRUE(eng::file::Write(Main() + ".tmp12345", "half").ok);
    EXPECT_EQ(LoadFresh()[5], R"({"n":5,"text":"v\"SaveGameData"})");

    // With rotation the old state is the backup and is what loads.
    eng::file::SetFaultHook([](eng::file::Op op, const std::string& path) {
        return op == eng::file::Op::Rename && path.find(".tmp") != std::string::npos;
    });
    sections_[5].changed = true;
    // The rotation succeeds first and the final rename then fails. That is the moment with no main
    // file at all, when the backup alone carries the save.
    mgr_->Save(true, false, true);
    eng::file::SetFaultHook(nullptr);
    EXPECT_FALSE(fs::exists(Main()));
    EXPECT_EQ(Raw(Backup()), old);
    EXPECT_EQ(LoadFresh()[5], R"({"n":5,"text":"v\"SaveGameData"})");
}

TEST_F(SaveService, FailedWriteRetriesAtTheNextSave) {
    // Fails each write while letting the other steps through.
    eng::file::SetFaultHook([](eng::file::Op op, const std::string&) { return op == eng::file::Op::Write; });
    sections_[2].changed = true;
    mgr_->Save(true, true, true);
    EXPECT_FALSE(fs::exists(Main()));
    EXPECT_TRUE(sections_[2].changed) << "the failed write keeps the change pending";
    EXPECT_FALSE(sections_[3].changed) << "sections without changes stay clean";
    eng::file::SetFaultHook(nullptr);
    // Nothing is marked again here; the flag kept from the failed save is what makes this one
    // write.
    mgr_->Save(true, true, true);
    EXPECT_TRUE(fs::exists(Main()));
    EXPECT_FALSE(sections_[2].changed);
    EXPECT_EQ(LoadFresh()[2], sections_[2].record.dump());
}

TEST_F(SaveService, DamagedMainIsNotRotatedOverTheGoodBackup) {
    MarkAll();
    mgr_->Save(true, true, true);
    mgr_->Save(true, true, true);
    // The save just above found nothing marked and wrote nothing. Marking again forces a real
    // second save, which creates the backup.
    MarkAll();
    mgr_->Save(true, true, true);  // main and backup both good
    std::string good = Raw(Backup());
    ASSERT_TRUE(eng::file::Write(Main(), "\x13\x37 damaged").ok);
    // The load is where the manager meets the damaged file, in the same order as in the game: load
    // first, save later.
    mgr_->Load(true, true);
    // The next save with backup must not push the damaged file into the backup slot.
    sections_[0].changed = true;
    mgr_->Save(true, true, true);
    // Had the damaged file been rotated, the last good state would be gone as soon as the new main
    // file failed.
    EXPECT_EQ(Raw(Backup()), good);
    EXPECT_NE(Raw(Main()), "\x13\x37 damaged");
}

// Applies four kinds of damage, 100 rounds each, with a fixed seed. No backup exists here, so a
// load gets by with the damaged file or gives defaults.
TEST_F(SaveService, RandomCorruptionNeverCrashes) {
    MarkAll();
    mgr_->Save(true, false, false);
    const std::string good = Raw(Main());
    std::mt19937 rng(1234);
    for (int round = 0; round < 400; ++round) {
        std::string bad = good;
        switch (round % 4) {
            case 0: bad.resize(rng() % (bad.size() + 1)); break;
            case 1:
                // Flips single bits. The loop condition draws a new random number at each check,
                // so the count varies up to 8 and leans to the low end.
                for (int k = 0; k < 1 + int(rng() % 8); ++k) bad[rng() % bad.size()] ^= char(1 << (rng() % 8));
                break;
            // Inserts 1 to 50 copies of one byte, which shifts the key position of what follows
            // and so garbles the rest of the file.
            case 2: bad.insert(rng() % bad.size(), std::string(1 + rng() % 50, char(rng()))); break;
            // Unscrambles first, so that a structural character lands in the plain JSON, and then
            // scrambles again. Damage to the scrambled bytes would seldom produce that.
            case 3: bad = Xor(bad, "test-device"); bad[rng() % bad.size()] = "[]{}\",:\\"[rng() % 8]; bad = Xor(bad, "test-device"); break;
        }
        ASSERT_TRUE(eng::file::Write(Main(), bad).ok);
        auto loaded = LoadFresh();
        ASSERT_EQ(loaded.size(), 6u);
    }
}

TEST_F(SaveService, RegisteringAgainKeepsPlaceAndDeleteAllUnregisters) {
    FakeSection replacement;
    replacement.record = {{"r", 1}};
    // The new section takes over the old place, second in the list, so the key order in the file
    // does not change.
    mgr_->RegisterMandatoryData("tournament", &replacement);
    ASSERT_EQ(mgr_->Mandatory().size(), 6u);
    EXPECT_EQ(mgr_->Mandatory().begin()[1].first, "tournament");
    EXPECT_EQ(mgr_->Mandatory().begin()[1].second, &replacement);
    MarkAll();
    mgr_->Save(true, true, true);
    mgr_->Save(true, true, true);
    // Deletes the file but keeps the registrations; DeleteAll below drops those as well.
    EXPECT_TRUE(mgr_->DeleteSave(SaveGameManager::MANDATORY_SAVE_NAME));
    EXPECT_FALSE(fs::exists(Main()));
    mgr_->DeleteAll();
    EXPECT_TRUE(mgr_->Mandatory().empty());
}

// Every kind of damage ends on the backup when it is whole, else on what can be read, else on
// the defaults; the recovery save never rotates the damaged file over the good backup.
TEST_F(SaveService, DamagedSavesEndOnTheBackupOrDefaults) {
    using Json = nlohmann::ordered_json;
    // After TwoGoodSaves the backup holds first and the main file holds second, so the text
    // received tells which file was used.
    const std::string first = R"({"n":5,"text":"first"})", second = R"({"n":5,"text":"second"})";
    // Edits the plain JSON and scrambles it again, so the file still decodes and the damage is
    // found in its structure or its values.
    auto editMain = [this](const std::function<void(Json&)>& edit) {
        Json j = Json::parse(Plain(Main()));
        edit(j);
        PutPlain(Main(), j.dump());
    };
    auto editSection = [&](size_t i, const std::string& text) {
        editMain([&](Json& j) { j["_values"][i] = text; });
    };
    // Rows that expect nothing beside the save leave movedAside at its empty default.
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string expect;           // what section 5 receives
        bool backupKept;              // the good backup survives the recovery save unchanged
        const char* movedAside = "";  // left beside the save by the recovery save
    };
    // The first rows are valid files with a bad part: "five" for a whole number and an empty
    // object are caught by the section's ReadError, the list faults by the manager. The directory
    // row puts a folder where the file belongs; it has to be moved out of the way, with its
    // content, before a save can take that name.
    const Case cases[] = {
        {"damaged value in a section", [&] { editSection(5, R"({"n":"five","text":"second"})"); }, first,
         true},
        {"empty section object", [&] { editSection(2, "{}"); }, first, true},
        {"section text not JSON", [&] { editSection(0, "{\"n\":"); }, first, true},
        {"no _values list", [&] { editMain([](Json& j) { j.erase("_values"); }); }, first, true},
        {"lists differ in length",
         [&] { editMain([](Json& j) { j["_values"].erase(j["_values"].size() - 1); }); }, first, true},
        {"a value that is no text", [&] { editMain([](Json& j) { j["_values"][3] = 7; }); }, first, true},
        {"a repeated key", [&] { editMain([](Json& j) { j["_keys"][1] = "ads"; }); }, first, true},
        {"truncated file", [&] { PutPlain(Main(), Plain(Main()).substr(0, 40)); }, first, true},
        {"garbage bytes", [&] { ASSERT_TRUE(eng::file::Write(Main(), "\x13\x37 damaged").ok); }, first, true},
        {"missing main file", [&] { fs::remove(Main()); }, first, true},
        {"a directory in its place",
         [&] { fs::remove(Main()), fs::create_directories(fs::path(Main()) / "x"); }, first, true,
         ".unreadable/x"},
        {"damaged main, garbage backup",
         [&] {
             // With no whole file to fall back on, the damaged main file is still better than
             // nothing, so section 5 receives its text as it stands.
             editSection(5, R"({"n":"five","text":"second"})");
             ASSERT_TRUE(eng::file::Write(Backup(), "junk").ok);
         },
         R"({"n":"five","text":"second"})", false},
        {"damaged main, no backup",
         [&] {
             // The damage is in section 2, so section 5 still gets its newest text.
             editSection(2, "{}");
             fs::remove(Backup());
         },
         second, false},
        {"neither file readable",
         [&] {
             // Neither file decodes, so section 5 is left with an empty text.
             ASSERT_TRUE(eng::file::Write(Main(), "junk").ok);
             ASSERT_TRUE(eng::file::Write(Backup(), "junk").ok);
         },
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder for each row, because some rows leave a directory or a moved
        // file behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        TwoGoodSaves();
        const std::string goodBackup = Raw(Backup());
        c.damage();
        // Taken after the damage: in rows without a good backup the recovery save must leave the
        // slot as it finds it, be that junk or empty.
        const std::string backupBefore = fs::exists(Backup()) ? Raw(Backup()) : "";
        EXPECT_EQ(LoadFresh()[5], c.expect);

        // The game's load, then its next save with backup.
        mgr_->Load(true, true);
        sections_[5].record = {{"n", 5}, {"text", "third"}};
        MarkAll();
        // This save meets a damaged or missing main file. It must write a whole one without
        // rotating the bad one.
        mgr_->Save(true, true, true);
        if (c.backupKept) {
            EXPECT_EQ(Raw(Backup()), goodBackup);
        } else {
            EXPECT_EQ(fs::exists(Backup()) ? Raw(Backup()) : "", backupBefore);
        }
        EXPECT_EQ(LoadFresh()[5], R"({"n":5,"text":"third"})") << "the recovery save is whole";
        if (*c.movedAside) {
            EXPECT_TRUE(fs::exists(Main() + c.movedAside)) << "moved aside, not deleted";
        }
    }
}

// A kill between any two steps of a save (the hook ends the process there) leaves the state
// before the save or the one after it, never no readable save; the next save cleans up the
// temporary file the killed run left.
TEST_F(SaveService, KillAtAnyStepLeavesAReadableSave) {
    const std::string first = R"({"n":5,"text":"first"})", second = R"({"n":5,"text":"second"})",
                      next = R"({"n":5,"text":"next"})";
    struct Start {
        const char* name;
        std::function<void()> make;
        std::string before;  // what loads before the save
    };
    // The starts cover the states a former run can leave. Where the main file is usable the load
    // gives second, otherwise first from the backup.
    const Start starts[] = {
        {"main and backup", [&] { TwoGoodSaves(); }, second},
        {"main only", [&] { TwoGoodSaves(), fs::remove(Backup()); }, second},
        {"backup only", [&] { TwoGoodSaves(), fs::remove(Main()); }, first},
        {"damaged main and a backup", [&] { TwoGoodSaves(), (void)eng::file::Write(Main(), "junk"); }, first},
        {"a directory for main", [&] { TwoGoodSaves(), fs::remove(Main()), fs::create_directory(Main()); },
         first},
    };
    for (const Start& start : starts) {
        for (bool withBackup : {true, false}) {
            // There is no upper limit, as the number of steps depends on the start and on the
            // rotation. The loop ends with the first round in which the save outruns the kill
            // point.
            for (int killAt = 0;; ++killAt) {
                SCOPED_TRACE(std::string(start.name) + (withBackup ? ", with backup" : ", without backup") +
                             ", kill before step " + std::to_string(killAt));
                fs::remove_all(dir_);
                fs::create_directories(dir_);
                start.make();
                // Confirms the starting state, so a failure below can be blamed on the interrupted
                // save.
                ASSERT_EQ(LoadFresh()[5], start.before);
                // The parent loads before the fork, so the child inherits a manager that already
                // knows the state of the files.
                mgr_->Load(true, true);
                sections_[5].record = {{"n", 5}, {"text", "next"}};
                sections_[5].changed = true;

                // The child dies for real, in its own process, while its files stay for the parent
                // to inspect. The hook is set in the child alone, so the parent's file steps run
                // normally.
                pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    int steps = 0;
                    eng::file::SetFaultHook([&steps, killAt](eng::file::Op op, const std::string&) {
                        // Reads change nothing on disk and are not counted. With killAt 0 the
                        // child ends before the first change, with 1 after one step, and so on.
                        // _exit skips destructors and exit handlers, so no cleanup can tidy up as
                        // it would after a normal end.
                        if (op != eng::file::Op::Read && steps++ == killAt) ::_exit(0);
                        return false;
                    });
                    mgr_->Save(true, false, withBackup);
                    ::_exit(3);  // the save ran to its end before the kill point
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status));
                // Exit code 3 means the save completed; a killed child returns 0.
                const bool finished = WEXITSTATUS(status) == 3;

                const std::string loaded = LoadFresh()[5];
                // Either state is fine for a killed save. An empty text would mean that both files
                // were lost.
                EXPECT_TRUE(loaded == start.before || loaded == next) << loaded;
                if (finished) {
                    // A save that ran to its end must have taken effect, so here the old state is
                    // no longer accepted.
                    EXPECT_EQ(loaded, next);
                }

                // The next save of a new run completes and removes the killed run's temp file.
                mgr_->Load(true, true);
                MarkAll();
                // Runs in the parent without a hook. The pending change was cleared just in the
                // child's copy, if at all, and MarkAll makes sure there is something to write.
                mgr_->Save(true, false, withBackup);
                // The message is built when the check fails, so front() is not called on an empty
                // list.
                EXPECT_TRUE(Temps().empty()) << Temps().front();
                if (finished) break;
            }
        }
    }
}
