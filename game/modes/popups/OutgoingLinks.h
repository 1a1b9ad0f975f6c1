// The addresses the settings and rate popups open: the store page prefix (the application id
// follows it), the support mail, the maker's social page, the privacy and terms pages. They are
// content ("Settings/Links"), checked when read: web pages must be https, the mail a plain
// address. Also builds the feedback mail's link, its subject and body percent-encoded so a
// device text with &, #, blanks or line breaks stays inside the body.
#pragma once
#include <string>

struct OutgoingLinks {
    static constexpr const char* SETTINGS_PATH = "Settings/Links";
    static constexpr const char* kFeedbackSubject = "[FB] Feedback User";

    std::string storePage;
    std::string supportMail;
    std::string socialPage;
    std::string privacyPage;
    std::string termsPage;

    // Read once; a missing or faulty file logs its error and leaves every address empty (an
    // empty address opens nothing).
    static const OutgoingLinks& Get();
    static bool Load(OutgoingLinks& out, std::string& error);

    // The mail text as the player sees it: version, a blank area to write in, device and id.
    static std::string FeedbackBody(const std::string& version, const std::string& model,
                                    const std::string& shortId);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body encoded;
    // line breaks become %0D%0A as mail links want them.
    static std::string MailLink(const std::string& address, const std::string& subject,
                                const std::string& body);

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("storePage", storePage);
        ar("supportMail", supportMail);
        ar("socialPage", socialPage);
        ar("privacyPage", privacyPage);
        ar("termsPage", termsPage);
    }
};
