/*
 * Adds moving patch files and folders by dragging them within the tree. Presses and drag moves
 * record the entry under the pointer as a path in hoverItem, and paintOverChildren marks that
 * entry's row while a button is held. itemDropped collects the selected files, asks PatchDropRule
 * for the destination folder and passes each file to moveInto, which asks confirmReplace before
 * replacing anything.
 */
#include "patches/wendlebryFileTree.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "patches/model/PatchFileOperations.h"
#include "base/WriteLog.h"
#include "widgets/OKCancelBox.h"

wendlebryFileTree::wendlebryFileTree (PatchFolderList& listToShow)
    : PatchFileTree (listToShow)
{
    confirmReplace = [] (const juce::File& existing)
    {
        // The box's answer is returned as it stands, so a drop replaces the file only when the
        // user agrees there.
        return confirmDestroying (TRANS (UiStrings::patchAlreadyExists),
                                  PatchFileOperations::alreadyExistsText (UiStrings::aPatchNamed, existing.getFileName()),
                                  inCapitals (TRANS (UiStrings::overwrite)), false);
    };
}

wendlebryFileTree::~wendlebryFileTree() = default;

std::optional<juce::File> wendlebryFileTree::entryAt (int y) const
{
    // The item's unique name is read as the entry's full path; no item at that y gives no entry.
    if (auto* item = getItemAt (y))
        return juce::File (item->getUniqueName());
    return std::nullopt;
}

juce::Rectangle<int> wendlebryFileTree::rowOf (const juce::File& entry) const
{
    const auto path = entry.getFullPathName();
    // Rows are searched by path, so the marker finds the entry again even after a rescan rebuilt
    // the items.
    for (int row = 0; row < getNumRowsInTree(); ++row)
        if (auto* item = getItemOnRow (row); item != nullptr && item->getUniqueName() == path)
            return item->getItemPosition (true).withHeight (item->getItemHeight());
    return {};
}

void wendlebryFileTree::setHover (juce::Point<int> positionInTree)
{
    // A press outside the tree's bounds keeps the previous hover entry.
    if (getLocalBounds().contains (positionInTree))
        hoverItem = entryAt (positionInTree.y);
}

void wendlebryFileTree::mouseDown (const juce::MouseEvent& e)
{
    setHover (e.getEventRelativeTo (this).getPosition());
}

void wendlebryFileTree::mouseUp (const juce::MouseEvent&)
{
    repaint();
}

bool wendlebryFileTree::isOwnDrag (const SourceDetails& details) const
{
    const auto* source = details.sourceComponent.get();
    // A drag from a child component of the tree counts as coming from here, but its description
    // must also match the tree's own.
    const bool fromHere = source == this || (source != nullptr && isParentOf (source));
    return fromHere && details.description.toString() == getDragAndDropDescription();
}

bool wendlebryFileTree::isInterestedInDragSource (const SourceDetails& details)
{
    // While the pointer last rested on an entry named Patches, the tree refuses the drag.
    const bool overPatchesFolder = hoverItem.has_value() && hoverItem->getFileName() == "Patches";
    return ! overPatchesFolder && isOwnDrag (details);
}

void wendlebryFileTree::itemDragMove (const SourceDetails& details)
{
    if (getLocalBounds().contains (details.localPosition))
        hoverItem = entryAt (details.localPosition.y);
    repaint();
}

void wendlebryFileTree::paintOverChildren (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);

    // The marker shows only while a button is held, some file is selected and an entry is under
    // the pointer.
    if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || getNumSelectedFiles() == 0
        || ! hoverItem.has_value())
        return;

    const auto row = rowOf (*hoverItem);
    // An empty rectangle means the entry is on no shown row, e.g. inside a collapsed folder.
    if (row.getWidth() <= 0 || row.getHeight() <= 0)
        return;

    const auto x = (float) row.getX(), y = (float) row.getY();
    const auto w = (float) row.getWidth(), h = (float) row.getHeight();

    if (hoverItem->isDirectory())
    {
        g.beginTransparencyLayer (0.75f);
        g.setColour (juce::Colour (folderMarkerColour));
        g.drawRoundedRectangle (x, y, w, h, 4.0f, 2.0f);
        g.endTransparencyLayer();
        return;
    }

    g.drawLine (x + 5.0f, y + h, w - 5.0f, y + h);
    g.fillEllipse (x + 5.0f - 2.5f, y + h - 2.5f, 5.0f, 5.0f);
    g.fillEllipse (w - 5.0f - 2.5f, y + h - 2.5f, 5.0f, 5.0f);
}

void wendlebryFileTree::itemDropped (const SourceDetails& details)
{
    // Cleared first so the list holds only this drop's paths, even when the drop is not taken.
    draggedPaths.clear();

    if (isOwnDrag (details))
    {
        for (int i = 0; i < getNumSelectedFiles(); ++i)
            draggedPaths.add (getSelectedFile (i).getFullPathName());

        dropTargetItem = entryAt (details.localPosition.y);
        const auto folder = PatchDropRule::destinationFolder (dropTargetItem, dropTargetItem.has_value() && dropTargetItem->isDirectory());

        if (folder.has_value())
        {
            dropFolderPath = folder->getFullPathName();
            // Each path becomes a File again per move, so one refused or failed move does not stop
            // the others.
            for (const auto& path : draggedPaths)
                moveInto (juce::File (path), *folder);
        }
    }

    repaint();
}

void wendlebryFileTree::moveInto (const juce::File& entry, const juce::File& folder)
{
    using Move = PatchDropRule::Move;
    const auto destination = PatchDropRule::movedTo (entry, folder);

    // Only move, and askReplace once confirmReplace agrees, reach the move below; a refusal, an
    // unset confirmReplace and every other verdict return with the entry in place, the two folder
    // cases with a log line.
    switch (PatchDropRule::classify (entry, folder))
    {
        case Move::move:
            break;
        case Move::askReplace:
            if (confirmReplace && confirmReplace (destination))
                break;
            return;
        case Move::samePlace:
        case Move::gone:
            return;
        case Move::folderInItself:
        case Move::folderThere:
            writeLog (UiStrings::patchManager, "Not moved onto a folder: " + entry.getFullPathName() + " to " + folder.getFullPathName());
            return;
    }

    // Success or failure goes only to the log; nothing is shown to the user.
    if (entry.moveFileTo (destination))
        writeLog (UiStrings::patchManager, "Moving patch from " + entry.getFullPathName() + " to " + destination.getFullPathName());
    else
        writeLog (UiStrings::patchManager, "Could not move " + entry.getFullPathName() + " to " + destination.getFullPathName());
}
