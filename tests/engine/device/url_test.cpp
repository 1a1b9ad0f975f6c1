// Which links may be opened, that a refused one never reaches the opener, and the encoding that
// keeps awkward text inside one link parameter.
#include "engine/device/Url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Url, OnlyWebAndMailAddressesWithoutBlanksAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://velmorin.games/privacy", true},
        {"http://velmorin.games", true},
        {"HTTPS://velmorin.games/terms", true},
        {"mailto:support@velmorin.games?subject=a%20b", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://velmorin.games", false},
        {"-u https://velmorin.games", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"https://velmorin.games/a b", false},
        {"https://velmorin.games/\n--help", false},
        {"https://velmorin.games/\x7f", false},
        {"", false},
    };
    std::vector<std::string> opened;
    // Stands in for the real opener and reports success, so a false result from OpenURL can come
    // only from the address check.
    eng::device::SetUrlHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each case, so the size shows whether this one address reached the handler.
        opened.clear();
        EXPECT_EQ(eng::device::IsOpenableUrl(c.url), c.ok);
        EXPECT_EQ(eng::device::OpenURL(c.url), c.ok);
        EXPECT_EQ(opened.size(), c.ok ? 1u : 0u);
    }
    // The handler captures the local vector by reference and must not outlive it.
    eng::device::SetUrlHandler(nullptr);
}

TEST(Url, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(eng::device::PercentEncode("Az09-._~"), "Az09-._~");
    // The percent sign is encoded too, so decoding restores the text exactly.
    EXPECT_EQ(eng::device::PercentEncode("a b&c=d#e?f+g%h/i"), "a%20b%26c%3Dd%23e%3Ff%2Bg%25h%2Fi");
    EXPECT_EQ(eng::device::PercentEncode("\r\n"), "%0D%0A");
    EXPECT_EQ(eng::device::PercentEncode("\xC3\xA9"), "%C3%A9");  // é, byte by byte
}
