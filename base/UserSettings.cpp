#include "base/UserSettings.h"

#include "base/AppDataFolder.h"
#include "base/WriteLog.h"
#include "base/XmlPrecheck.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
    std::atomic<UserSettings*> currentSettings { nullptr };

    // The framework's properties file holds the values only: it neither
    // reads nor writes a file (the settings do both) nor keeps a timer.
    juce::PropertiesFile::Options valuesOnlyOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = JUCE_APPLICATION_NAME_STRING;
        options.filenameSuffix = "settings";
        options.folderName = JUCE_APPLICATION_NAME_STRING;
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = true;
        options.millisecondsBeforeSaving = -1;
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

    const juce::Identifier settingsCategory ("Settings");

    juce::String damagedCopyPrefix (const juce::File& damaged)
    {
        return damaged.getFileName() + ".damaged-";
    }

    juce::Array<juce::File> damagedCopies (const juce::File& damaged)
    {
        return damaged.getParentDirectory().findChildFiles (juce::File::findFiles, false, damagedCopyPrefix (damaged) + "*");
    }

    // Where a copy stands among the others: its name holds the time it was
    // set aside (fixed-width fields) and, after it, "-2", "-3"... for more in
    // the same second.
    std::pair<juce::String, int> damagedCopyPlace (const juce::File& damaged, const juce::File& copy)
    {
        const int timeLength = (int) juce::String ("YYYY-mm-dd_HH-MM-SS").length();
        const auto rest = copy.getFileName().substring (damagedCopyPrefix (damaged).length());
        const auto number = rest.substring (timeLength + 1);
        return { rest.substring (0, timeLength), number.isEmpty() ? 1 : number.getIntValue() };
    }
}

// Each change of a value restarts the save delay, as the framework's own
// timer would.
class UserSettings::Values : public juce::PropertiesFile
{
public:
    explicit Values (std::function<void()> changed)
        : juce::PropertiesFile (juce::File(), valuesOnlyOptions()), onChange (std::move (changed))
    {
    }

protected:
    void propertyChanged() override
    {
        juce::PropertiesFile::propertyChanged();
        onChange();
    }

private:
    std::function<void()> onChange;
};

UserSettings::UserSettings() : UserSettings (privateDefaultFile())
{
}

UserSettings::UserSettings (const juce::File& settingsFile)
    : file (settingsFile),
      propertiesFile (std::make_unique<Values> ([this] { saveTimer.startTimer (saveDelayMs); }))
{
    saveTimer.onTime = [this] { saveIfNeeded(); };

    // Read where a save would write: through a link, the file it leads to.
    auto target = file;
    if (AtomicFile::followLinks (file, target).failed())
        target = file;
    if (! readValues (target) && target.existsAsFile())
        keepDamagedFileAside (target);
}

juce::PropertiesFile& UserSettings::getPropertiesFile() noexcept
{
    return *propertiesFile;
}

bool UserSettings::readValues (const juce::File& from)
{
    if (! from.exists())
        return true;

    // The file comes from outside as much as a patch does: it passes the
    // same check before the framework's parser sees it. A tree's openness
    // is kept in it nested as deep as the folders that are open, so it may
    // nest far deeper than a patch, never deeper than a path can go.
    const auto text = from.loadFileAsString();
    std::string checked;
    XmlPrecheck::Limits limits;
    limits.maxDepth = maxFileDepth;
    limits.maxAttributes = maxFileAttributes;
    if (! XmlPrecheck::prepare (text.toRawUTF8(), text.getNumBytesAsUTF8(), limits, checked))
        return false;

    auto xml = juce::XmlDocument (juce::String::fromUTF8 (checked.data(), (int) checked.size()))
                   .getDocumentElementIfTagMatches ("PROPERTIES");
    if (xml == nullptr)
        return false;

    // Gathered first and handed over in one go: the framework's own reading
    // searches every key read so far for each new one, which made a file of
    // 11,000 values cost seconds. A key given twice keeps its last value, as
    // it did.
    std::map<juce::String, juce::String> read;
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = value->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        auto* inner = value->getFirstChildElement();
        read[name] = inner != nullptr ? inner->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                      : value->getStringAttribute ("val");
    }
    propertiesFile->getAllProperties().addMap (read);
    return true;
}

juce::String UserSettings::fileText() const
{
    juce::XmlElement document ("PROPERTIES");
    const auto& all = propertiesFile->getAllProperties();
    const auto& keys = all.getAllKeys();
    const auto& texts = all.getAllValues();

    // Built from the end: each element goes in front at once, where adding
    // at the end walks every element before it.
    for (int i = all.size(); --i >= 0;)
    {
        auto element = std::make_unique<juce::XmlElement> ("VALUE");
        element->setAttribute ("name", keys[i]);
        // A value that is itself XML (a tree's state) is stored as such.
        if (auto inner = juce::parseXML (texts[i]))
            element->addChildElement (inner.release());
        else
            element->setAttribute ("val", texts[i]);
        document.prependChildElement (element.release());
    }
    return document.toString();
}

bool UserSettings::saveIfNeeded()
{
    const juce::ScopedLock saving (saveLock);
    saveTimer.stopTimer();

    juce::String text;
    {
        const juce::ScopedLock locked (propertiesFile->getLock());
        if (! propertiesFile->needsToBeSaved())
            return true;
        if (! mayBeSaved)
            return false;
        text = fileText();
        // A change from here on marks it again and saves again.
        propertiesFile->setNeedsToBeSaved (false);
    }

    juce::File target;
    auto result = AtomicFile::followLinks (file, target);
    if (result.wasOk())
        result = AtomicFile::write (target, text);

    if (result.wasOk())
    {
        lastFailure.clear();
        return true;
    }

    propertiesFile->setNeedsToBeSaved (true);
    if (result.getErrorMessage() != lastFailure)
    {
        lastFailure = result.getErrorMessage();
        writeLog (settingsCategory.toString(), "The settings could not be saved (" + lastFailure
                                                   + "); they are kept for the next save");
    }
    return false;
}

void UserSettings::keepDamagedFileAside (const juce::File& damaged)
{
    // Named by the time it was found, so that a later damaged file never
    // takes the place of an earlier copy.
    // A number after the highest of that second, never one of a copy
    // removed since: the newest copy always sorts last.
    const auto time = juce::Time::getCurrentTime().formatted ("%Y-%m-%d_%H-%M-%S");
    const auto stem = damagedCopyPrefix (damaged) + time;
    int number = 0;
    for (const auto& existing : damagedCopies (damaged))
        if (const auto place = damagedCopyPlace (damaged, existing); place.first == time)
            number = std::max (number, place.second);
    auto copy = damaged.getSiblingFile (number == 0 ? stem : stem + "-" + juce::String (number + 1));
    for (int n = number + 2; copy.exists(); ++n)
        copy = damaged.getSiblingFile (stem + "-" + juce::String (n));

    if (damaged.moveFileTo (copy))
    {
        damagedFileCopy = copy;
        damagedFileReport = "The settings file " + damaged.getFullPathName() + " could not be read; it was kept as "
                            + copy.getFullPathName() + ", and the default settings are used";
        removeOldDamagedCopies (damaged);
        return;
    }

    // Kept where it is: this run's changes stay in memory only.
    mayBeSaved = false;
    damagedFileReport = "The settings file " + damaged.getFullPathName() + " could not be read nor moved aside; "
                        "the default settings are used and nothing is saved until it is mended or removed";
}

void UserSettings::removeOldDamagedCopies (const juce::File& damaged)
{
    auto copies = damagedCopies (damaged);
    std::sort (copies.begin(), copies.end(), [&] (const juce::File& a, const juce::File& b)
    {
        return damagedCopyPlace (damaged, a) < damagedCopyPlace (damaged, b);
    });
    for (int i = 0; i < copies.size() - damagedCopiesKept; ++i)
        copies.getReference (i).deleteFile();
}

void UserSettings::logDamagedFile() const
{
    if (damagedFileReport.isNotEmpty())
        writeLog (settingsCategory.toString(), damagedFileReport);
}

UserSettings::~UserSettings()
{
    if (currentSettings.load() == this)
        currentSettings = nullptr;

    saveTimer.stopTimer();
    saveIfNeeded();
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
