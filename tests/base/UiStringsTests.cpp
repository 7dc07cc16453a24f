/*
 * Checks that the shared interface texts keep every character, blanks, tabs, line breaks and
 * quotes included, that they join with caller text into whole sentences, and that the settings
 * keys spell the names the settings file is read back by. Each text is compared as a std::string,
 * so a single changed or lost blank fails its case.
 */
#include <gtest/gtest.h>

#include "base/UiStrings.h"

#include <string>
#include <vector>

namespace
{
    // Pairs a constant with the text it must hold; name only labels the case in the failure trace.
    struct TextCase
    {
        const char* name;
        const juce::String& actual;
        std::string expected;
    };

    // Compares as UTF-8 std::string, so each expected text can be written as a plain literal.
    std::string utf8 (const juce::String& s)    { return s.toStdString(); }
}

// Texts that callers join with other text keep their leading and trailing
// blanks, tabs, line breaks and quotation marks exactly.
TEST (UiStringsTest, PiecesKeepTheirExactBlanksBreaksAndQuotes)
{
    const std::vector<TextCase> cases {
        { "sendingHandshake",      UiStrings::sendingHandshake,      "Sending Handshake to: " },
        { "logFinished",           UiStrings::logFinished,           "Log finished " },
        { "checkingForNew",        UiStrings::checkingForNew,        "Checking for new " },
        { "versionWithBackground", UiStrings::versionWithBackground, " version with background: " },
        { "upToDate",              UiStrings::upToDate,              " is up to date" },
        { "currentVersion",        UiStrings::currentVersion,        "\tCurrent Version:   " },
        { "latestVersion",         UiStrings::latestVersion,         "\n\tLatest Version:      " },
        { "noAutoRestart",         UiStrings::noAutoRestart,
          "Your device should have Auto-restarted! \nIf the device doesn't automatically reconnect, "
          "please power your device off and on manually." },
        { "autoUpdateWarning",     UiStrings::autoUpdateWarning,
          "Pellmarch auto-update feature might not work if Pellmarch is running from \"Program Files\", "
          "please move Pellmarch to another location (i.e. C:/Tarnowick/)" },
        { "overwriteFailure",      UiStrings::overwriteFailure,
          "Could not overwrite the existing folder!\n\"This may happen if you are trying to download into a "
          "directory that requires administrator privileges to modify.\nPlease select a folder that is "
          "writable by the current user." },
        { "aPatchNamed",           UiStrings::aPatchNamed,           "A patch named \n\"" },
        { "communityCommsError",   UiStrings::communityCommsError,
          "An error has occurred whilst communicating with the Tarnowick Online Community.\r\n\r\n"
          "Please check your internet connection and try again." },
    };

    for (const auto& c : cases)
    {
        // Names the failing constant, since every case runs the same two expectations.
        SCOPED_TRACE (c.name);
        EXPECT_EQ (utf8 (c.actual), c.expected);
        // This compares juce::String's character count with the byte count of the UTF-8 literal.
        // The two agree only while every expected text is ASCII: "Log finished " is 13 of each.
        EXPECT_EQ (c.actual.length(), (int) c.expected.size());
    }
}

// Joining pieces gives exactly one blank where the constant supplies it.
TEST (UiStringsTest, JoinedTextsComeOutWhole)
{
    EXPECT_EQ (utf8 (UiStrings::sendingHandshake + "QX Series"), "Sending Handshake to: QX Series");
    // checkingForNew ends in a blank and versionWithBackground starts with one, so each joint gets
    // exactly one.
    EXPECT_EQ (utf8 (UiStrings::checkingForNew + "Pellmarch" + UiStrings::versionWithBackground + UiStrings::t),
               "Checking for new Pellmarch version with background: TRUE");
    // n and versionAvailable are not in the exact-text table; only this join pins them, as "New "
    // and " version available".
    EXPECT_EQ (utf8 (UiStrings::n + "Pellmarch" + UiStrings::versionAvailable + "\n"
                     + UiStrings::currentVersion + "1.2.0" + UiStrings::latestVersion + "1.3.0"),
               "New Pellmarch version available\n\tCurrent Version:   1.2.0\n\tLatest Version:      1.3.0");
    // aPatchNamed ends in a line break and an opening quote; existsInLocation begins with the line
    // break after the name.
    EXPECT_EQ (utf8 (UiStrings::aPatchNamed + "Lead" + UiStrings::existsInLocation),
               "A patch named \n\"Lead\n already exists in the same location!");
    EXPECT_EQ (utf8 (UiStrings::thisSlotCanOnlyStore + UiStrings::crunchVoice + UiStrings::incorrectVoiceSlot),
               "This slot can only store patches \nfor Crunch voice!");
}

// The settings file is read back by these names; a changed text loses the
// user's stored value.
TEST (UiStringsTest, SettingsKeysHaveTheirStoredNamesInOrder)
{
    // Compared index by index with the names below, so a key added here must take the same place
    // in both lists.
    const std::vector<juce::Identifier> keys {
        SettingsKeys::lastWindowPosition, SettingsKeys::justUpdated,       SettingsKeys::FWjustUpdated,
        SettingsKeys::patchCreator,       SettingsKeys::showRandomButtons, SettingsKeys::showTapButtons,
        SettingsKeys::showPatchesPanel,   SettingsKeys::showKnobsValues,   SettingsKeys::localPatchesState,
        SettingsKeys::exportPatchesState, SettingsKeys::exportOnFWUpgrade, SettingsKeys::createLogs,
        SettingsKeys::language,
    };
    const std::vector<std::string> expected {
        "lastWindowPosition", "justUpdated",       "FWjustUpdated",
        "patchCreator",       "showRandomButtons", "showTapButtons",
        "showPatchesPanel",   "showKnobsValues",   "localPatchesState",
        "exportPatchesState", "exportOnFWUpgrade", "createLogs",
        "language",
    };

    // Stops before the loop would index past the shorter list.
    ASSERT_EQ (keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ (keys[i].toString().toStdString(), expected[i]) << "key " << i;
}
