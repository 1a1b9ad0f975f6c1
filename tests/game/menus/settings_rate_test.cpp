// The settings popup (switches saved, links opened, the feedback mail encoded) and the rate
// prompt (asked again until the player agrees).
#include <map>

#include "SideScreensFixture.h"
#include "battle_screens/WinPopup.h"
#include "engine/device/Device.h"
#include "modes/popups/OutgoingLinks.h"
#include "modes/popups/RatePopup.h"
#include "modes/popups/SettingPopup.h"

namespace {
// Clicks through the settings and rate popups and checks what they save in GameData and which
// links they open, as collected in `opened`. Feedback links are taken apart again by Parse, which
// splits the query first and decodes the values afterwards, so a separator that was left unencoded
// shows up as an extra parameter. Decode turns a percent sign and two hex digits into one byte and
// copies other characters, a plus sign included. Crlf gives the expected body the line breaks that
// the link carries.
std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
// The mail link's address and its decoded parameters; a parameter whose text broke out of its
// place shows up as an extra or a missing one.
struct Mail {
    std::string address;
    // Keyed by name, so a repeated parameter overwrites the earlier one.
    std::map<std::string, std::string> params;
    // Counts the parts as they occur, so a second subject smuggled in by a device text gives 3
    // even though the map still holds two names.
    size_t count = 0;
};
// Expects a link that starts with the mailto scheme: the prefix is cut off by length, without a
// check.
Mail Parse(const std::string& link) {
    Mail m;
    std::string rest = link.substr(std::string("mailto:").size());
    size_t q = rest.find('?');
    m.address = rest.substr(0, q);
    std::string query = q == std::string::npos ? "" : rest.substr(q + 1);
    size_t start = 0;
    // The <= lets an empty last part count too: "a=1&" gives two parts, and a link without a query
    // gives one with an empty name.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        std::string part = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = part.find('=');
        // Cut at the first equals sign, so later ones stay in the value. The name is stored
        // undecoded.
        m.params[part.substr(0, eq)] = eq == std::string::npos ? "" : Decode(part.substr(eq + 1));
        ++m.count;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return m;
}
// Puts a CR before every line feed, even one that already has it: CR LF turns into CR CR LF, which
// a caller with such input must reduce.
std::string Crlf(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}
}  // namespace

// Builds a link for each device text, parses it back and expects exactly the subject and the body
// that went in.
TEST_F(SideScreensTest, FeedbackMailKeepsAwkwardDeviceTextsInsideItsBody) {
    // The texts hold characters with a meaning inside a link (& # % ? =), repeated spaces, both
    // kinds of line break, bytes beyond ASCII and nothing at all.
    const char* models[] = {
        "Phone & Tablet",  "Model #7", "Two  spaced words", "line\nbreak\r\nand more", "100% sure?subject=x",
        "caf\xC3\xA9 pad", ""};
    for (const char* model : models) {
        SCOPED_TRACE(model);
        std::string body = OutgoingLinks::FeedbackBody("1.2.3", model, "abcdef");
        std::string link =
            OutgoingLinks::MailLink("support@velmorin.games", OutgoingLinks::kFeedbackSubject, body);
        EXPECT_TRUE(eng::device::IsOpenableUrl(link));
        // A bare # would start a fragment and cut the body off there.
        EXPECT_EQ(link.find('#'), std::string::npos);
        Mail m = Parse(link);
        EXPECT_EQ(m.address, "support@velmorin.games");
        EXPECT_EQ(m.count, 2u);
        EXPECT_EQ(m.params["subject"], "[FB] Feedback User");
        // For the model with both line breaks, Crlf yields one CR LF and one CR CR LF; the loop
        // below takes the surplus CR from the second.
        std::string crlfBody = Crlf(body);
        // A CR LF the device text carried stays one line break.
        for (size_t p; (p = crlfBody.find("\r\r\n")) != std::string::npos;) crlfBody.erase(p, 1);
        EXPECT_EQ(m.params["body"], crlfBody);
    }
    std::string body = OutgoingLinks::FeedbackBody("1.2.3", "Desk", "abcdef");
    // The lengths 24 and 11 are those of the two literals, so they change together with the texts.
    EXPECT_EQ(body.substr(0, 24), "Feedback Version 1.2.3..");
    EXPECT_EQ(body.substr(body.size() - 11), "\nId: abcdef");
}

// Each switch is a pair of buttons of which one is shown: index 0 while the setting is on, index 1
// while it is off. Clicking the shown one flips the setting and swaps the pair.
TEST_F(SideScreensTest, SettingsSwitchesAreSavedAndShowTheirState) {
    GameData* game = GameData::I();
    game->SetSoundStatus(true);
    game->SetVibrationStatus(false);
    game->SetMusicStatus(true);
    auto* settings = Open<SettingPopup>(GlobalInfo::UIPopupSetting);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->SoundButton.size(), 2u);
    ASSERT_EQ(settings->VibrationButton.size(), 2u);
    auto shownPair = [](const std::vector<eng::Ref<eng::ui::Button>>& pair) {
        return std::pair{Shown(pair[0].get()), Shown(pair[1].get())};
    };
    EXPECT_EQ(shownPair(settings->SoundButton), std::pair(true, false));
    EXPECT_EQ(shownPair(settings->VibrationButton), std::pair(false, true));

    // Cleared first, so that the click alone can account for the flag being set.
    game->SetDataChanged(false);
    ASSERT_TRUE(Click(settings->SoundButton[0].get()));
    EXPECT_FALSE(game->GetSoundStatus());
    EXPECT_TRUE(game->DataChanged());
    EXPECT_EQ(shownPair(settings->SoundButton), std::pair(false, true));
    ASSERT_TRUE(Click(settings->VibrationButton[1].get()));
    EXPECT_TRUE(game->GetVibrationStatus());
    EXPECT_EQ(shownPair(settings->VibrationButton), std::pair(true, false));
    EXPECT_TRUE(game->GetMusicStatus());  // music keeps its own setting

    // Saved with the progress and shown again on the next opening.
    GameData::I()->SetData(game->GetData().dump());
    HoldBack();
    EXPECT_FALSE(Shown(settings));
    // Opened anew and the pointer taken again, so the pairs show what the popup reads on opening.
    settings = Open<SettingPopup>(GlobalInfo::UIPopupSetting);
    EXPECT_EQ(shownPair(settings->SoundButton), std::pair(false, true));
    EXPECT_EQ(shownPair(settings->VibrationButton), std::pair(true, false));
    ASSERT_TRUE(Click(settings->SoundButton[1].get()));
    EXPECT_TRUE(game->GetSoundStatus());
}

// Clicks the link buttons one by one and compares what was opened with the configured pages, then
// parses the feedback mail.
TEST_F(SideScreensTest, SettingsLinksOpenTheirPagesAndTheFeedbackMail) {
    auto* settings = Open<SettingPopup>(GlobalInfo::UIPopupSetting);
    ASSERT_NE(settings, nullptr);
    const OutgoingLinks& links = OutgoingLinks::Get();
    ASSERT_FALSE(links.socialPage.empty());
    for (auto [button, page] : {std::pair{settings->FanpageButton.get(), links.socialPage},
                                std::pair{settings->PrivatePolicyButton.get(), links.privacyPage},
                                std::pair{settings->TermButton.get(), links.termsPage}}) {
        // Emptied before each click, so the comparison proves that this button opened one page and
        // no other.
        opened.clear();
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(opened, std::vector<std::string>{page});
    }
    opened.clear();
    ASSERT_TRUE(Click(settings->FeedbackButton.get()));
    ASSERT_EQ(opened.size(), 1u);
    Mail m = Parse(opened[0]);
    EXPECT_EQ(m.address, links.supportMail);
    // The expected body is built from the running device's own version and model, so the test does
    // not depend on the machine.
    EXPECT_EQ(m.params["body"], Crlf(OutgoingLinks::FeedbackBody(eng::device::AppVersion(),
                                                                 eng::device::DeviceModel(), "test-d")));
    EXPECT_TRUE(Shown(settings));  // the links leave the popup open
}

// Answers the prompt three times, by No, by the back key and by Yes; only the last may set the
// rate status.
TEST_F(SideScreensTest, RatePromptComesBackUntilThePlayerAgrees) {
    GameData* game = GameData::I();
    game->SetRateStatus(false);
    auto* rate = Open<RatePopup>(GlobalInfo::UIPopupRate);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->UILayer(), eUILayer::Popup);
    ASSERT_TRUE(Click(rate->ButtonNo.get()));
    EXPECT_FALSE(Shown(rate));
    EXPECT_FALSE(game->RateStatus());
    EXPECT_TRUE(opened.empty());

    rate = Open<RatePopup>(GlobalInfo::UIPopupRate);
    HoldBack();  // the back key is No
    EXPECT_FALSE(Shown(rate));
    EXPECT_FALSE(game->RateStatus());

    rate = Open<RatePopup>(GlobalInfo::UIPopupRate);
    ASSERT_TRUE(Click(rate->ButtonYes.get()));
    EXPECT_FALSE(Shown(rate));
    EXPECT_TRUE(game->RateStatus());
    // `opened` is not cleared in this test, so a single entry also proves that the two refusals
    // opened nothing.
    EXPECT_EQ(opened,
              std::vector<std::string>{OutgoingLinks::Get().storePage + eng::device::AppIdentifier()});
}
