#include "patches/model/FolderScan.h"

#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

// The folders a patch tree lists and enters, on real folders and links.
namespace folderScanTests
{
namespace
{
    void make (const juce::File& root, const juce::String& path)
    {
        auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<Sound/>");
    }

    bool link (const juce::File& from, const juce::String& target)
    {
        // Relative targets, as a user's "ln -s ../.." makes them.
        return ::symlink (target.toRawUTF8(), from.getFullPathName().toRawUTF8()) == 0;
    }

    juce::StringArray names (const std::vector<FolderScan::Entry>& entries)
    {
        juce::StringArray shown;
        for (const auto& e : entries)
            shown.add (e.name + (e.isDirectory ? "/" : ""));
        return shown;
    }

    // Documents/Tarnowick/Saved Patches holding a link to itself, one to
    // its grandparent, two folders linking to each other, a link to a folder
    // inside the tree, one to a folder elsewhere, and patch files beside.
    struct LoopedLibrary
    {
        LoopedLibrary()
        {
            root.createDirectory();
            for (int i = 1; i <= 20; ++i)
                make (root, "Patch " + juce::String (i) + ".tarnw");
            make (root, "A/In A.tarnw");
            make (root, "B/In B.tarnw");
            make (outside, "Far.tarnw");
            EXPECT_TRUE (link (root.getChildFile ("Self"), "."));
            EXPECT_TRUE (link (root.getChildFile ("Grandparent"), "../.."));
            EXPECT_TRUE (link (root.getChildFile ("A/To B"), "../B"));
            EXPECT_TRUE (link (root.getChildFile ("B/To A"), "../A"));
            EXPECT_TRUE (link (root.getChildFile ("Also A"), "A"));
            EXPECT_TRUE (link (root.getChildFile ("Elsewhere"), outside.getFullPathName()));
            EXPECT_TRUE (link (outside.getChildFile ("Back"), root.getFullPathName()));
        }

        TemporaryFolder temp;
        const juce::File root { temp.root.getChildFile ("Documents/Tarnowick/Saved Patches") };
        const juce::File outside { temp.root.getChildFile ("Elsewhere on disk") };
    };
}

TEST (FolderScan, ALinkBackIntoTheTreeIsLeftOutAndAFolderElsewhereIsEntered)
{
    LoopedLibrary library;
    const auto& root = library.root;

    struct Case { const char* folder; bool entered; };
    const Case cases[] = {
        { "",                   true },    // the tree's root itself
        { "A",                  true },
        { "B",                  true },
        { "Self",               false },   // the root again
        { "Grandparent",        false },   // holds the root
        { "A/To B",             false },   // B is listed at its own place
        { "B/To A",             false },
        { "Also A",             false },
        { "Elsewhere",          true },    // outside the tree: entered once
        { "Elsewhere/Back",     false },   // and its way back is not
        { "Self/A",             false },   // nothing below a refused step
        { "Grandparent/Tarnowick", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FolderScan::entersFolder (root, c.folder[0] == 0 ? root : root.getChildFile (c.folder)), c.entered) << c.folder;

    juce::StringArray top;
    for (int i = 1; i <= 20; ++i)
        top.add ("Patch " + juce::String (i) + ".tarnw");
    top.addArray ({ "A/", "B/", "Elsewhere/" });
    top.sortNatural();
    EXPECT_EQ (names (FolderScan::list (root, root, nullptr)), top);

    EXPECT_EQ (names (FolderScan::list (root, root.getChildFile ("A"), nullptr)), juce::StringArray ("In A.tarnw"));
    EXPECT_EQ (names (FolderScan::list (root, root.getChildFile ("Elsewhere"), nullptr)), juce::StringArray ("Far.tarnw"));
}

TEST (FolderScan, ListsInNaturalOrderWhatTheFilterTakesWithoutHiddenEntries)
{
    TemporaryFolder temp;
    for (auto* path : { "Patch 10.tarnw", "Patch 9.tarnw", "patch 1.tarnw", ".hidden.tarnw", "notes.txt", "Live/x.tarnw" })
        make (temp.root, path);
    temp.root.getChildFile (".Hidden folder").createDirectory();

    const juce::WildcardFileFilter filter ("*.tarnw", "*", "Patches");
    EXPECT_EQ (names (FolderScan::list (temp.root, temp.root, &filter)),
               juce::StringArray ({ "Live/", "patch 1.tarnw", "Patch 9.tarnw", "Patch 10.tarnw" }));
    EXPECT_EQ (names (FolderScan::list (temp.root, temp.root, nullptr)).size(), 5);
    EXPECT_TRUE (FolderScan::list (temp.root, temp.root.getChildFile ("Missing"), &filter).empty());
}
}
