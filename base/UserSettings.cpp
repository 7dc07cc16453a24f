#include "base/UserSettings.h"

#include "base/AppDataFolder.h"
#include "base/WriteLog.h"

namespace
{
    std::atomic<UserSettings*> currentSettings { nullptr };

    juce::PropertiesFile::Options settingsOptions (bool mayBeSaved = true)
    {
        juce::PropertiesFile::Options options;
        options.applicationName = JUCE_APPLICATION_NAME_STRING;
        options.filenameSuffix = "settings";
        options.folderName = JUCE_APPLICATION_NAME_STRING;
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = ! mayBeSaved;
        options.millisecondsBeforeSaving = UserSettings::saveDelayMs;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        options.processLock = nullptr;
        return options;
    }

    // The usual file; its folder is made private before anything is written into it.
    juce::File privateDefaultFile()
    {
        const auto file = UserSettings::defaultFile();
        createPrivateFolder (file.getParentDirectory());
        return file;
    }
}

UserSettings::UserSettings() : UserSettings (privateDefaultFile())
{
}

UserSettings::UserSettings (const juce::File& file)
    : propertiesFile (std::make_unique<juce::PropertiesFile> (file, settingsOptions()))
{
    // The framework saves only on a change (after its delay) or when it is
    // deleted, so the file is still untouched here.
    if (! propertiesFile->isValidFile() && file.existsAsFile())
        keepDamagedFileAside (file);
}

void UserSettings::keepDamagedFileAside (const juce::File& file)
{
    // Named by the time it was found, so that a later damaged file never
    // takes the place of an earlier copy.
    const auto stem = file.getFileName() + ".damaged-" + juce::Time::getCurrentTime().formatted ("%Y-%m-%d_%H-%M-%S");
    auto copy = file.getSiblingFile (stem);
    for (int n = 2; copy.exists(); ++n)
        copy = file.getSiblingFile (stem + "-" + juce::String (n));

    if (file.moveFileTo (copy))
    {
        damagedFileCopy = copy;
        damagedFileReport = "The settings file " + file.getFullPathName() + " could not be read; it was kept as "
                            + copy.getFullPathName() + ", and the default settings are used";
        return;
    }

    // Kept where it is: this run's changes stay in memory only.
    propertiesFile = std::make_unique<juce::PropertiesFile> (file, settingsOptions (false));
    damagedFileReport = "The settings file " + file.getFullPathName() + " could not be read nor moved aside; "
                        "the default settings are used and nothing is saved until it is mended or removed";
}

void UserSettings::logDamagedFile() const
{
    if (damagedFileReport.isNotEmpty())
        writeLog ("Settings", damagedFileReport);
}

UserSettings::~UserSettings()
{
    if (currentSettings.load() == this)
        currentSettings = nullptr;

    // Deleting the properties file saves what is still pending.
}

juce::File UserSettings::defaultFile()
{
    return appDataFolder().getChildFile (juce::String (JUCE_APPLICATION_NAME_STRING) + ".settings");
}

juce::var UserSettings::getValue (const juce::Identifier& key, const juce::var& defaultValue) const
{
    return propertiesFile->getValue (key.toString(), defaultValue.toString());
}

void UserSettings::setValue (const juce::Identifier& key, const juce::var& value)
{
    propertiesFile->setValue (key.toString(), value.toString());
}

UserSettings& getSettings()
{
    auto* settings = currentSettings.load();
    jassert (settings != nullptr);
    return *settings;
}

void setCurrentSettings (UserSettings* settings) { currentSettings = settings; }
bool hasCurrentSettings()                         { return currentSettings.load() != nullptr; }

juce::var currentSetting (const juce::Identifier& key, const juce::var& defaultValue)
{
    auto* settings = currentSettings.load();
    return settings != nullptr ? settings->getValue (key, defaultValue) : defaultValue;
}

bool currentSettingFlag (const juce::Identifier& key, bool defaultValue)
{
    return (bool) currentSetting (key, defaultValue);
}

void storeCurrentSetting (const juce::Identifier& key, const juce::var& value)
{
    if (auto* settings = currentSettings.load())
        settings->setValue (key, value);
}
