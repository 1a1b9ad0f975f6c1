// The command line: every good line parses to what it says, every bad one is refused with a
// message naming the option at fault, and --help lists every option.
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/startup/CommandLine.h"

namespace {

// Runs a table of command lines through the parser and checks either the options it fills in or
// the message it gives. Split turns a row's text into words, ParseLine hands them over in argv
// form, and the loop in the test judges the outcome by whether the row names an error. The usage
// text is then searched for every option. Split puts a program name first, as in a real argv, and
// turns '' into an empty word, which splitting on spaces could not produce.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out{"korvane"};
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w == "''" ? "" : w);
    return out;
}

bool ParseLine(const std::string& line, eng::AppOptions& o, std::string& error) {
    auto words = Split(line);
    std::vector<const char*> argv;
    // Taken by reference because argv keeps pointers into these strings: a copy would die at the
    // end of each pass and leave them dangling. No null pointer closes the list, so its length
    // comes from argc alone.
    for (auto& w : words) argv.push_back(w.c_str());
    return command_line::Parse(static_cast<int>(argv.size()), argv.data(), o, error);
}

}  // namespace

TEST(CommandLine, GoodAndBadLines) {
    struct Case {
        const char* line;
        const char* error;  // nullptr: parses; else a part of the message
        // Called only when the line parsed. Rows that expect an error leave it out.
        std::function<void(const eng::AppOptions&)> check = nullptr;
    };
    using O = const eng::AppOptions&;
    // Many rows sit on a limit. The seed takes 18446744073709551615, the largest 64-bit value, and
    // refuses one more. Frames take 2147483647 but refuse 4294967296, which would turn into 0 if
    // cut to 32 bits. In a fighter pair -1 passes and -2 does not, and mode names are
    // case-sensitive. Other rows give a valid option without the one it depends on, or two that
    // exclude each other.
    const Case cases[] = {
        {"", nullptr, [](O o) { EXPECT_TRUE(!o.headless && o.frames == -1 && !o.seed && o.extra.empty()); }},
        {"--headless --frames 100 --seed 18446744073709551615 --size 1920x1080 --software", nullptr,
         [](O o) {
             EXPECT_TRUE(o.headless && o.software);
             EXPECT_EQ(o.frames, 100);
             EXPECT_EQ(*o.seed, 18446744073709551615ull);
             EXPECT_EQ(o.width, 1920);
             EXPECT_EQ(o.height, 1080);
         }},
        {"--frames 2147483647 --screenshot shot.png --data-dir saves", nullptr,
         [](O o) {
             EXPECT_EQ(o.frames, 2147483647);
             EXPECT_EQ(o.screenshot, "shot.png");
             EXPECT_EQ(o.dataDir, "saves");
         }},
        {"--help", nullptr, [](O o) { EXPECT_TRUE(o.help); }},
        {"--battle --p1 0,2 --p2 -1,5 --stage 3 --mode TRAINING --auto --rounds 4", nullptr,
         [](O o) {
             // Game options come back as the text that was typed, so the parser checks their form
             // but whoever reads them still has to convert them.
             EXPECT_EQ(o.Get("rounds"), "4");
             EXPECT_EQ(o.Get("p1"), "0,2");
             EXPECT_EQ(o.Get("p2"), "-1,5");
             EXPECT_EQ(o.Get("stage"), "3");
             EXPECT_EQ(o.Get("mode"), "TRAINING");
             // A switch without a value, so its presence is what counts.
             EXPECT_TRUE(o.Has("auto"));
         }},
        {"--view-fighter 4 --stage 1", nullptr, [](O o) { EXPECT_EQ(o.Get("view-fighter"), "4"); }},
        {"--from_type 3 --scene Demo", nullptr,
         [](O o) {
             EXPECT_EQ(o.Get("from_type"), "3");
             EXPECT_EQ(o.Get("scene"), "Demo");
         }},
        {"--frame 100", "unknown option '--frame'"},
        {"-h", "unknown option '-h'"},
        {"headless", "unexpected argument 'headless'"},
        {"--frames 4294967296", "--frames needs a whole number"},
        {"--frames 0", "--frames needs a whole number"},
        {"--frames 12x", "--frames needs a whole number"},
        {"--frames", "--frames needs a value"},
        {"--screenshot --headless", "--screenshot needs a value"},
        {"--data-dir ''", "--data-dir needs a non-empty DIR"},
        {"--seed -1", "--seed needs a whole number"},
        {"--seed 18446744073709551616", "--seed needs a whole number"},
        {"--size 100x", "--size needs WxH"},
        {"--size 63x100", "--size needs WxH"},
        {"--battle --p1 a,b", "--p1 needs two whole numbers"},
        {"--battle --p1 1", "--p1 needs two whole numbers"},
        {"--battle --p1 1,2,3", "--p1 needs two whole numbers"},
        {"--battle --p2 -2,1", "--p2 needs two whole numbers"},
        {"--battle --stage -1", "--stage needs a whole number"},
        {"--battle --mode versus", "--mode needs one of VERSUS"},
        {"--p1 0,2", "--p1 belongs with --battle"},
        {"--auto", "--auto belongs with --battle"},
        {"--rounds 2", "--rounds belongs with --battle"},
        {"--battle --rounds 0", "--rounds needs a whole number"},
        {"--stage 2", "--stage belongs with --battle or --view-fighter"},
        {"--view-fighter x", "--view-fighter needs a whole number"},
        {"--from_type 4", "--from_type needs a whole number from 0 to 3"},
        {"--scene ''", "--scene needs a non-empty NAME"},
        {"--battle --view-fighter 1", "give one"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so nothing set by an earlier line can satisfy a later check.
        eng::AppOptions o;
        std::string error;
        const bool ok = ParseLine(c.line, o, error);
        if (!c.error) {
            EXPECT_TRUE(ok) << c.line << ": " << error;
            // A failed parse skips the check, which may dereference the optional seed.
            if (ok && c.check) c.check(o);
        } else {
            EXPECT_FALSE(ok) << c.line;
            // Only part of the message has to match, so wording around it can change. The
            // expectations do not stop the test, so one run reports every failing row.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        }
    }

    const std::string usage = command_line::Usage();
    // These names are listed by hand, so a new general option has to be added here. The trailing
    // space keeps a longer option with the same beginning from counting as a match.
    for (const char* name :
         {"headless", "frames", "screenshot", "data-dir", "seed", "size", "software", "help"})
        EXPECT_NE(usage.find(std::string("--") + name + " "), std::string::npos) << name;
    // Game options come from the parser's own table, so a new entry there is covered without
    // touching this test.
    for (const auto& spec : command_line::GameOptions())
        EXPECT_NE(usage.find("--" + spec.name + " "), std::string::npos) << spec.name;
}
