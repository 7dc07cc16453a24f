#include "platform/InstallLocation.h"

#include <unistd.h>

namespace InstallLocation
{
juce::File executable()
{
    // The kernel's link to the running binary. The framework's own answer
    // joins a relative start path ("./Pellmarch") to the present working
    // folder, which start-up moves into the documents: the program would then
    // warn of a folder it cannot write and register a file that is not there.
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath);
}

bool folderIsWritable (const juce::File& folder)
{
    // access() asks with the real user id, which is the one that will run
    // the update; write and search are both needed to replace a file.
    return folder.isDirectory() && ::access (folder.getFullPathName().toRawUTF8(), W_OK | X_OK) == 0;
}
} // namespace InstallLocation
