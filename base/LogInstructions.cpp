/*
 * Builds the log-sending instructions from fixed texts around the log folder's path and the
 * support address.
 */
#include "base/LogInstructions.h"

#include "base/UiStrings.h"

juce::String LogInstructions::text (const juce::File& logFolder, const juce::String& supportEmail)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return UiStrings::sendLogStepsStart + folderText (logFolder, home) + UiStrings::sendLogStepsEnd + supportEmail;
}

juce::String LogInstructions::folderText (const juce::File& folder, const juce::File& home)
{
    // An unset home folder skips the shortening, and a folder outside home keeps its full path.
    if (home != juce::File() && folder.isAChildOf (home))
        return "~/" + folder.getRelativePathFrom (home);
    return folder.getFullPathName();
}
