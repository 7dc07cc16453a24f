#include "patches/PatchFolderList.h"

#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Reading ahead: with it, a folder's read also lists the folders it brings
// anew (a tree whose new folders open by default would ask for each);
// without it, or for a folder the tree closed, only what is asked for.
namespace
{
    // root: A/ (B/ (C/ (Lead.tarnw))), Side/ (Clean.tarnw)
    struct ListRig
    {
        ListRig()
        {
            for (const auto* path : { "A/B/C/Lead.tarnw", "Side/Clean.tarnw" })
            {
                auto file = temp.root.getChildFile (path);
                file.getParentDirectory().createDirectory();
                file.replaceWithText (path);
            }
            scanner.startThread();
        }

        bool settles()
        {
            return UiTestHelpers::pumpUntil ([&] { return ! list.isStillLoading(); });
        }

        juce::StringArray listedOf (std::initializer_list<const char*> folders) const
        {
            juce::StringArray listed;
            for (const auto* folder : folders)
                if (list.entriesOf (temp.root.getChildFile (folder)) != nullptr)
                    listed.add (folder);
            return listed;
        }

        TemporaryFolder temp;
        juce::TimeSliceThread scanner { "list test scanner" };
        PatchFolderList list { nullptr, scanner };
    };

    const std::initializer_list<const char*> allFolders { "", "A", "A/B", "A/B/C", "Side" };
}

TEST (PatchFolderList, ReadsAheadTheFoldersAListingBringsOnlyWhenSet)
{
    struct Case
    {
        bool readsAhead;
        juce::StringArray listed;
    };
    const Case cases[] = {
        { false, { "" } },
        { true, { "", "A", "A/B", "A/B/C", "Side" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.readsAhead ? "reading ahead" : "not reading ahead");
        ListRig r;
        r.list.setReadsAhead (c.readsAhead);
        r.list.setDirectory (r.temp.root);
        ASSERT_TRUE (r.settles());
        EXPECT_EQ (r.listedOf (allFolders), c.listed);
    }
}

TEST (PatchFolderList, AFolderClosedIsNotReadAheadAgainButANewOneIs)
{
    ListRig r;
    r.list.setReadsAhead (true);
    r.list.setDirectory (r.temp.root);
    ASSERT_TRUE (r.settles());

    // The tree closed "A": its listing and those below it go, and a rescan
    // reads only what stays open, plus a folder made meanwhile.
    r.list.forget (r.temp.root.getChildFile ("A"));
    r.temp.root.getChildFile ("New/Inner").createDirectory();
    r.list.refresh();
    ASSERT_TRUE (r.settles());
    EXPECT_EQ (r.listedOf ({ "", "A", "A/B", "A/B/C", "Side", "New", "New/Inner" }),
               juce::StringArray ({ "", "Side", "New", "New/Inner" }));

    // Asked for again (the user opens it), it is read, and what it brings.
    r.list.request (r.temp.root.getChildFile ("A"));
    ASSERT_TRUE (r.settles());
    EXPECT_EQ (r.listedOf (allFolders), juce::StringArray ({ "", "A", "A/B", "A/B/C", "Side" }));
}
