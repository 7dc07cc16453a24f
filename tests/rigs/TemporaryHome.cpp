/*
 * The constructor saves the current folder and four environment variables, creates a temporary
 * home with an owner-only runtime folder, and points the variables into it. The destructor
 * restores the current folder, gives each variable back its saved value or unsets it, and then
 * deletes the home with everything in it.
 */
#include "rigs/TemporaryHome.h"

#include <cstdlib>
#include <sys/stat.h>

namespace
{
    const char* const variables[] = { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR" };
}

TemporaryHome::TemporaryHome()
    : folder (juce::File::createTempFile ("home")),
      previousWorkingDirectory (juce::File::getCurrentWorkingDirectory())
{
    folder.createDirectory();
    // The runtime folder is created and then limited to its owner (S_IRWXU).
    runtimeFolder().createDirectory();
    ::chmod (runtimeFolder().getFullPathName().toRawUTF8(), S_IRWXU);

    for (auto* name : variables)
    {
        const char* value = std::getenv (name);
        // Absent variables are saved as nullopt, so the destructor unsets them rather than setting
        // them empty.
        saved.emplace_back (name, value != nullptr ? std::optional<std::string> (value) : std::nullopt);
    }

    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", configFolder().getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", dataFolder().getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_RUNTIME_DIR", runtimeFolder().getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    // This is restored before the folder is deleted, in case a test changed into it.
    previousWorkingDirectory.setAsCurrentWorkingDirectory();

    for (const auto& [name, value] : saved)
    {
        if (value.has_value())
            ::setenv (name.c_str(), value->c_str(), 1);
        else
            ::unsetenv (name.c_str());
    }

    folder.deleteRecursively();
}
