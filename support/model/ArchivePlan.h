#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// What the update's installer may unpack from a downloaded archive, decided
// from the archive's entry list before anything is written, and the bounded
// copy that writes an entry. An archive is refused when it is empty, holds
// too many entries, an entry that is a link or whose path leaves the unpack
// folder, or entries that together say they expand past the bound. While
// writing, the bound holds again for what really comes out, whatever the
// entry list said. Plain functions; any thread.
namespace ArchivePlan
{
    struct Entry
    {
        juce::String path;
        juce::int64 statedSize = 0;   // the uncompressed size the archive states
        bool isSymbolicLink = false;
    };

    struct Limits
    {
        juce::int64 maxTotalBytes = 0;
        int maxEntries = 0;
    };

    // For an archive of this many bytes: it may expand to maxExpansion times
    // its size, at least to minBound and never past ceiling, in at most
    // maxEntryCount entries. An update holds one executable and a few files.
    Limits limitsFor (juce::int64 archiveBytes);
    constexpr juce::int64 maxExpansion = 20;
    constexpr juce::int64 minBound = 16 << 20;
    constexpr juce::int64 ceiling = juce::int64 (1) << 30;
    constexpr int maxEntryCount = 1000;

    enum class Verdict { ok, empty, unsafeEntry, tooManyEntries, tooLarge };

    struct Check
    {
        Verdict verdict = Verdict::ok;
        juce::String entry;   // the entry refused, for unsafeEntry
    };

    Check check (const std::vector<Entry>& entries, Limits limits);

    // The entry list of an opened archive.
    std::vector<Entry> entriesOf (juce::ZipFile& zip);

    // Whether an entry's path stays inside the folder it is unpacked into:
    // relative, without ".." parts, drive letters or control characters,
    // either separator counted.
    bool isSafePath (const juce::String& entryPath);

    // Whether the entry is a folder rather than a file.
    bool isFolder (const juce::String& entryPath);

    // Copies the stream into out, taking what it writes from budget; stops
    // with overBudget before writing past it, with stopped when shouldStop
    // says so between pieces.
    enum class Copy { ok, overBudget, readError, writeError, stopped };
    Copy copyBounded (juce::InputStream& in, juce::OutputStream& out, juce::int64& budget,
                      const std::function<bool()>& shouldStop = {});
} // namespace ArchivePlan
