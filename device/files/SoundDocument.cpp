/*
 * Builds and reads the "Sound" XML documents of patch files. Writing composes a root with
 * createRoot (or addInfo), setRootAttributes and setPatchFirmwareVersion, then toText renders it.
 * Reading goes from bytes through isUtf8Text, the byte-order-mark strip and the size bound, then
 * XmlPrecheck's check, then the framework's parser. parseFile reads through RegularFile and may
 * instead hand over a document left by keepJudged in a process-wide slot guarded by a mutex.
 * Lookups match tags without regard to case; values bound for the device go through plainNumber
 * and Reading, other numbers through parseNumber.
 */
#include "device/files/SoundDocument.h"

#include "device/files/PlainDecimal.h"
#include "platform/RegularFile.h"

#include <cstring>
#include <mutex>

const juce::StringArray& SoundDocument::patchGenres()
{
    // A function-local static, so the list is built once, on first use, and shared by every
    // caller.
    static const juce::StringArray list {
        "NOT SET", "AMERICANA", "BLACK METAL", "BLUEGRASS", "BLUES", "CELTIC", "CLASSIC ROCK", "CLASSICAL",
        "COUNTRY", "DEATH METAL", "DISCO", "DJENT", "DOOM", "ELECTRONIC", "FOLK", "FUNK", "FUSION", "GOSPEL",
        "GRUNGE", "HARDCORE", "HEAVY ROCK", "HIP-HOP", "HOUSE", "INDIE", "INDUSTRIAL", "JAZZ", "JUNGLE",
        "MATHCORE", "METAL", "NEOCLASSICAL", "OPERA", "POP", "POP ROCK", "PROG", "PUNK", "RAP", "REGGAE",
        "R&B", "ROCK", "ROCKABILLY", "SAMBA", "SKA", "SOUL", "SURF", "TECHNO", "THRASH"
    };
    return list;
}

juce::String SoundDocument::genreName (int position)
{
    return patchGenres()[position];   // empty outside the list
}

std::unique_ptr<juce::XmlElement> SoundDocument::createRoot (const Info& info)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    addInfo (*root, info);
    return root;
}

void SoundDocument::addInfo (juce::XmlElement& root, const Info& info)
{
    auto* element = root.createNewChildElement ("Info");

    const auto add = [element] (const char* tag, const juce::String& text)
    {
        auto* child = element->createNewChildElement (tag);
        // An empty text leaves the element with no text child at all, as <Name/>, rather than one
        // holding an empty text.
        if (text.isNotEmpty())
            child->addTextElement (text);
    };

    add ("Name", info.name);
    add ("Creator", info.creator);
    add ("Genre", info.genre);
    add ("SubGenre", info.subGenre);
    add ("SearchTags", info.searchTags);
    add ("About", info.about);
}

void SoundDocument::setRootAttributes (juce::XmlElement& root, juce::Time when)
{
    // CE and CS are always written as 1; only LastModified varies between saves.
    root.setAttribute ("CE", 1);
    root.setAttribute ("CS", 1);
    root.setAttribute ("LastModified", lastModifiedText (when));
}

void SoundDocument::setPatchFirmwareVersion (juce::XmlElement& root, int firmwareVersion)
{
    root.setAttribute ("FirmwareVersion", firmwareVersion);
}

juce::String SoundDocument::lastModifiedText (juce::Time when)
{
    return when.formatted ("%d/%m/%Y %H:%M:%S");
}

juce::String SoundDocument::toText (const juce::XmlElement& root)
{
    return root.toString();
}

namespace
{
    XmlPrecheck::Limits documentLimits()
    {
        // Only the depth limit is set here; every other limit keeps XmlPrecheck's default.
        XmlPrecheck::Limits limits;
        limits.maxDepth = SoundDocument::maxDepth;
        return limits;
    }

    // The framework's parser recurses per level and trusts what it is given;
    // it only ever sees text that passed the check, without its processing
    // instructions. Parsed with no input source, so nothing can name an
    // outside file for it to read.
    SoundDocument::Judgement checkAndParse (const char* text, size_t size)
    {
        SoundDocument::Judgement judged;
        std::string checked;
        // checked receives the text the check accepted, and only that text reaches the parser
        // below, never the caller's original.
        judged.check = XmlPrecheck::check (text, size, documentLimits(), checked);
        if (judged.check != XmlPrecheck::Verdict::accepted)
            return judged;

        juce::XmlDocument document (juce::String::fromUTF8 (checked.data(), (int) checked.size()));
        // A null root here leaves check at accepted, which is how a Judgement tells a parser
        // refusal from a precheck refusal.
        judged.root = document.getDocumentElement();
        return judged;
    }
}

std::unique_ptr<juce::XmlElement> SoundDocument::parse (const juce::String& text)
{
    // Unlike judgeBytes, no UTF-8 test, byte-order-mark strip or maxFileBytes bound is applied:
    // the text goes straight to the check.
    return checkAndParse (text.toRawUTF8(), text.getNumBytesAsUTF8()).root;
}

bool SoundDocument::isUtf8Text (const void* data, size_t size) noexcept
{
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    size_t i = 0;

    while (i < size)
    {
        const auto lead = bytes[i++];
        size_t extra = 0;

        // NUL is refused even though it is valid UTF-8, so a binary file with zero bytes never
        // reaches the parser.
        if (lead == 0)
            return false;
        if (lead < 0x80)
            continue;
        // Lead bytes 0xc0 and 0xc1, bytes above 0xf4, and continuation bytes 0x80 to 0xbf standing
        // alone all fall to the final else and fail.
        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
            extra = 2;
        else if (lead >= 0xf0 && lead <= 0xf4)
            extra = 3;
        else
            return false;

        // i never exceeds size here, so the subtraction cannot wrap. For bytes 41 e2 82, the lead
        // e2 at i=2 needs 2 more but only 1 remains, so the text is refused.
        if (extra > size - i)
            return false;

        for (size_t k = 0; k < extra; ++k)
            if ((bytes[i++] & 0xc0) != 0x80)
                return false;
    }

    return true;
}

SoundDocument::Judgement SoundDocument::judgeBytes (const void* data, size_t size)
{
    // The framework's text decoding trusts its input: a malformed sequence
    // makes it read past the end. Patch files are written as UTF-8, so
    // anything else is not a patch file.
    Judgement judged;
    judged.utf8 = isUtf8Text (data, size);
    if (! judged.utf8)
        return judged;

    const auto* bytes = static_cast<const char*> (data);
    // The mark is stripped after the UTF-8 test because it is itself valid UTF-8; a file holding
    // only the mark is left with size 0 and judged malformed.
    if (size >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
    {
        bytes += 3;
        size -= 3;
    }

    // The bound is measured after the mark is removed, so a file of exactly maxFileBytes plus a
    // mark still passes.
    if (size == 0 || size > maxFileBytes)
    {
        judged.check = XmlPrecheck::Verdict::malformed;
        return judged;
    }

    return checkAndParse (bytes, size);
}

std::unique_ptr<juce::XmlElement> SoundDocument::parseBytes (const void* data, size_t size)
{
    return judgeBytes (data, size).root;
}

namespace
{
    // The document a judge read last, for the reader that opens the file next.
    struct JudgedDocument
    {
        std::mutex lock;
        juce::String path;
        juce::MemoryBlock bytes;
        std::unique_ptr<juce::XmlElement> root;
    };

    JudgedDocument& judgedDocument()
    {
        // One slot for the whole process; every thread shares it, hence the lock.
        static JudgedDocument kept;
        return kept;
    }
}

void SoundDocument::keepJudged (const juce::File& file, const juce::MemoryBlock& bytes, std::unique_ptr<juce::XmlElement> root)
{
    auto& kept = judgedDocument();
    const std::lock_guard<std::mutex> locked (kept.lock);
    kept.path = file.getFullPathName();
    // Replaces whatever was kept before; only the latest judged file can be handed over.
    kept.bytes = bytes;
    kept.root = std::move (root);
}

std::unique_ptr<juce::XmlElement> SoundDocument::parseFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // Any status but ok, including a file larger than the limit, counts as unreadable.
    const bool read = RegularFile::read (file, (juce::int64) maxFileBytes, bytes) == RegularFile::Status::ok;

    std::unique_ptr<juce::XmlElement> judged;
    {
        auto& kept = judgedDocument();
        const std::lock_guard<std::mutex> locked (kept.lock);
        // The hand-over needs the same full path and byte-for-byte equal contents, so a file
        // changed since it was judged is parsed afresh.
        if (read && kept.path == file.getFullPathName() && kept.bytes == bytes)
            judged = std::move (kept.root);
        // The slot is emptied on every call, matched or not, so a kept document serves at most one
        // parseFile.
        kept.path.clear();
        kept.bytes.reset();
        kept.root.reset();
    }

    // Freed outside the lock, as a document parsed here would be.
    if (! read)
        return nullptr;
    if (judged != nullptr)
        return judged;

    // No kept document matched: the bytes are judged in full, as a file never judged before would
    // be.
    return parseBytes (bytes.getData(), bytes.getSize());
}

juce::XmlElement* SoundDocument::findChild (const juce::XmlElement* parent, juce::StringRef tag)
{
    if (parent == nullptr)
        return nullptr;

    // Text children are skipped and the first match wins; a second element with the same tag is
    // never seen.
    for (auto* child : parent->getChildIterator())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

juce::XmlElement* SoundDocument::findPath (const juce::XmlElement* parent, std::initializer_list<const char*> tags)
{
    // An empty tag list returns the parent itself; a null parent gives null at the first step,
    // because findChild returns null for it.
    auto* element = const_cast<juce::XmlElement*> (parent);

    for (auto* tag : tags)
        if ((element = findChild (element, tag)) == nullptr)
            return nullptr;

    return element;
}

bool SoundDocument::hasChildren (const juce::XmlElement* parent, std::initializer_list<const char*> tags)
{
    if (parent == nullptr)
        return false;

    // An empty list gives true for any non-null parent.
    for (auto* tag : tags)
        if (findChild (parent, tag) == nullptr)
            return false;

    return true;
}

std::optional<int> SoundDocument::plainNumber (const juce::String& text, int lowest, int highest)
{
    const auto blanks = " \t\r\n";
    // Blanks around the digits are trimmed, but not inside them: " 12\n" gives 12, while "1 2"
    // gives nothing.
    return plainDecimal (text.trimCharactersAtStart (blanks).trimCharactersAtEnd (blanks), lowest, highest);
}

std::optional<int> SoundDocument::Reading::take (const juce::String& what, const juce::String& text, int highest)
{
    // Once a fault is recorded, later takes return nothing and the first fault is kept.
    if (! isValid())
        return std::nullopt;

    if (const auto number = plainNumber (text, 0, highest))
        return number;

    // The text as it stands, shortened: a hostile file may hold megabytes.
    const auto shown = text.length() > 24 ? text.substring (0, 24) + "..." : text;
    fault = what + " holds \"" + shown + "\", not a whole number from 0 to " + juce::String (highest);
    return std::nullopt;
}

SoundDocument::Reading& SoundDocument::Reading::finish()
{
    // take never touches writes; the values a reader pushed before a fault are dropped here, so
    // writes may be used only after finish.
    if (! isValid())
        writes.clear();
    return *this;
}

int SoundDocument::parseNumber (const juce::String& text) noexcept
{
    // Leading whitespace is skipped and one '-' is allowed; there is no '+'. Digits stop at the
    // first other character: "12abc" gives 12, while "" and "abc" give 0.
    auto s = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *s == '-';
    if (negative)
        ++s;

    // Unsigned arithmetic wraps where the framework's would; a huge number
    // keeps the low bits of its true value.
    std::uint32_t value = 0;
    for (;;)
    {
        const auto c = s.getAndAdvance();
        if (c < '0' || c > '9')
            break;
        // Wraps modulo 2^32: "4294967297" gives 1.
        value = value * 10u + (std::uint32_t) (c - '0');
    }

    if (negative)
        value = 0u - value;

    return (int) value;
}

int SoundDocument::readNumber (const juce::XmlElement* element)
{
    // getAllSubText joins the text of all descendants, so text split across child elements is read
    // as one number.
    return element == nullptr ? 0 : parseNumber (element->getAllSubText());
}

int SoundDocument::readAttribute (const juce::XmlElement* element, juce::StringRef name)
{
    return element == nullptr ? 0 : parseNumber (element->getStringAttribute (name));
}

juce::String SoundDocument::readName (const juce::XmlElement& root)
{
    if (auto* name = findPath (&root, { "Info", "Name" }))
        return name->getAllSubText();

    return {};
}

int SoundDocument::readFirmwareVersion (const juce::XmlElement& root)
{
    return readAttribute (&root, "FirmwareVersion");
}

juce::String SoundDocument::infoText (const juce::XmlElement& root)
{
    juce::String text;
    // info may be null; findChild returns null for a null parent, so every lookup below then finds
    // nothing.
    auto* info = findChild (&root, "Info");

    const auto textOf = [info] (const char* tag)
    {
        auto* element = findChild (info, tag);
        return element != nullptr ? element->getAllSubText() : juce::String();
    };
    const auto addLine = [&text] (const juce::String& label, const juce::String& value) { text << label << value << "\n"; };

    if (const auto creator = textOf ("Creator"); creator.isNotEmpty())
        addLine ("Creator: ", creator);

    if (const auto date = root.getStringAttribute ("LastModified"); date.isNotEmpty())
        addLine ("Date: ", date);

    // A document without Info has no genre (-1), rather than "NOT SET".
    const auto genreOf = [info] (const char* tag)
    {
        auto* element = findChild (info, tag);
        return element != nullptr ? readNumber (element) : -1;
    };

    if (const auto genre = genreOf ("Genre"); genre != -1)
        addLine ("Genre: ", genreName (genre));

    if (const auto subGenre = genreOf ("SubGenre"); subGenre != -1)
        addLine ("Sub-Genre: ", genreName (subGenre));

    if (const auto tags = textOf ("SearchTags"); tags.isNotEmpty())
        addLine ("Search Tags: ", tags);

    if (const auto about = textOf ("About"); about.isNotEmpty())
        addLine ("About: ", about);

    return text;
}

juce::String SoundDocument::legalFileName (const juce::String& name)
{
    auto legal = juce::File::createLegalFileName (name);

    // The legal-name rule already removes both separators; a name made of
    // dots alone ("..") or starting with one would still climb up or hide.
    int start = 0;
    // Dots and blanks are stripped only at the start: "..secret" becomes "secret" and " .x"
    // becomes "x", while ".." becomes empty.
    while (start < legal.length() && (legal[start] == '.' || juce::CharacterFunctions::isWhitespace (legal[start])))
        ++start;

    return legal.substring (start);
}

juce::File SoundDocument::fileInFolder (const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    auto legal = legalFileName (name);
    // For example ".." or a name made only of reserved characters is saved as "Patch" plus the
    // extension.
    if (legal.isEmpty())
        legal = fallbackName;

    // Joined by hand: the framework reads a child name that starts with "~"
    // as a path below the home folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + legal + extension);
}
