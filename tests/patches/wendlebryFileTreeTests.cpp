/*
 * Drives a wendlebryFileTree over a real temporary folder and checks several things: where dragged
 * files and folders land on disk, when a same-named file is replaced, which drags the tree accepts
 * and when its drop marker is painted. Each test builds a TreeRig, which writes the files, starts
 * the list's scanner thread and waits until every row is laid out. Helpers then turn paths into
 * row positions and selections, and drops are made by calling the tree's drag callbacks directly.
 * After files change on disk, rescan must run before positions are looked up again.
 */
#include "patches/wendlebryFileTree.h"

#include "rigs/PixelProbe.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Moving patch files and folders by dragging them within the tree, on real
// folders on disk.
namespace
{
    // The description the tree is given for its own drags; drag() uses it by default, and a drag
    // with any other description is refused.
    const juce::String dragName { "LocalPatchesDrag" };

    // root: Clean.tarnw, Lead.tarnw, Live/ (Inner/ (Deep.tarnw), Song.tarnw),
    // Live.set/, Patches/ -- every folder open.
    struct TreeRig
    {
        TreeRig()
        {
            // Each file is written with its own relative path as its text, so a moved file still
            // shows which one it was, as the replace test checks.
            for (const auto* path : { "Lead.tarnw", "Clean.tarnw", "Live/Song.tarnw", "Live/Inner/Deep.tarnw" })
            {
                auto file = root().getChildFile (path);
                file.getParentDirectory().createDirectory();
                file.replaceWithText (path);
            }
            root().getChildFile ("Live.set").createDirectory();
            root().getChildFile ("Patches").createDirectory();

            // The scanner thread runs before the list is given its folder; rows appear only once
            // the scan has filled the list.
            scanner.startThread();
            list.setDirectory (root());
            tree.setDragAndDropDescription (dragName);
            tree.setMultiSelectEnabled (true);
            tree.setDefaultOpenness (true);
            // Row height 22 sets every y used below: rowY (2) is 2 * 22 + 11 = 55.
            tree.setItemHeight (22);
            tree.setSize (300, 400);
            // Eight rows: five top-level entries, Inner and Song.tarnw inside Live, and Deep.tarnw
            // inside Inner.
            waitForRows (8);
        }

        const juce::File& root() const { return temp.root; }

        void waitForRows (int rows)
        {
            EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] {
                // The row count alone is not enough; the last row must also be found at its y, so
                // positions read afterwards match the laid-out tree.
                return tree.getNumRowsInTree() == rows && tree.entryAt (rowY (rows - 1)).has_value();
            }));
        }

        // After a move: the list rescans, as its folder watcher would make it.
        void rescan (int rows)
        {
            // The list is refreshed before the tree so the tree rebuilds from the new scan; the
            // caller passes the row count expected afterwards, 9 once one file or folder is added.
            list.refresh();
            tree.refresh();
            waitForRows (rows);
        }

        juce::TreeViewItem* itemOf (const juce::String& path) const
        {
            const auto full = root().getChildFile (path).getFullPathName();
            // Rows are matched by comparing their unique name with the full path, so a path is
            // found only while its row is shown; otherwise the result is nullptr.
            for (int row = 0; row < tree.getNumRowsInTree(); ++row)
                if (auto* item = tree.getItemOnRow (row); item != nullptr && item->getUniqueName() == full)
                    return item;
            return nullptr;
        }

        int rowY (int row) const
        {
            // The vertical middle of a row: with height 22, row 0 is at 11, and row 20 is at 451,
            // below the eight rows and past the 400-pixel tree, which is where the
            // below-the-last-row case drops.
            return row * tree.getItemHeight() + tree.getItemHeight() / 2;
        }

        // The middle of the row that shows the path.
        int yOf (const juce::String& path) const
        {
            auto* item = itemOf (path);
            EXPECT_NE (item, nullptr) << path;
            // Takes the item's position in the tree rather than its row index; -1 is returned only
            // after the EXPECT above has already failed.
            return item != nullptr ? item->getItemPosition (true).getY() + tree.getItemHeight() / 2 : -1;
        }

        void select (std::initializer_list<const char*> paths)
        {
            // Clears first so only the given paths end up selected; a path with no row is skipped.
            tree.clearSelectedItems();
            for (auto* path : paths)
                if (auto* item = itemOf (path))
                    item->setSelected (true, false);
        }

        juce::DragAndDropTarget::SourceDetails drag (int y, juce::Component* source = nullptr,
                                                     const juce::String& description = dragName)
        {
            // x is always 40 and only y varies; the source defaults to the tree itself, which the
            // tree counts as its own drag.
            return { description, source != nullptr ? source : &tree, { 40, y } };
        }

        void drop (std::initializer_list<const char*> paths, int y)
        {
            select (paths);
            // The drop acts on the current selection, not on anything in the details, so the
            // selection has to be made first.
            tree.itemDropped (drag (y));
        }

        // Checks for a file only, so a path naming a folder gives false.
        bool has (const char* path) const { return root().getChildFile (path).existsAsFile(); }
        juce::String text (const char* path) const { return root().getChildFile (path).loadFileAsString(); }

        // Members are built in this order, each using the ones before it: the list needs the
        // scanner and the tree needs the list. Destruction runs the other way, so the tree goes
        // first.
        ScopedLogCapture log;
        TemporaryFolder temp;
        juce::TimeSliceThread scanner { "patch tree test" };
        PatchFolderList list { nullptr, scanner };
        wendlebryFileTree tree { list };
    };
}

TEST (wendlebryFileTree, ADropGoesIntoAFolderOrBesideAFile)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> dragged;
        const char* onto;                  // null: below the last row
        std::vector<const char*> after;    // files there after the drop
        std::vector<const char*> gone;
    };

    // A drop onto a folder moves into that folder; a drop onto a file moves into the folder
    // holding that file, which is the root for a top-level file. Dropping where an item already
    // is, or below every row, moves nothing, and a folder dropped onto a file inside itself stays
    // put.
    const std::vector<Case> cases = {
        { "onto a folder", { "Lead.tarnw" }, "Live", { "Live/Lead.tarnw" }, { "Lead.tarnw" } },
        { "onto a file in a folder", { "Lead.tarnw" }, "Live/Song.tarnw", { "Live/Lead.tarnw" }, { "Lead.tarnw" } },
        { "onto a file at the top level", { "Live/Song.tarnw" }, "Clean.tarnw", { "Song.tarnw" }, { "Live/Song.tarnw" } },
        { "onto a file in a sub-folder's folder", { "Lead.tarnw" }, "Live/Inner/Deep.tarnw", { "Live/Inner/Lead.tarnw" }, { "Lead.tarnw" } },
        { "onto a folder in a sub-folder", { "Clean.tarnw" }, "Live/Inner", { "Live/Inner/Clean.tarnw" }, { "Clean.tarnw" } },
        { "onto a folder named with a dot", { "Lead.tarnw" }, "Live.set", { "Live.set/Lead.tarnw" }, { "Lead.tarnw" } },
        { "two files at once", { "Lead.tarnw", "Clean.tarnw" }, "Live.set", { "Live.set/Lead.tarnw", "Live.set/Clean.tarnw" }, { "Lead.tarnw", "Clean.tarnw" } },
        { "a folder with what it holds", { "Live/Inner" }, "Clean.tarnw", { "Inner/Deep.tarnw" }, { "Live/Inner/Deep.tarnw" } },
        { "below the last row", { "Lead.tarnw" }, nullptr, { "Lead.tarnw" }, {} },
        { "onto its own place", { "Lead.tarnw" }, "Clean.tarnw", { "Lead.tarnw" }, {} },
        { "a folder onto its own file", { "Live" }, "Live/Song.tarnw", { "Live/Song.tarnw", "Live/Inner/Deep.tarnw" }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TreeRig t;
        t.select ({});
        for (auto* path : c.dragged)
            t.itemOf (path)->setSelected (true, false);
        // A null target drops at rowY (20), below the eight rows.
        t.tree.itemDropped (t.drag (c.onto != nullptr ? t.yOf (c.onto) : t.rowY (20)));

        for (auto* path : c.after)
            EXPECT_TRUE (t.has (path)) << path;
        for (auto* path : c.gone)
            EXPECT_FALSE (t.has (path)) << path;
        // draggedPaths holds one entry per selected item even when nothing moved.
        EXPECT_EQ (t.tree.draggedPaths.size(), (int) c.dragged.size());
    }
}

TEST (wendlebryFileTree, AFileOfTheSameNameIsReplacedOnlyWhenTheUserAgrees)
{
    for (const bool agree : { false, true })
    {
        SCOPED_TRACE (agree);
        TreeRig t;
        // A second Lead.tarnw with other text inside Live makes the drop collide; the tree then
        // shows 9 rows.
        t.root().getChildFile ("Live/Lead.tarnw").replaceWithText ("the other lead");
        t.rescan (9);

        juce::StringArray asked;
        // Records the colliding path relative to the root and answers with agree.
        t.tree.confirmReplace = [&] (const juce::File& existing)
        {
            asked.add (existing.getRelativePathFrom (t.root()));
            return agree;
        };
        t.drop ({ "Lead.tarnw" }, t.yOf ("Live"));

        // Asked exactly once for the one collision. When refused, both files keep their text and
        // the dragged file stays put; when agreed, Live's copy takes the dragged file's text and
        // the original is gone.
        EXPECT_EQ (asked, juce::StringArray ("Live/Lead.tarnw"));
        EXPECT_EQ (t.text ("Live/Lead.tarnw"), agree ? "Lead.tarnw" : "the other lead");
        EXPECT_EQ (t.has ("Lead.tarnw"), ! agree);
    }
}

TEST (wendlebryFileTree, AFolderOfTheSameNameIsNeverReplaced)
{
    TreeRig t;
    // An empty top-level Inner collides with Live/Inner, which holds Deep.tarnw.
    t.root().getChildFile ("Inner").createDirectory();
    t.rescan (9);
    int asked = 0;
    t.tree.confirmReplace = [&] (const juce::File&) { ++asked; return true; };

    t.drop ({ "Inner" }, t.yOf ("Live"));   // empty "Inner" onto Live, which holds one

    // No confirmation is asked for folders, and both stay as they were: the dropped folder at the
    // top level and Live/Inner with its file.
    EXPECT_EQ (asked, 0);
    EXPECT_TRUE (t.has ("Live/Inner/Deep.tarnw"));
    EXPECT_TRUE (t.root().getChildFile ("Inner").isDirectory());
}

TEST (wendlebryFileTree, OnlyItsOwnDragsAreTaken)
{
    TreeRig t;
    juce::Component elsewhere;
    t.tree.addAndMakeVisible (elsewhere);   // a child of the tree counts as the tree

    // A drag move over Live sets Live as the hover item before the source checks below are made.
    t.tree.itemDragMove (t.drag (t.yOf ("Live")));
    EXPECT_EQ (t.tree.getHoverItem(), t.root().getChildFile ("Live"));

    struct Case
    {
        const char* what;
        juce::DragAndDropTarget::SourceDetails details;
        bool taken;
    };

    juce::Component otherTree;
    // The position over Live is the same in every case, so only the source and the description
    // decide: the tree or its child is accepted, and another description or a component outside
    // the tree is refused.
    const Case cases[] = {
        { "its own drag", t.drag (t.yOf ("Live")), true },
        { "from its own child", t.drag (t.yOf ("Live"), &elsewhere), true },
        { "another description", t.drag (t.yOf ("Live"), nullptr, "BackupsDrag"), false },
        { "from another panel's tree", t.drag (t.yOf ("Live"), &otherTree), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (t.tree.isInterestedInDragSource (c.details), c.taken);
    }

    // Over the folder named exactly "Patches" nothing is taken.
    t.tree.itemDragMove (t.drag (t.yOf ("Patches")));
    EXPECT_FALSE (t.tree.isInterestedInDragSource (t.drag (t.yOf ("Patches"))));

    // A drop from elsewhere moves nothing.
    t.select ({ "Lead.tarnw" });
    // From otherTree the drop is refused before anything is recorded, so draggedPaths stays empty
    // and Lead.tarnw stays at the top level.
    t.tree.itemDropped (t.drag (t.yOf ("Live"), &otherTree));
    EXPECT_TRUE (t.has ("Lead.tarnw"));
    EXPECT_TRUE (t.tree.draggedPaths.isEmpty());
    // Detaches elsewhere before the locals are destroyed; it was declared after t and so goes
    // first.
    t.tree.removeChildComponent (&elsewhere);
}

TEST (wendlebryFileTree, TheDropMarkerShowsOnlyWhileAButtonIsHeld)
{
    // Installs the app's look and feel so the marker is drawn in the colours the pixel checks
    // expect.
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TreeRig t;
    t.select ({ "Lead.tarnw" });
    // The real modifier state is saved and restored before mouseUp, because the test sets
    // currentModifiers globally to fake a held button.
    const auto held = juce::ModifierKeys::currentModifiers;

    // A press on a nested component is taken in the tree's coordinates.
    auto* content = t.tree.getViewport()->getViewedComponent();
    ASSERT_NE (content, nullptr);
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> atLive (40.0f, (float) t.yOf ("Live"));
    // The event's source and originator are the viewport's content; hover reading Live afterwards
    // shows the press landed on Live's row.
    t.tree.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), atLive,
                                        juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0,
                                        content, content, now, atLive, now, 1, false));
    EXPECT_EQ (t.tree.getHoverItem(), t.root().getChildFile ("Live"));

    const auto liveRow = t.itemOf ("Live")->getItemPosition (true);
    const auto cleanRow = t.itemOf ("Clean.tarnw")->getItemPosition (true);
    // onOutline is on the top edge of Live's row, 40 pixels in, where the folder outline is drawn.
    // onDot is on the bottom edge of Clean.tarnw's row, 5 pixels in, where the line under a file
    // is drawn.
    const juce::Point<int> onOutline (liveRow.getX() + 40, liveRow.getY());
    const juce::Point<int> onDot (cleanRow.getX() + 5, cleanRow.getY() + t.tree.getItemHeight());

    // Without a button held nothing is drawn, even over a folder.
    t.tree.itemDragMove (t.drag (t.yOf ("Live")));
    // The baseline is taken while no button is held, so any later difference comes from the
    // marker.
    const auto plain = PixelProbe::snapshot (t.tree);

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Over a folder: a grey outline around its row.
    auto picture = PixelProbe::snapshot (t.tree);
    const auto outline = picture.getPixelAt (onOutline.x, onOutline.y);
    EXPECT_NE (outline, plain.getPixelAt (onOutline.x, onOutline.y));
    // Red and blue within 16 of each other is how the outline is told to be grey rather than
    // coloured.
    EXPECT_LT (std::abs (outline.getRed() - outline.getBlue()), 16) << outline.toString();
    EXPECT_FALSE (PixelProbe::isWhitish (picture.getPixelAt (onDot.x, onDot.y)));

    // Over a file: a white line with dots under its row.
    t.tree.itemDragMove (t.drag (t.yOf ("Clean.tarnw")));
    picture = PixelProbe::snapshot (t.tree);
    EXPECT_TRUE (PixelProbe::isWhitish (picture.getPixelAt (onDot.x, onDot.y)));
    // Over a file the folder outline is gone, and that pixel matches the baseline again.
    EXPECT_EQ (picture.getPixelAt (onOutline.x, onOutline.y), plain.getPixelAt (onOutline.x, onOutline.y));

    // Released: no marker.
    juce::ModifierKeys::currentModifiers = held;
    // A mouseUp with no modifiers ends the drag; afterwards nothing white is left at the dot.
    t.tree.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), atLive, {}, 1.0f, 0, 0, 0, 0,
                                      content, content, now, atLive, now, 1, false));
    picture = PixelProbe::snapshot (t.tree);
    EXPECT_FALSE (PixelProbe::isWhitish (picture.getPixelAt (onDot.x, onDot.y)));
}
