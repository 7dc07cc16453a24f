/*
 * Checks where a drop of patch entries lands and how a move into a folder is classified.
 * destinationFolder is tested on paths that are never created, with the folder flag given by each
 * case; classify and movedTo are tested on a temporary folder arranged so that every listed Move
 * value is reached by at least one case.
 */
#include "patches/model/PatchDropRule.h"

#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

TEST (PatchDropRule, AFolderTakesTheDropAFileSendsItToItsFolderNothingTakesNothing)
{
    // Nothing under this path exists on disk: the expected folder comes from the target path and
    // the isDirectory flag alone, and the "Live.set" and "Lead" cases show that a dot in the name
    // does not decide.
    const juce::File root ("/home/u/Saved Patches/Patches");

    struct Case
    {
        const char* what;
        // An empty target stands for a drop on no row and must give an empty result rather than
        // the root.
        std::optional<juce::File> target;
        bool isDirectory;
        std::optional<juce::File> folder;
    };

    const Case cases[] = {
        { "a folder", root.getChildFile ("Live"), true, root.getChildFile ("Live") },
        { "a file at the top level", root.getChildFile ("Lead.tarnw"), false, root },
        { "a file in a sub-folder", root.getChildFile ("Live/Lead.tarnw"), false, root.getChildFile ("Live") },
        { "a folder in a sub-folder", root.getChildFile ("Live/Set 2"), true, root.getChildFile ("Live/Set 2") },
        { "a folder named with a dot is still a folder", root.getChildFile ("Live.set"), true, root.getChildFile ("Live.set") },
        { "a file named without a dot is still a file", root.getChildFile ("Lead"), false, root },
        { "empty space below the last row", std::nullopt, false, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (PatchDropRule::destinationFolder (c.target, c.isDirectory), c.folder);
    }
}

TEST (PatchDropRule, AMoveNeverReplacesSilently)
{
    TemporaryFolder temp;
    const auto& root = temp.root;
    const auto live = root.getChildFile ("Live");
    const auto inner = live.getChildFile ("Inner");
    inner.createDirectory();
    root.getChildFile ("Lead.tarnw").replaceWithText ("lead");
    root.getChildFile ("Clean.tarnw").replaceWithText ("clean");
    // This file of the same name in Live makes moving the top-level Lead.tarnw there ask about
    // replacing, while Clean.tarnw meets a free name.
    live.getChildFile ("Lead.tarnw").replaceWithText ("other lead");
    // The top-level Inner clashes with Live/Inner by name, which gives folderThere; the Clash pair
    // sets a folder against a file of its name, which asks instead.
    root.getChildFile ("Inner").createDirectory();
    root.getChildFile ("Clash").createDirectory();
    live.getChildFile ("Clash").replaceWithText ("a file named like the folder");

    using Move = PatchDropRule::Move;

    struct Case
    {
        const char* what;
        juce::File entry;
        juce::File folder;
        Move move;
    };

    const Case cases[] = {
        { "a free name", root.getChildFile ("Clean.tarnw"), live, Move::move },
        { "a file of that name is there", root.getChildFile ("Lead.tarnw"), live, Move::askReplace },
        { "already in that folder", root.getChildFile ("Lead.tarnw"), root, Move::samePlace },
        { "a folder onto itself", live, live, Move::folderInItself },
        { "a folder into its own sub-folder", live, inner, Move::folderInItself },
        { "a folder of that name is there", inner, root, Move::folderThere },
        { "a folder onto a file of its name", root.getChildFile ("Clash"), live, Move::askReplace },
        { "an entry that is gone", root.getChildFile ("Gone.tarnw"), live, Move::gone },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (PatchDropRule::classify (c.entry, c.folder), c.move);
    }

    // movedTo keeps the entry's file name and swaps only its folder, so Lead.tarnw moved to Live
    // becomes Live/Lead.tarnw.
    EXPECT_EQ (PatchDropRule::movedTo (root.getChildFile ("Lead.tarnw"), live), live.getChildFile ("Lead.tarnw"));
}
