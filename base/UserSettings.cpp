#include "base/UserSettings.h"

#include "base/AppDataFolder.h"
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

namespace settingsFileLayout
{
    // Where the root's children stand in the file's bytes. Only the layout
    // is found here, with no limit on depth and no recursion: each child is
    // then judged and parsed on its own, so one bad value costs only itself.
    struct Layout
    {
        bool hasRoot = false;
        bool declaresType = false;                                   // a DOCTYPE before the root, passed over
        bool cutShort = false;                                       // the root or a child is never closed
        std::vector<std::pair<std::size_t, std::size_t>> children;   // [begin, end) of each child element
    };

    class Scan
    {
    public:
        explicit Scan (std::string_view bytes) : text (bytes) {}

        Layout run()
        {
            Layout layout;
            if (text.substr (0, 3) == "\xef\xbb\xbf")
                i = 3;

            if (! skipProlog (layout) || ! startsWith ("<PROPERTIES"))
                return layout;

            const auto afterName = i + 11;
            if (afterName >= text.size() || ! (isBlank (text[afterName]) || text[afterName] == '>' || text[afterName] == '/'))
                return layout;

            const auto rootEnd = tagEnd (i);
            if (rootEnd == npos)
                return layout;

            layout.hasRoot = true;
            i = rootEnd + 1;
            if (text[rootEnd - 1] == '/')
                return layout;

            while (i < text.size())
            {
                i = text.find ('<', i);
                if (i == npos)
                    break;
                if (startsWith ("</"))
                    return layout;
                if (! skipMarkup())
                {
                    const auto begin = i;
                    const auto end = elementEnd (begin);
                    if (end == npos)
                        break;
                    layout.children.emplace_back (begin, end);
                    i = end;
                }
            }

            layout.cutShort = true;
            return layout;
        }

    private:
        static constexpr auto npos = std::string_view::npos;

        static bool isBlank (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

        bool startsWith (std::string_view prefix) const noexcept { return text.substr (i, prefix.size()) == prefix; }

        // Steps past the text to the first terminator found from there.
        bool skipPast (std::string_view terminator, std::size_t from)
        {
            const auto stop = text.find (terminator, from);
            i = stop == npos ? text.size() : stop + terminator.size();
            return stop != npos;
        }

        // Steps past a comment, processing instruction or CDATA section at
        // i; false (moving nothing) for anything else.
        bool skipMarkup()
        {
            if (startsWith ("<!--"))        { skipPast ("-->", i + 4); return true; }
            if (startsWith ("<?"))          { skipPast ("?>", i + 2); return true; }
            if (startsWith ("<![CDATA["))   { skipPast ("]]>", i + 9); return true; }
            return false;
        }

        // Blanks, the declaration, comments and a document type (with its
        // inline part in brackets) before the root.
        bool skipProlog (Layout& layout)
        {
            for (;;)
            {
                while (i < text.size() && isBlank (text[i]))
                    ++i;

                if (startsWith ("<!--") || startsWith ("<?"))
                {
                    skipMarkup();
                    continue;
                }

                if (! startsWith ("<!DOCTYPE"))
                    return i < text.size();

                layout.declaresType = true;
                char quote = 0;
                bool inBrackets = false;
                for (i += 9; i < text.size(); ++i)
                {
                    const auto c = text[i];
                    if (quote != 0)                         { if (c == quote) quote = 0; }
                    else if (c == '"' || c == '\'')         quote = c;
                    else if (c == '[')                      inBrackets = true;
                    else if (c == ']')                      inBrackets = false;
                    else if (c == '>' && ! inBrackets)      break;
                }
                if (i >= text.size())
                    return false;
                ++i;
            }
        }

        // The ">" that ends the tag at from, quotes respected; npos for none.
        std::size_t tagEnd (std::size_t from) const noexcept
        {
            char quote = 0;
            for (auto k = from + 1; k < text.size(); ++k)
            {
                const auto c = text[k];
                if (quote != 0)                      { if (c == quote) quote = 0; }
                else if (c == '"' || c == '\'')      quote = c;
                else if (c == '>')                   return k;
            }
            return npos;
        }

        // The end of the element whose start tag is at from, past its end
        // tag; npos when it is never closed. Its depth is only counted.
        std::size_t elementEnd (std::size_t from)
        {
            std::size_t depth = 0;
            i = from;

            while (i < text.size())
            {
                i = text.find ('<', i);
                if (i == npos)
                    return npos;
                if (skipMarkup())
                    continue;

                const auto end = tagEnd (i);
                if (end == npos)
                    return npos;

                if (text[i + 1] == '/')
                    --depth;
                else if (text[end - 1] != '/')
                    ++depth;

                i = end + 1;
                if (depth == 0)
                    return i;
            }
            return npos;
        }

        std::string_view text;
        std::size_t i = 0;
    };
} // namespace settingsFileLayout

namespace
{
    // The raw text of the start tag's name attribute, for the log only.
    juce::String rawValueName (std::string_view element)
    {
        const auto tag = element.substr (0, std::min (element.find ('>'), element.size()));
        for (const char quote : { '"', '\'' })
        {
            const std::string key = std::string (" name=") + quote;
            if (const auto at = tag.find (key); at != std::string_view::npos)
            {
                const auto begin = at + key.size();
                const auto end = tag.find (quote, begin);
                const auto name = tag.substr (begin, std::min (end, tag.size()) - begin);
                return "\"" + juce::String::fromUTF8 (name.data(), (int) std::min<std::size_t> (name.size(), 200)) + "\"";
            }
        }
        return "without a name";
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

    bool isValueElement (std::string_view element)
    {
        return element.substr (0, 6) == "<VALUE" && element.size() > 6
            && (element[6] == ' ' || element[6] == '\t' || element[6] == '\r' || element[6] == '\n' || element[6] == '/' || element[6] == '>');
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
    const auto layout = settingsFileLayout::Scan (text).run();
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

    for (const auto& [begin, end] : layout.children)
    {
        const auto element = text.substr (begin, end - begin);
        if (! isValueElement (element))
            continue;

        if (valuesRead == maxValues)
        {
            ++valuesPastTheBound;
            continue;
        }

        XmlPrecheck::Counts counts;
        const bool judged = XmlPrecheck::prepare (element.data(), element.size(), limits, checked, &counts);
        const auto newNames = judged ? std::count_if (counts.names.begin(), counts.names.end(),
                                                      [&names] (std::string_view name) { return names.count (name) == 0; })
                                     : 0;
        if (! judged || total.nodes + counts.nodes > maxFileNodes || total.attributes + counts.attributes > maxFileAttributes
            || total.references + counts.references > maxFileReferences || (int) (names.size() + (std::size_t) newNames) > maxFileNames)
        {
            valuesLeftOut.add ("The setting " + rawValueName (element) + " was left out: it is not a value the settings file can hold");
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
            valuesLeftOut.add ("The setting " + rawValueName (element) + " was left out: it is not a value the settings file can hold");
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
    if (layout.cutShort && ! layout.children.empty())
        valuesLeftOut.add ("The settings after the " + juce::String (layout.children.size()) + " read were left out: the file is cut short");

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

        const auto bytes = text.toStdString();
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
