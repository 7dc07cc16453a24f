#include "patches/model/PatchNameFilter.h"

#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchNameFilterTests
{

namespace
{
    juce::File make (const juce::File& root, const juce::String& path)
    {
        auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        return file;
    }
}

// Which files and folders the local tree keeps for a name text: files of the
// tree's kind whose name (without the extension) holds the text, blanks and
// case ignored; folders that hold such a file at any depth.
TEST (PatchNameFilter, KeepsMatchingPatchesAndTheFoldersHoldingThem)
{
    TemporaryFolder folder;
    const auto& root = folder.root;
    for (auto* path : { "Clean Lead.tarnw", "Crunch.tarnw", "Lead notes.txt", "Lead.torvan", "Live/Solo.tarnw",
                        "Live/Deep/Big Lead.tarnw", "Studio/Lead.torvan", "Studio/.Hidden Lead.tarnw" })
        make (root, path);
    root.getChildFile ("Empty").createDirectory();

    struct Case { const char* text; const char* entry; bool kept; };
    const Case cases[] = {
        { "",        "Crunch.tarnw",            true },
        { "",        "Lead notes.txt",          false },   // not a patch of this kind
        { "",        "Empty",                   true },    // no text: every folder
        { "lead",    "Clean Lead.tarnw",        true },
        { "lead",    "Crunch.tarnw",            false },
        { "lead",    "Lead.torvan",             false },
        { "lead",    "Live",                    true },    // two levels down
        { "lead",    "Live/Deep",               true },
        { "lead",    "Studio",                  false },   // only other kinds and a hidden file
        { "lead",    "Empty",                   false },
        { " LE AD ", "Clean Lead.tarnw",        true },
        { "   ",     "Crunch.tarnw",            true },    // blanks only: no text
        { "   ",     "Studio",                  true },
        { "solo",    "Live",                    true },
        { "solo",    "Live/Deep",               false },
        { "tarnw",   "Crunch.tarnw",            false },   // the extension is not matched
        { "n l",     "Clean Lead.tarnw",        true },
    };

    PatchNameFilter filter ("*.tarnw", "Patches");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " / " + c.entry);
        filter.setNameText (c.text);
        const auto entry = root.getChildFile (c.entry);
        const bool kept = entry.isDirectory() ? filter.isDirectorySuitable (entry) : filter.isFileSuitable (entry);
        EXPECT_EQ (kept, c.kept);
    }

    EXPECT_EQ (PatchNameFilter ("*.torvan", "TorVan Patches", "lead").getNameText(), "lead");
    EXPECT_TRUE (PatchNameFilter ("*.torvan", "TorVan Patches", "lead").isDirectorySuitable (root.getChildFile ("Studio")));
}

// A link that leads back up the tree is walked once: the folder test ends.
TEST (PatchNameFilter, ALinkBackUpTheTreeEndsTheFolderTest)
{
    TemporaryFolder folder;
    const auto& root = folder.root;
    make (root, "Live/Song.tarnw");
    ASSERT_TRUE (root.getChildFile ("Live").createSymbolicLink (root.getChildFile ("Live/Loop"), true));

    PatchNameFilter filter ("*.tarnw", "Patches", "nothing like it");
    EXPECT_FALSE (filter.isDirectorySuitable (root.getChildFile ("Live")));
    filter.setNameText ("song");
    EXPECT_TRUE (filter.isDirectorySuitable (root.getChildFile ("Live")));
}

// The folder test reads each subtree once per text: asked about every level
// of a deep tree, top down, it walks the disk once; the next keystroke, which
// narrows the text, walks only below folders that held a match; a text that
// is not a narrowing, or forgetFolders after a change on the disk, reads
// afresh. The answers stay those of a full look.
TEST (PatchNameFilter, ReadsEachSubtreeOncePerText)
{
    TemporaryFolder folder;
    const auto& root = folder.root;
    make (root, "A/B/C/D/Deep Lead.tarnw");
    make (root, "Other/X/Y/Crunch.tarnw");
    const char* levels[] = { "A", "A/B", "A/B/C", "A/B/C/D" };

    PatchNameFilter filter ("*.tarnw", "Patches", "lead");
    for (auto* level : levels)
        EXPECT_TRUE (filter.isDirectorySuitable (root.getChildFile (level))) << level;
    EXPECT_FALSE (filter.isDirectorySuitable (root.getChildFile ("Other")));
    EXPECT_FALSE (filter.isDirectorySuitable (root.getChildFile ("Other/X")));
    EXPECT_EQ (filter.getWalkCount(), 2);   // one per subtree asked about first

    struct Step { const char* text; bool forget; bool kept; int walks; };
    const Step steps[] = {
        { "leads",  false, false, 1 },   // narrows: "Other" stays without a match, unread
        { "ead",    false, true,  2 },   // widens: both read afresh
        { "ead",    true,  true,  2 },   // the same text after a change on the disk
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.text);
        filter.setNameText (step.text);
        if (step.forget)
            filter.forgetFolders();
        const auto before = filter.getWalkCount();
        for (auto* level : levels)
            EXPECT_EQ (filter.isDirectorySuitable (root.getChildFile (level)), step.kept) << level;
        EXPECT_FALSE (filter.isDirectorySuitable (root.getChildFile ("Other")));
        EXPECT_EQ (filter.getWalkCount() - before, step.walks);
    }

    // A file that appears is seen once the filter forgets what it read.
    make (root, "Other/X/Y/Lead Two.tarnw");
    filter.setNameText ("lead");
    filter.forgetFolders();
    EXPECT_TRUE (filter.isDirectorySuitable (root.getChildFile ("Other/X")));
}
} // namespace patchNameFilterTests
