#include "base/AppDataFolder.h"

#include <sys/stat.h>

juce::File appDataFolder()
{
    // JUCE's default for a properties file would be ~/Pellmarch; the user's
    // configuration folder is where such files belong on Linux.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (JUCE_APPLICATION_NAME_STRING);
}

bool createPrivateFolder (const juce::File& folder)
{
    if (! folder.createDirectory())
        return false;

    ::chmod (folder.getFullPathName().toRawUTF8(), S_IRWXU);
    return folder.isDirectory();
}
