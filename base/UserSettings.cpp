#include "base/UserSettings.h"

#include "base/AppDataFolder.h"
#include "base/SettingsFileLayout.h"
#include "base/WriteLog.h"
#include "base/XmlPrecheck.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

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

    const auto reading = readValues (target);
    if (reading != Reading::whole && target.existsAsFile())
        keepDamagedFileAside (target, reading == Reading::inPart);

    // What was kept of a file read in part replaces it soon, so that the
    // next start reads it whole.
    if (reading == Reading::inPart && mayBeSaved)
    {
        propertiesFile->setNeedsToBeSaved (true);
        saveTimer.startTimer (saveDelayMs);
    }
}

juce::PropertiesFile& UserSettings::getPropertiesFile() noexcept
{
    return *propertiesFile;
}


namespace
{
    // The raw text of the tag's name attribute, for the log only: up to its
    // closing quote, or to the first blank when that quote is missing.
    juce::String rawValueName (std::string_view element)
    {
        const auto tag = element.substr (0, std::min (element.find ('>'), element.size()));
        for (std::size_t at = tag.find ("name="); at != std::string_view::npos; at = tag.find ("name=", at + 1))
        {
            const auto begin = at + 6;
            if (at == 0 || ! juce::CharacterFunctions::isWhitespace (tag[at - 1]) || begin > tag.size()
                || (tag[begin - 1] != '"' && tag[begin - 1] != '\''))
                continue;
            const auto end = std::min (tag.find (tag[begin - 1], begin), tag.find_first_of (" \t\r\n", begin));
            const auto name = tag.substr (begin, std::min (end, tag.size()) - begin);
            return "\"" + juce::String::fromUTF8 (name.data(), (int) std::min<std::size_t> (name.size(), 200)) + "\"";
        }
        return "without a name";
    }

    // What the layout alone shows is wrong with a value, for the log.
    const char* describeSlip (SettingsFileLayout::Slip slip)
    {
        using Slip = SettingsFileLayout::Slip;
        switch (slip)
        {
            case Slip::none:        break;
            case Slip::leftOpen:    return "it is never closed (its tag ends without \"/>\" and no </VALUE> follows)";
            case Slip::tagOpen:     return "its tag is never closed (no \">\")";
            case Slip::quoteOpen:   return "a quote in its tag is never closed";
            case Slip::fileEnds:    return "the file is cut short inside it";
        }
        return "";
    }

    // The bounds a value is judged by, nested at most that deep.
    XmlPrecheck::Limits valueLimits (int depth)
    {
        XmlPrecheck::Limits limits;
        limits.maxDepth = depth;
        limits.maxNodes = UserSettings::maxFileNodes;
        limits.maxAttributes = UserSettings::maxFileAttributes;
        limits.maxReferences = UserSettings::maxFileReferences;
        return limits;
    }
}

UserSettings::Reading UserSettings::readValues (const juce::File& from)
{
    if (! from.exists())
        return Reading::whole;

    // Read only up to the bound: what lies past it is left out as if the
    // file were cut there.
    juce::MemoryBlock bytes;
    {
        juce::FileInputStream in (from);
        if (! in.openedOk())
            return Reading::nothing;
        in.readIntoMemoryBlock (bytes, (juce::int64) maxFileBytes);
    }

    const std::string_view text (static_cast<const char*> (bytes.getData()), bytes.getSize());
    const auto layout = SettingsFileLayout::scan (text);
    if (! layout.hasRoot)
        return Reading::nothing;

    bool leftOut = layout.cutShort;
    if (layout.declaresType)
    {
        valuesLeftOut.add ("The settings file's document type declaration was passed over");
        leftOut = true;
    }

    // Each value comes from outside as much as a patch does: it passes the
    // same check before the framework's parser sees it. A tree's openness
    // is kept nested as deep as the folders that are open, so it may nest
    // far deeper than a patch, never deeper than a path can go.
    const auto limits = valueLimits (maxFileDepth - 1);    // inside PROPERTIES
    XmlPrecheck::Counts total;
    // Views into the file's bytes, which outlive the reading.
    std::unordered_set<std::string_view> names;
    int valuesRead = 0, valuesPastTheBound = 0;

    // Gathered first and handed over in one go: the framework's own reading
    // searches every key read so far for each new one, which made a file of
    // 11,000 values cost seconds. A key given twice keeps its last value, as
    // it did.
    std::map<juce::String, juce::String> read;
    std::string checked;
    const auto singleLine = juce::XmlElement::TextFormat().singleLine().withoutHeader();

    const auto leaveOut = [this] (std::string_view element, const juce::String& why)
    {
        valuesLeftOut.add ("The setting " + rawValueName (element) + " was left out: " + why);
    };

    for (const auto& [begin, end, slip] : layout.values)
    {
        const auto element = text.substr (begin, end - begin);
        if (valuesRead == maxValues)
        {
            ++valuesPastTheBound;
            continue;
        }

        if (slip != SettingsFileLayout::Slip::none)
        {
            leaveOut (element, describeSlip (slip));
            continue;
        }

        XmlPrecheck::Counts counts;
        XmlPrecheck::Problem problem;
        if (! XmlPrecheck::prepare (element.data(), element.size(), limits, checked, &counts, &problem))
        {
            leaveOut (element, juce::String ("it holds ") + XmlPrecheck::describe (problem));
            continue;
        }

        const auto newNames = std::count_if (counts.names.begin(), counts.names.end(),
                                             [&names] (std::string_view name) { return names.count (name) == 0; });
        const char* pastTheFilesBound = total.nodes + counts.nodes > maxFileNodes                 ? "elements"
                                      : total.attributes + counts.attributes > maxFileAttributes  ? "attributes"
                                      : total.references + counts.references > maxFileReferences  ? "character references"
                                      : (int) (names.size() + (std::size_t) newNames) > maxFileNames ? "different names"
                                                                                                    : nullptr;
        if (pastTheFilesBound != nullptr)
        {
            leaveOut (element, juce::String ("with it the file's values would hold more ") + pastTheFilesBound
                                   + " than a settings file may");
            continue;
        }

        total.nodes += counts.nodes;
        total.attributes += counts.attributes;
        total.references += counts.references;
        names.insert (counts.names.begin(), counts.names.end());
        ++valuesRead;
        auto value = juce::XmlDocument (juce::String::fromUTF8 (checked.data(), (int) checked.size())).getDocumentElement();
        if (value == nullptr)
        {
            leaveOut (element, "it is not a value the settings file can hold");
            continue;
        }

        const auto name = value->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        auto* inner = value->getFirstChildElement();
        read[name] = inner != nullptr ? inner->toString (singleLine) : value->getStringAttribute ("val");
    }

    if (valuesPastTheBound > 0)
        valuesLeftOut.add (juce::String (valuesPastTheBound) + " settings after the first " + juce::String (maxValues)
                           + " were left out");
    // (A file that ends inside a value has said so with that value.)
    if (layout.cutShort && ! layout.values.empty() && layout.values.back().slip != SettingsFileLayout::Slip::fileEnds)
        valuesLeftOut.add ("The settings after the " + juce::String (layout.values.size()) + " read were left out: the file is cut short");

    if (read.empty() && (leftOut || ! valuesLeftOut.isEmpty()))
        return Reading::nothing;

    propertiesFile->getAllProperties().addMap (read);
    return leftOut || ! valuesLeftOut.isEmpty() ? Reading::inPart : Reading::whole;
}

namespace
{
    // The value's text as an element to write inside its VALUE, when it is
    // one the reader takes back the same, nested at most maxIndentedDepth
    // levels: judged first, as any text from the file, for the parser
    // expands a declaration's entities, recurses once a level and loops on
    // some texts. Null for any other text, which is written as it is.
    std::unique_ptr<juce::XmlElement> valueElement (const juce::String& text)
    {
        if (! text.trimStart().startsWithChar ('<'))
            return nullptr;

        // Inside a value, these would read back as the value's end
        // (SettingsFileLayout): such a text stays text.
        const auto bytes = text.toStdString();
        for (const char* boundary : { "<VALUE", "</VALUE", "</PROPERTIES" })
            if (bytes.find (boundary) != std::string::npos)
                return nullptr;

        std::string checked;
        if (! XmlPrecheck::prepare (bytes.data(), bytes.size(), valueLimits (UserSettings::maxIndentedDepth), checked)
            || checked != bytes)
            return nullptr;

        return juce::parseXML (text);
    }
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
        // A value that is itself XML (a tree's state) is stored as such,
        // unless it nests so deep that its indentation would outgrow it.
        if (auto inner = valueElement (texts[i]))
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
        if (const auto kept = whyOwnerKeepsUnwritten (target); kept.isNotEmpty())
            result = juce::Result::fail (kept);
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

void UserSettings::keepDamagedFileAside (const juce::File& damaged, bool valuesKept)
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

    // A file its owner keeps from being written is never replaced: it stays
    // as it is, and so needs no copy.
    if (const auto kept = whyOwnerKeepsUnwritten (damaged); kept.isNotEmpty())
    {
        mayBeSaved = false;
        damagedFileReport = "The settings file " + damaged.getFullPathName()
                            + (valuesKept ? " could not be read whole" : " could not be read") + "; " + kept
                            + ", so it stays as it is, " + (valuesKept ? "the values that could be read" : "the default settings")
                            + " are used and nothing is saved";
        return;
    }

    // A file read in part stays where it is until the kept values replace
    // it: a start cut short meanwhile still finds them.
    if (valuesKept ? damaged.copyFileTo (copy) : damaged.moveFileTo (copy))
    {
        damagedFileCopy = copy;
        damagedFileReport = "The settings file " + damaged.getFullPathName()
                            + (valuesKept ? " could not be read whole; it was kept as " + copy.getFullPathName()
                                                + ", and the values that could be read are used"
                                          : " could not be read; it was kept as " + copy.getFullPathName()
                                                + ", and the default settings are used");
        removeOldDamagedCopies (damaged);
        return;
    }

    // Kept where it is: this run's changes stay in memory only.
    mayBeSaved = false;
    damagedFileReport = "The settings file " + damaged.getFullPathName()
                        + (valuesKept ? " could not be read whole nor copied aside; the values that could be read are used"
                                      : " could not be read nor moved aside; the default settings are used")
                        + " and nothing is saved until it is mended or removed";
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
    for (const auto& line : valuesLeftOut)
        writeLog (settingsCategory.toString(), line);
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
