#pragma once

#include "patches/PatchFolderPanel.h"

class Backups;

// The "Backups" section: the backup files (".btarnw") below "Backups" as a
// tree, folders closed until opened, one entry selected at a time. A double
// click restores a backup into the device; the right-click menu shows its
// information, restores it, deletes it (to the trash), renames it (asking
// before replacing another backup) and shows it in the file manager. Nothing
// is dragged out of it.
//
// It does not listen to the connection; the patches panel makes it afresh
// at each change of the connection. Message thread only.
class ExportsPatches : public PatchFolderPanel
{
public:
    enum MenuResult { showInfo = 1, saveToDevice, deleteEntry, renameEntry, showFile };

    ExportsPatches (Backups& backups, const juce::File& backupsFolder);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // Fills the menu for the selection; false (and no menu) for a folder.
    bool buildMenu();

    // Runs a menu result on the selected entry; 0 does nothing.
    void runMenuResult (int result);

    // Restores the selected entry when it is a backup file.
    void restoreSelected();

private:
    Backups& backups;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportsPatches)
};
