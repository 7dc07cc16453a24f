/*
 * Tests the FeedbackIssue pieces used to file a user's report with an issue tracker. deviceInfo
 * formats the version, OS and device lines, and issueTitle and issueBody wrap the user's text.
 * requestBody puts the title and body into one JSON object. readiness judges the address and token
 * before sending, and outcomeOf maps the HTTP answer to filed, refused or no answer.
 */
#include "support/model/FeedbackIssue.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace feedbackIssueTests
{

using namespace FeedbackIssue;

TEST (FeedbackIssue, WithoutADeviceTheVersionLineRunsStraightIntoTheDescription)
{
    const auto info = deviceInfo ("1.1.4", "Linux", "Not connected", {});
    // An empty device version still leaves "Device Version: " with its trailing space and no
    // newline.
    EXPECT_EQ (info, "Pellmarch: v1.1.4\nOS: Linux\nDevice Model: Not connected\nDevice Version: ");
    // The body is the info, a newline, then "Description:" with no space before the user's text.
    EXPECT_EQ (issueBody (info, "It hums"),
               "Pellmarch: v1.1.4\nOS: Linux\nDevice Model: Not connected\nDevice Version: \nDescription:It hums");
    EXPECT_EQ (issueTitle ("1.1.4", "Noise"), "[Pellmarch v1.1.4] - Noise");
}

// Whatever the user types comes back unchanged from the JSON the tracker
// receives, and each awkward character is escaped as JSON requires.
TEST (FeedbackIssue, TheRequestBodyCarriesAnyTextIntactInTitleThenBodyOrder)
{
    // The framework's own reader does not join a surrogate pair again (the
    // tracker's does), so that case is checked by its escape only.
    struct Case { const char* name; juce::String text; const char* escaped; bool readBack = true; };
    const Case cases[] {
        { "double quote",   "say \"hi\"",                                 "say \\\"hi\\\"" },
        { "backslash",      "C:\\temp",                                   "C:\\\\temp" },
        { "two lines",      "a\nb",                                       "a\\nb" },
        { "tab",            "a\tb",                                       "a\\tb" },
        { "carriage return", "a\r\nb",                                    "a\\r\\nb" },
        { "e acute",        juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")), "caf\\u00e9" },
        { "delete",         juce::String::charToString ((juce::juce_wchar) 127), "\\u007f" },
        { "above U+FFFF",   juce::String::charToString ((juce::juce_wchar) 0x1F3B8), "\\ud83c\\udfb8", false },
        { "braces and quotes", "{\"title\":\"x\"}",                       "{\\\"title\\\":\\\"x\\\"}" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto title = issueTitle ("1.1.4", c.text);
        // A connected device, so every info line has a value.
        const auto body = issueBody (deviceInfo ("1.1.4", "Linux", "Valmsey", "1.2.3"), c.text);
        const auto json = requestBody (title, body);

        const auto parsed = juce::JSON::parse (json);
        ASSERT_TRUE (parsed.isObject()) << json;
        if (c.readBack)
        {
            EXPECT_EQ (parsed["title"].toString(), title);
            EXPECT_EQ (parsed["body"].toString(), body);
        }
        // The object opens with the title key, a colon and one space.
        EXPECT_TRUE (json.startsWith ("{\"title\": \"[Pellmarch v1.1.4] - ")) << json;
        EXPECT_LT (json.indexOf ("\"title\""), json.indexOf ("\"body\""));
        EXPECT_TRUE (json.contains (c.escaped)) << json;
        // Only printable ASCII goes on the wire.
        for (auto p = json.getCharPointer(); ! p.isEmpty(); ++p)
            EXPECT_TRUE (*p >= 32 && *p < 127) << (int) *p;
    }
}

TEST (FeedbackIssue, SendsOnlyWithAnAddressATokenAndAnAddressFitForTheToken)
{
    struct Case { const char* url; const char* token; Readiness expected; };
    const Case cases[] {
        { "https://api.example.org/repos/x/issues", "abc", Readiness::ready },
        { "http://127.0.0.1:8123/issues",           "abc", Readiness::ready },
        { "http://localhost:8123/issues",           "abc", Readiness::ready },
        { "",                                       "abc", Readiness::noAddress },
        { "   ",                                    "abc", Readiness::noAddress },
        { "https://api.example.org/issues",         "",    Readiness::noToken },
        { "https://api.example.org/issues",         "  ",  Readiness::noToken },
        { "http://api.example.org/issues",          "abc", Readiness::insecureAddress },
        { "http://127.0.0.1.example.org/issues",    "abc", Readiness::insecureAddress },
        { "ftp://api.example.org/issues",           "abc", Readiness::insecureAddress },
        { "api.example.org/issues",                 "abc", Readiness::insecureAddress },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readiness (c.url, c.token), c.expected) << c.url << " / '" << c.token << "'";
}

TEST (FeedbackIssue, OnlyA2xxAnswerFilesTheIssue)
{
    struct Case { bool answered; int status; Outcome expected; };
    // Statuses 200 to 299 inclusive file the issue. An answer with status 0 is refused, and no
    // answer is noAnswer whatever the status.
    const Case cases[] {
        { true, 201, Outcome::filed },   { true, 200, Outcome::filed },   { true, 299, Outcome::filed },
        { true, 199, Outcome::refused }, { true, 301, Outcome::refused }, { true, 400, Outcome::refused },
        { true, 401, Outcome::refused }, { true, 404, Outcome::refused }, { true, 500, Outcome::refused },
        { true, 0,   Outcome::refused }, { false, 0,  Outcome::noAnswer }, { false, 201, Outcome::noAnswer },
    };

    for (const auto& c : cases)
        EXPECT_EQ (outcomeOf (c.answered, c.status), c.expected) << c.answered << " " << c.status;
}
} // namespace feedbackIssueTests
