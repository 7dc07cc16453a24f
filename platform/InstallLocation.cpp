#include "platform/InstallLocation.h"

#include <unistd.h>

namespace InstallLocation
{
juce::File executable()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile);
}

bool folderIsWritable (const juce::File& folder)
{
    // access() asks with the real user id, which is the one that will run
    // the update; write and search are both needed to replace a file.
    return folder.isDirectory() && ::access (folder.getFullPathName().toRawUTF8(), W_OK | X_OK) == 0;
}
} // namespace InstallLocation
