/*
 * Sets up the backups section on the shared folder-panel base. The constructor passes the folder,
 * a ".btarnw" filter, the settings key for the tree's state and the questions to ask, then
 * attaches a single-select tree with closed folders. A right click on a file builds the menu and
 * runs the choice later through runMenuResult, and a double click restores the first selected
 * file. Showing info and restoring go to Backups; deleting, renaming and showing the file go
 * through the base.
 */
#include "patches/ExportsPatches.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "device/files/Backups.h"
#include "widgets/OKCancelBox.h"

namespace
{
    // These are the questions the base's file operations ask: replacing an existing backup names
    // its file, and deleting for good uses the base's own question.
    PatchFileOperations::Questions backupQuestions()
    {
        PatchFileOperations::Questions q;
        q.confirmReplace = [] (const juce::File& existing)
        {
            return confirmDestroying (TRANS (UiStrings::backupAlreadyExists),
                                      PatchFileOperations::alreadyExistsText (UiStrings::aBackupNamed, existing.getFileName()),
                                      inCapitals (TRANS (UiStrings::overwrite)), false);
        };
        q.confirmDeleteForGood = &PatchFolderPanel::askDeleteForGood;
        return q;
    }
}

ExportsPatches::ExportsPatches (Backups& backupsToUse, const juce::File& backupsFolder)
    : PatchFolderPanel (backupsFolder, "backups", std::make_unique<juce::WildcardFileFilter> ("*.btarnw", "*", "Patches"),
                        SettingsKeys::exportPatchesState, backupQuestions()),
      backups (backupsToUse)
{
    auto fileTree = std::make_unique<PatchFileTree> (getList());
    fileTree->setMultiSelectEnabled (false);
    fileTree->setDefaultOpenness (false);
    fileTree->setItemHeight (22);
    attachTree (std::move (fileTree));
}

bool ExportsPatches::buildMenu()
{
    const auto entries = selectedEntries();
    // Only the first selected entry counts, and a folder there gets no menu.
    if (entries.isEmpty() || entries.getFirst().isDirectory())
        return false;

    menu.clear();
    menu.addItem (showInfo, UiStrings::showInfo);
    menu.addItem (saveToDevice, UiStrings::saveToDevice);
    menu.addSeparator();
    menu.addItem (deleteEntry, UiStrings::d);
    menu.addItem (renameEntry, UiStrings::rename);
    menu.addItem (showFile, UiStrings::showFile);
    return true;
}

void ExportsPatches::runMenuResult (int result)
{
    // The selection is read again because it may have changed while the menu was open; a dismissed
    // menu gives 0, which falls to default.
    const auto entries = selectedEntries();
    if (entries.isEmpty())
        return;
    const auto entry = entries.getFirst();

    switch (result)
    {
        case showInfo:      backups.readBackupInfo (entry); break;
        case saveToDevice:  backups.restoreBackup (entry); break;
        case deleteEntry:   deleteSelection(); break;
        case showFile:      showFirstSelected(); break;
        case renameEntry:
        {
            // The rename editor calls back later; the SafePointer makes that callback do nothing
            // if the panel is gone by then.
            juce::Component::SafePointer<ExportsPatches> self (this);
            openRenameEditor ([self] (const juce::File& renamed, const juce::String& text)
            {
                if (self != nullptr)
                    self->operations.rename (renamed, text);
            });
            break;
        }
        default: break;
    }
}

void ExportsPatches::mouseDown (const juce::MouseEvent& e)
{
    // A right click with nothing selected falls through to storing the openness, like any other
    // press.
    if (e.mods.isRightButtonDown() && getTree().getNumSelectedFiles() > 0)
    {
        if (! buildMenu())
            return;

        juce::Component::SafePointer<ExportsPatches> self (this);
        // The menu opens at the pointer's current screen position, targeting a 1 by 1 area.
        const auto pointer = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ pointer.x, pointer.y, 1, 1 }),
                            [self] (int result)
                            {
                                if (self != nullptr)
                                    self->runMenuResult (result);
                            });
        return;
    }

    // Every press that does not open the menu ends here, so the saved openness keeps up with the
    // user's clicks.
    storeOpenness();
}

void ExportsPatches::mouseDoubleClick (const juce::MouseEvent&)
{
    restoreSelected();
}

void ExportsPatches::restoreSelected()
{
    if (getTree().getNumSelectedFiles() == 0)
        return;

    const auto entry = getTree().getSelectedFile (0);
    // Double-clicking a folder restores nothing.
    if (! entry.isDirectory())
        backups.restoreBackup (entry);
}
