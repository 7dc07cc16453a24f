#include "support/model/ArchivePlan.h"

#include <cstring>

namespace ArchivePlan
{
Limits limitsFor (juce::int64 archiveBytes)
{
    const auto scaled = archiveBytes > ceiling / maxExpansion ? ceiling : juce::jmax<juce::int64> (0, archiveBytes) * maxExpansion;
    return { juce::jlimit (minBound, ceiling, scaled), maxEntryCount };
}

Check check (const std::vector<Entry>& entries, Limits limits)
{
    if (entries.empty())
        return { Verdict::empty, {} };
    if ((juce::int64) entries.size() > (juce::int64) limits.maxEntries)
        return { Verdict::tooManyEntries, {} };

    juce::int64 total = 0;
    for (const auto& entry : entries)
    {
        if (entry.isSymbolicLink || ! isSafePath (entry.path))
            return { Verdict::unsafeEntry, entry.path };

        // Stated sizes are the archive's word: never negative, never summed past the bound.
        if (entry.statedSize < 0 || entry.statedSize > limits.maxTotalBytes - total)
            return { Verdict::tooLarge, {} };
        total += entry.statedSize;
    }
    return {};
}

std::vector<Entry> entriesOf (juce::ZipFile& zip)
{
    std::vector<Entry> entries;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (const auto* e = zip.getEntry (i))
            entries.push_back ({ e->filename, e->uncompressedSize, e->isSymbolicLink });
    return entries;
}

bool isSafePath (const juce::String& entryPath)
{
    if (entryPath.isEmpty())
        return false;

    // Byte by byte: stepping through malformed UTF-8 a character at a time
    // can step over the text's end, and an archive's names are what its
    // maker wrote. A malformed name is refused.
    const auto* bytes = entryPath.toRawUTF8();
    // Counted in bytes: the framework's count decodes and comes out short on
    // malformed text.
    const auto length = (int) std::strlen (bytes);
    if (! juce::CharPointer_UTF8::isValidString (bytes, length))
        return false;
    for (int i = 0; i < length; ++i)
        if ((unsigned char) bytes[i] < 0x20 || bytes[i] == 0x7f)
            return false;

    const auto normalised = entryPath.replaceCharacter ('\\', '/');
    if (normalised.startsWithChar ('/') || normalised.containsChar (':'))
        return false;

    juce::StringArray parts;
    parts.addTokens (normalised, "/", "");
    for (const auto& part : parts)
        if (part == "..")
            return false;

    return true;
}

bool isFolder (const juce::String& entryPath)
{
    return entryPath.endsWithChar ('/') || entryPath.endsWithChar ('\\');
}

Copy copyBounded (juce::InputStream& in, juce::OutputStream& out, juce::int64& budget, const std::function<bool()>& shouldStop)
{
    char piece[16384];

    for (;;)
    {
        if (shouldStop && shouldStop())
            return Copy::stopped;

        // One byte more than the budget allows is enough to know.
        const auto wanted = (int) juce::jmin<juce::int64> ((juce::int64) sizeof (piece), budget + 1);
        const auto got = in.read (piece, wanted);
        if (got < 0)
            return Copy::readError;
        if (got == 0)
            return in.isExhausted() ? Copy::ok : Copy::readError;
        if (got > budget)
            return Copy::overBudget;

        if (! out.write (piece, (size_t) got))
            return Copy::writeError;
        budget -= got;
    }
}
} // namespace ArchivePlan
