#include "patches/model/PatchNameFilter.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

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
