/*
 * Finds the user's Documents folder and builds the maker's folder tree inside it, in a set order,
 * returning the maker's folder.
 */
#include "platform/UserFolders.h"

namespace UserFolders
{
juce::File documentsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File createUserFolders (const juce::File& documents)
{
    const auto maker = documents.getChildFile ("Tarnowick");
    maker.createDirectory();
    // Set right after creation, so later relative paths resolve inside the maker's folder.
    maker.setAsCurrentWorkingDirectory();

    const auto saved = maker.getChildFile ("Saved Patches");
    saved.createDirectory();
    saved.getChildFile ("Community").createDirectory();
    maker.getChildFile ("Backups").createDirectory();
    return maker;
}
} // namespace UserFolders
