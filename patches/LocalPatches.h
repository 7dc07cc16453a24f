#pragma once

#include "patches/PatchFolderPanel.h"
#include "patches/model/PatchNameFilter.h"

class AmpConnection;
class PatchFiles;

// The "Local Patches" section: the patch files below "Saved Patches" as a
// tree of folders and files, showing only the files of the connected
// device's kind (".torvan" for the cabinet simulators, ".tarnw" otherwise).
// A double click loads a patch into the device; the right-click menu reads
// its information, loads it, stores it into a device slot, folds the
// folders, and deletes (to the trash), duplicates, renames and shows
// entries. Files move by dragging within the tree. The section's find box
// narrows the tree to the patches whose name holds its text.
//
// Listens to the connection (the filter follows the connected family) and
// to its patch list (the tree selects the file of the active local patch).
// The patches panel makes it afresh at each change of the connection.
// Message thread only.
class LocalPatches : public PatchFolderPanel
{
public:
    LocalPatches (AmpConnection& connection, PatchFiles& files, const juce::File& savedPatchesFolder);
    ~LocalPatches() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // Fills the menu for the current selection (what a right-click shows).
    void buildMenu();

    // If the first selected entry is a patch file, loads it.
    void loadFirstSelected();

    // Renames an entry: a patch file through the patch documents (its name
    // inside changes too), a folder through the file operations.
    void renameEntry (const juce::File& entry, const juce::String& text);

    // Shows only the patch files whose name holds the text (blanks and case
    // ignored) and the folders holding them, every such folder open; an
    // empty text brings back the whole tree with the folders open or closed
    // as they were before the filtering began.
    void setNameFilter (const juce::String& text);
    juce::String getNameFilter() const;

    // The file filter for the connected family, with a name text.
    static std::unique_ptr<PatchNameFilter> makeFilter (bool cabinetFamily, const juce::String& nameText = {});

private:
    void otherChange (juce::ChangeBroadcaster* source) override;

    void selectActivePatchFile();
    void setOpenRecursively (juce::TreeViewItem& item, bool open);
    PatchNameFilter& nameFilter() noexcept;

    // The tree's openness when the filtering began, for when it ends.
    std::optional<PatchFileTree::Openness> opennessBeforeFilter;

    AmpConnection& connection;
    PatchFiles& patchFiles;
    bool cabinetFamilyShown;   // the family the filter was made for

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalPatches)
};
