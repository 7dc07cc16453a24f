#pragma once

#include "base/XmlPrecheck.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

// What the two kinds of patch file (".tarnw" amplifier patches, ".torvan"
// cabinet patches) share: an XML document whose root is "Sound", with an
// "Info" element first and the root attributes CE, CS, LastModified and
// FirmwareVersion. Only the core of the framework is used here, so the
// readers can be fuzzed on their own.
//
// Reading: element tags match case-insensitively, attribute names exactly.
// A value bound for the device must be a plain whole number
// within its parameter's range (plainNumber, Reading): anything else makes
// the document one that is not loaded, never a value cut to fit. Numbers
// that go nowhere near the device (FirmwareVersion, the genres) are read by
// the framework's integer rule (parseNumber).
class SoundDocument
{
public:
    // The description a user gives a patch when saving it.
    struct Info
    {
        juce::String name;
        juce::String creator;
        juce::String genre;       // a position in patchGenres() as decimal text, "-1" when none was chosen
        juce::String subGenre;
        juce::String searchTags;
        juce::String about;
    };

    // One value a reader stores: the parameter's index and its byte.
    struct ValueWrite
    {
        int index;
        unsigned char value;

        bool operator== (const ValueWrite& other) const noexcept { return index == other.index && value == other.value; }
    };

    // What a reader takes from a document for the device: the values to
    // store, in reading order, or why the document cannot be loaded. A value
    // is taken only when it is a plain whole number within its parameter's
    // range (see plainNumber); the first one that is not names the fault and
    // leaves writes empty, so a caller cannot store part of a document.
    struct Reading
    {
        std::vector<ValueWrite> writes;
        juce::String fault;    // for the log: which value, and what it held

        bool isValid() const noexcept { return fault.isEmpty(); }

        // The number text holds from 0 to highest, or nothing after recording
        // the fault (what names the element or attribute).
        std::optional<int> take (const juce::String& what, const juce::String& text, int highest);

        // Called by a reader when it has read everything.
        Reading& finish();
    };

    static constexpr const char* rootTag = "Sound";
    static constexpr const char* ampExtension = ".tarnw";
    static constexpr const char* cabExtension = ".torvan";

    // Patch files and backups hold a few kilobytes, four or five levels deep.
    // Anything far beyond is refused as corrupt before it is read or parsed.
    static constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;
    static constexpr int maxDepth = 32;

    // The 46 genres, "NOT SET" first.
    static const juce::StringArray& patchGenres();

    // The genre at a position, or the empty text outside the list.
    static juce::String genreName (int position);

    // A new root "Sound" with its Info element.
    static std::unique_ptr<juce::XmlElement> createRoot (const Info& info);

    // Adds Info as the root's last child; empty texts give empty elements.
    static void addInfo (juce::XmlElement& root, const Info& info);

    // Sets CE, CS and LastModified (from when), in that order.
    static void setRootAttributes (juce::XmlElement& root, juce::Time when);

    // Sets FirmwareVersion, the number that ties the document to a device
    // (the amplifier generation, or the cabinet format version). Set after
    // setRootAttributes, so it is the root's last attribute.
    static void setPatchFirmwareVersion (juce::XmlElement& root, int firmwareVersion);

    // The local date and time as LastModified holds it: 10/05/2022 09:16:38.
    static juce::String lastModifiedText (juce::Time when);

    // The document in the framework's default text form: declaration, an
    // empty line, two spaces a level, CR LF line ends.
    static juce::String toText (const juce::XmlElement& root);

    // Parses a document from text; null when it is not well-formed XML, is
    // nested deeper than maxDepth, holds more attributes or different names
    // than XmlPrecheck's limits, or holds a DTD or a reference other than
    // the five named ones and numeric ones (see XmlPrecheck). Processing
    // instructions are ignored. Time grows in step with the length.
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    // What one pass over a file's bytes made of them: the document, or why
    // there is none.
    struct Judgement
    {
        std::unique_ptr<juce::XmlElement> root;   // null when refused
        // False when the bytes are no UTF-8 text at all (other encodings,
        // malformed sequences, NUL bytes); the rest is then unset.
        bool utf8 = true;
        // The check's verdict (see XmlPrecheck): accepted with a null root
        // when the framework's parser refused what the check let through;
        // malformed for text that is empty but for a byte-order mark, or
        // larger than maxFileBytes.
        XmlPrecheck::Verdict check = XmlPrecheck::Verdict::accepted;
    };

    // Judges the bytes of a file: UTF-8, with or without a byte-order mark,
    // at most maxFileBytes, then the check and the parser, each once. A pile
    // past a count bound costs the one walk of the check and nothing more.
    static Judgement judgeBytes (const void* data, size_t size);

    // judgeBytes' document alone.
    static std::unique_ptr<juce::XmlElement> parseBytes (const void* data, size_t size);

    // True when the bytes are well-formed UTF-8 without NUL bytes.
    static bool isUtf8Text (const void* data, size_t size) noexcept;

    // Reads the file and parses its bytes; null when it cannot be read or
    // parsed. Only a regular file of at most maxFileBytes is read: a larger
    // one, a folder, a named pipe or a device is refused without waiting.
    // When the file still holds the bytes of the document last kept with
    // keepJudged, that document is handed over instead of parsed again.
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

    // Keeps the document just parsed from the file's bytes for the next
    // parseFile, which takes it when the file is the same and unchanged
    // (byte for byte): a file judged before it is opened is parsed once.
    // One document is kept; the next parseFile of any file drops it. Any
    // thread.
    static void keepJudged (const juce::File& file, const juce::MemoryBlock& bytes, std::unique_ptr<juce::XmlElement> root);

    // The first child element whose tag matches without regard to case.
    static juce::XmlElement* findChild (const juce::XmlElement* parent, juce::StringRef tag);

    // findChild along a path of tags; null when any step is missing.
    static juce::XmlElement* findPath (const juce::XmlElement* parent, std::initializer_list<const char*> tags);

    // True when the parent has every child named.
    static bool hasChildren (const juce::XmlElement* parent, std::initializer_list<const char*> tags);

    // A value as the writers write it: a plain decimal whole number from
    // lowest to highest (leading zeros allowed), with blanks, tabs and line
    // ends around it allowed, as an XML editor may lay a document out. No
    // sign, point, exponent or other character; nothing for an empty text.
    static std::optional<int> plainNumber (const juce::String& text, int lowest, int highest);

    // A number read from text by the framework's integer rule, wrapping in
    // 32 bits as it does (so its low 8 bits are those of the written number).
    static int parseNumber (const juce::String& text) noexcept;

    // The number an element holds (all text inside it); 0 for a missing element.
    static int readNumber (const juce::XmlElement* element);

    // The number of an attribute; 0 when it is absent.
    static int readAttribute (const juce::XmlElement* element, juce::StringRef name);

    static unsigned char lowByte (int number) noexcept { return (unsigned char) (number & 0xff); }

    // The text of Info/Name, or empty when either is missing.
    static juce::String readName (const juce::XmlElement& root);

    // The root's FirmwareVersion.
    static int readFirmwareVersion (const juce::XmlElement& root);

    // The information box's text: a line each for the creator, the date,
    // the genres (none for -1), the search tags and the about text, each
    // only when there is something to show.
    static juce::String infoText (const juce::XmlElement& root);

    // The patch name made a file name that stays inside its folder: the
    // framework's legal-file-name rule (quotes, separators and other reserved
    // characters removed, 128 characters at most), then leading dots and
    // blanks removed so it can neither climb out nor hide. Empty when nothing
    // is left.
    static juce::String legalFileName (const juce::String& name);

    // The file for a patch name in a folder: its legal name with the
    // extension; a name with nothing legal in it gives fallbackName. Always a
    // direct child of the folder.
    static juce::File fileInFolder (const juce::File& folder, const juce::String& name, const juce::String& extension);

    static constexpr const char* fallbackName = "Patch";
};
