#include "base/AppDataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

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

    // Group and others lose their access; the owner's own bits are theirs:
    // a folder they made read-only stays so.
    const auto path = folder.getFullPathName();
    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod (path.toRawUTF8(), info.st_mode & 07777 & ~(mode_t) (S_IRWXG | S_IRWXO));
    return folder.isDirectory();
}

juce::String whyOwnerKeepsUnwritten (const juce::File& file)
{
    // The owner's write bit counts even for the superuser, who may write
    // anything: clearing it is how a user says "leave this as it is".
    // (Anything else in either place is the writer's to report.)
    const auto unwritable = [] (const juce::File& f, mode_t type, int access)
    {
        struct stat info {};
        const auto path = f.getFullPathName().toRawUTF8();
        if (::stat (path, &info) != 0 || (info.st_mode & S_IFMT) != type)
            return false;
        return ::access (path, access) != 0 || (info.st_uid == ::geteuid() && (info.st_mode & S_IWUSR) == 0);
    };

    if (unwritable (file, S_IFREG, W_OK))
        return "the file " + file.getFullPathName() + " is read-only";
    const auto folder = file.getParentDirectory();
    if (unwritable (folder, S_IFDIR, W_OK | X_OK))
        return "the folder " + folder.getFullPathName() + " is read-only";
    return {};
}
