#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

// The user's settings file: a properties file in XML form, saved 3000 ms
// after the last change and when the object is deleted. Every value is kept
// as text; readers turn it into the type they want (a bool is true for a
// leading non-zero number, "true" or "yes"; an int is the leading number).
// Defaults live with the code that reads a key, not in one list.
//
// Values the program does not know (left by another version, or by hand) are
// kept and written back; reading costs in proportion to the file's size.
//
// A save replaces the whole file at once (a temporary file beside it, renamed
// over it). A settings file that is a link (as dotfile managers keep them)
// stays a link: the save replaces the file at the end of the link. A file or
// folder its owner made read-only is never written, not even by the
// superuser: the user locked their settings. A save that fails or is refused
// is written to the log with its reason, once for as long as the same reason
// repeats; the values stay in memory and the next change or the end of the
// run tries again.
//
// Each value is found on its own (SettingsFileLayout): one whose "/", quote
// or end tag a hand edit forgot ends at the next value, and is left out with
// what is wrong with it named in the log.
// Each value is judged on its own: one that breaks the bounds of an outside
// document (nested past any path, more names or elements than any setting
// holds, a reference no parser may expand), the values past maxValues, and
// those past a cut are left out, each written to the log, and every other
// value is kept. A document type declaration is passed over; what lies past
// maxFileBytes is left out as a cut. The file as it
// was is then copied aside (see below) and the kept values are saved over
// it, so it does not cost the same again at the next start.
//
// A file of which nothing can be read (garbage, empty, no PROPERTIES
// element, no value that passes) gives no values, and the next save
// writes a fresh one; before that, the unreadable file is moved aside into
// the same folder under a name of its own ("<name>.damaged-<time>", with
// "-2", "-3"... when that name is taken), so the user's values are never
// lost. The newest damagedCopiesKept such copies are kept, older ones
// removed. When it cannot be moved or copied, or its owner made it or its
// folder read-only, it stays as it is and nothing is saved in this run.
//
// A value that is XML is written as an element inside its VALUE, indented
// as the framework writes it, only up to maxIndentedDepth levels; deeper, it
// is written as its text, read back the same: a deep value indented would
// grow with the square of its depth at every save. So is a text that only
// looks like XML and that the reader's bounds would refuse (a declaration,
// a processing instruction, a nesting past them): judged before a save
// parses it, it is never expanded nor changed. So is one that holds a VALUE
// element or a VALUE or PROPERTIES end tag, which would read back as the end
// of its value.
class UserSettings
{
public:
    // Opens the settings file at its usual place (defaultFile).
    UserSettings();
    // Opens the given file; tests use one in a temporary folder.
    explicit UserSettings (const juce::File& file);
    ~UserSettings();

    // ~/.config/Pellmarch/Pellmarch.settings
    static juce::File defaultFile();

    // What the file holds for the key; for a missing key, the default as
    // text (a bool default as "1" or "0").
    juce::var getValue (const juce::Identifier& key, const juce::var& defaultValue) const;

    // Stores the value as text. Storing the text already there changes
    // nothing; a different text restarts the 3000 ms save delay.
    void setValue (const juce::Identifier& key, const juce::var& value);

    // The values, for the few writers that store XML. Saving goes through
    // saveIfNeeded, never through the framework's own save (which does nothing here).
    juce::PropertiesFile& getPropertiesFile() noexcept;

    // Writes the file now when a value changed since the last save (and this
    // run may write it). Returns whether the file holds the values now; a
    // failure is logged (see above). Any thread.
    bool saveIfNeeded();

    // What happened to a file that could not be read whole: where it was
    // kept, or that it stays where it was and nothing is saved. Empty when
    // the file was read whole (or there was none).
    const juce::String& getDamagedFileReport() const noexcept { return damagedFileReport; }

    // Each value left out, and why; a declaration passed over.
    const juce::StringArray& getValuesLeftOut() const noexcept { return valuesLeftOut; }

    // The copy of the file not read whole; a file that does not exist when
    // there was none or it could not be kept.
    const juce::File& getDamagedFileCopy() const noexcept { return damagedFileCopy; }

    // Writes the values left out and the report, if any, to the log, a line
    // each. The application calls it once its log is open: the settings say
    // whether there is one.
    void logDamagedFile() const;

    static constexpr int saveDelayMs = 3000;
    static constexpr int damagedCopiesKept = 5;

    // What the file may hold, beyond the limits of every outside document
    // (XmlPrecheck::Limits): a folder tree's openness nests one level for
    // each open folder, as deep as a path can reach (4096 bytes, two for
    // each level at the least), and takes one attribute for each. The
    // program keeps a few dozen values; a user's file of values left by
    // other versions reached 11,000. The file's values together hold at most
    // maxFileNodes elements, maxFileAttributes attributes, maxFileReferences
    // references and maxFileNames different tag and attribute names (the
    // parser keeps every name in one sorted pool for the whole program, so
    // the cost of many grows with their square): the largest file admitted
    // is read in well under a second.
    static constexpr int maxFileDepth = 2048 + 8;
    static constexpr int maxValues = 16384;
    static constexpr int maxFileNodes = 65536;
    static constexpr int maxFileAttributes = 65536;
    static constexpr int maxFileReferences = 65536;
    static constexpr int maxFileNames = 4096;
    static constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;
    static constexpr int maxIndentedDepth = 16;

private:
    class Values;
    struct SaveTimer : juce::Timer
    {
        std::function<void()> onTime;
        void timerCallback() override { stopTimer(); onTime(); }
    };

    enum class Reading { whole, inPart, nothing };
    Reading readValues (const juce::File& from);
    void keepDamagedFileAside (const juce::File& damaged, bool valuesKept);
    void removeOldDamagedCopies (const juce::File& damaged);
    juce::String fileText() const;

    const juce::File file;
    SaveTimer saveTimer;
    // The values as the framework's properties file holds them; this class
    // reads and writes the file itself.
    std::unique_ptr<Values> propertiesFile;
    bool mayBeSaved = true;
    juce::CriticalSection saveLock;
    juce::String lastFailure;   // the reason of the last failed save, once logged
    juce::File damagedFileCopy;
    juce::String damagedFileReport;
    juce::StringArray valuesLeftOut;

    JUCE_DECLARE_NON_COPYABLE (UserSettings)
};

// Defaults that several readers of one key must agree on.
namespace SettingsDefaults
{
    // Logging is off unless the user turned it on: start-up and the settings
    // page's switch read the same value.
    inline constexpr bool createLogs = false;
} // namespace SettingsDefaults

// The application's settings file. Code below the
// application object reaches it through here; the application registers it
// while it exists. Must not be called when no settings file is registered.
UserSettings& getSettings();
void setCurrentSettings (UserSettings* settings);
bool hasCurrentSettings();

// The readers and writers that may run while no settings file is registered
// (tests, start-up, shut-down) go through these.
// The registered file's value for the key, else the default.
juce::var currentSetting (const juce::Identifier& key, const juce::var& defaultValue);
// The same read taken as a switch.
bool currentSettingFlag (const juce::Identifier& key, bool defaultValue);
// Stores the value in the registered file; without one, nothing.
void storeCurrentSetting (const juce::Identifier& key, const juce::var& value);
