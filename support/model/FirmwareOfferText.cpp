/*
 * Assembles the user-facing firmware texts from translated fixed phrases, versions and the
 * record's release notes; each function returns a finished string and keeps no state.
 */
#include "support/model/FirmwareOfferText.h"
#include "base/ShownDate.h"
#include "base/UiStrings.h"

namespace
{
    juce::String versionLines (const VersionNumber& device, const VersionNumber& latest)
    {
        // The latest-version line carries four extra spaces after its label; upToDate passes the
        // device version as both versions.
        return TRANS (UiStrings::currentFWVersion) + device.toString() + "\n"
             + TRANS (UiStrings::latestFWVersion) + "    " + latest.toString();
    }
}

juce::String FirmwareOfferText::offer (const VersionNumber& deviceVersion, const FirmwareImageRecord& record)
{
    auto text = TRANS (UiStrings::newFWAvailable) + "\n\n" + versionLines (deviceVersion, record.getFirmwareVersion());

    // A record without release notes gives just the heading and the two version lines; each note
    // becomes a "- " line ending in a newline.
    if (const auto notes = record.getReleaseNoteLines(); ! notes.isEmpty())
    {
        text << "\n\n" << TRANS (UiStrings::releaseNotes) << "\n";
        for (const auto& line : notes)
            text << "- " << line << "\n";
    }
    return text;
}

juce::String FirmwareOfferText::upToDate (const juce::String& familyName, const VersionNumber& deviceVersion)
{
    return TRANS (UiStrings::your) + familyName + TRANS (UiStrings::upToDate) + ".\n\n" + versionLines (deviceVersion, deviceVersion);
}

juce::String FirmwareOfferText::noImage (const juce::String& familyName)
{
    return TRANS (UiStrings::noFirmwareImage) + familyName + ".";
}

juce::String FirmwareOfferText::updateModeWithoutImage (const juce::String& familyName)
{
    return TRANS (UiStrings::your) + familyName + TRANS (UiStrings::waitsInUpdateMode) + "\n\n"
         + TRANS (UiStrings::cannotRestoreUpdateMode);
}

juce::String FirmwareOfferText::backupName (juce::Time when)
{
    // The date text is whatever ShownDate::dayMonthYear gives for the time passed in.
    return TRANS (UiStrings::fwUpgrade) + " - " + ShownDate::dayMonthYear (when);
}
