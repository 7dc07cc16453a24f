#pragma once

#include "patches/PatchFileTree.h"
#include "patches/model/PatchDropRule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The patch file tree, plus moving patch files and folders by dragging
// them within the tree: onto a folder moves into it, onto a file moves
// beside it. While dragging, a marker shows where a drop would go: a grey
// rounded outline around a folder's row, a white line with two dots under a
// file's row.
//
// A move never replaces anything silently: a file of the same name in the
// destination is replaced only when the user agrees (confirmReplace), and a
// folder of the same name is never replaced by a drop. Only drags started in
// this same tree are taken.
//
// The folder list shows the new layout once its owner's folder watcher has
// seen the change. The entry under the pointer is kept as a path, not as a
// tree item, because the items of entries that went are deleted at a rescan.
// Message thread only.
class wendlebryFileTree : public PatchFileTree
{
public:
    static constexpr juce::uint32 folderMarkerColour = 0xff575556;

    explicit wendlebryFileTree (PatchFolderList& listToShow);
    ~wendlebryFileTree() override;

    // Presses from the nested components too (the owner registers the tree
    // for them); positions are in the tree's own coordinates.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void paintOverChildren (juce::Graphics&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // Asked before a drop replaces the file of that name; true replaces it.
    // By default the "Patch already exists" box asks the user.
    std::function<bool (const juce::File& existing)> confirmReplace;

    // The file or folder of the tree's item at that y (tree coordinates).
    std::optional<juce::File> entryAt (int y) const;

    // Which entry the pointer was over at the latest press or drag.
    const std::optional<juce::File>& getHoverItem() const noexcept { return hoverItem; }

    // Filled and used within one drop.
    juce::StringArray draggedPaths;
    std::optional<juce::File> dropTargetItem;
    juce::String dropFolderPath;

private:
    // The row of the item showing that entry, in tree coordinates; empty
    // when no shown item does.
    juce::Rectangle<int> rowOf (const juce::File& entry) const;
    bool isOwnDrag (const SourceDetails&) const;
    void setHover (juce::Point<int> positionInTree);
    void moveInto (const juce::File& entry, const juce::File& folder);

    std::optional<juce::File> hoverItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (wendlebryFileTree)
};
