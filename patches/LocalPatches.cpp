/*
 * Runs the local patches section. It builds the file filter for the connected family, fills and
 * acts on the right-click menu, and loads and renames entries. It narrows the tree by name, saving
 * the folders' openness when filtering starts and laying it back when the text is cleared. Change
 * messages from the connection swap the filter when the family changes. Those from the patch list
 * select the file of the active local patch.
 */
#include "patches/LocalPatches.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "device/state/AmpConnection.h"
#include "device/files/PatchFiles.h"
#include "device/files/SoundDocument.h"
#include "patches/wendlebryFileTree.h"
#include "widgets/OKCancelBox.h"

#include <utility>

namespace
{
    // Overwrite is confirmed with a dialog naming the existing file; deleting for good is
    // confirmed through the panel's own question.
    PatchFileOperations::Questions localQuestions()
    {
        PatchFileOperations::Questions q;
        q.confirmReplace = [] (const juce::File& existing)
        {
            return confirmDestroying (TRANS (UiStrings::patchAlreadyExists),
                                      PatchFileOperations::alreadyExistsText (UiStrings::aPatchNamed, existing.getFileName()),
                                      inCapitals (TRANS (UiStrings::overwrite)), false);
        };
        q.confirmDeleteForGood = &PatchFolderPanel::askDeleteForGood;
        return q;
    }
}

// The cabinet family scans "*.torvan" files, every other family "*.tarnw"; the name text goes into
// the new filter.
std::unique_ptr<PatchNameFilter> LocalPatches::makeFilter (bool cabinetFamily, const juce::String& nameText)
{
    return cabinetFamily ? std::make_unique<PatchNameFilter> ("*.torvan", "TorVan Patches", nameText)
                         : std::make_unique<PatchNameFilter> ("*.tarnw", "Patches", nameText);
}

PatchNameFilter& LocalPatches::nameFilter() noexcept
{
    // Every filter this panel scans with is made by makeFilter.
    return static_cast<PatchNameFilter&> (currentFilter());
}

juce::String LocalPatches::getNameFilter() const
{
    return static_cast<const PatchNameFilter&> (currentFilter()).getNameText();
}

void LocalPatches::setNameFilter (const juce::String& text)
{
    auto& filter = nameFilter();
    const auto before = filter.getNameText();
    if (text == before)
        return;

    // Read before setNameText, so the old state can be compared with the new one.
    const bool wasFiltering = ! PatchNameFilter::isNoText (before);
    const bool filtering = ! PatchNameFilter::isNoText (text);

    filter.setNameText (text);

    // Blanks after nothing (or the other way round) show the same tree.
    if (! filtering && ! wasFiltering)
        return;

    // A clear whose rescan is still under way has not laid the openness on
    // yet: that one is the user's, and the filtered tree shows every folder.
    if (filtering && ! wasFiltering)
        opennessBeforeFilter = takeOpenness();

    // Every folder opens while filtering, so each match shows; the folders
    // the user had closed close again afterwards.
    if (filtering)
        resetOpenness();
    // While filtering, the rescan gets no openness, so the folders stay open. Clearing passes the
    // saved openness and empties the member, so it is laid on once. For example, "a" then "ab"
    // saves nothing the second time, while "ab" then "" restores what was saved before "a".
    rescan (filtering ? std::nullopt : std::exchange (opennessBeforeFilter, std::nullopt));
}

LocalPatches::LocalPatches (AmpConnection& connectionToUse, PatchFiles& files, const juce::File& savedPatchesFolder)
    : PatchFolderPanel (savedPatchesFolder, "LocalPatches", makeFilter (connectionToUse.isCabSimFamily()),
                        SettingsKeys::localPatchesState, localQuestions()),
      connection (connectionToUse),
      patchFiles (files),
      cabinetFamilyShown (connectionToUse.isCabSimFamily())
{
    // Both listeners are removed in the destructor.
    connection.addChangeListener (this);
    connection.getPatchList().addChangeListener (this);

    // The tree shows the panel's folder list. It allows several selected entries for the menu's
    // delete, and its folders start open.
    auto fileTree = std::make_unique<wendlebryFileTree> (getList());
    fileTree->setDragAndDropDescription ("LocalPatchesDrag");
    // The tree hears presses on its rows too (the drop marker follows them).
    fileTree->addMouseListener (fileTree.get(), true);
    fileTree->setMultiSelectEnabled (true);
    fileTree->setDefaultOpenness (true);
    fileTree->setItemHeight (22);
    attachTree (std::move (fileTree));
}

LocalPatches::~LocalPatches()
{
    connection.removeChangeListener (this);
    connection.getPatchList().removeChangeListener (this);
}

// The selection at build time decides which items appear. Each action reads the selection again
// when chosen, through first. The SafePointer turns an action into a no-op if the panel has been
// deleted by then.
void LocalPatches::buildMenu()
{
    const bool cabinetFamily = connection.isCabSimFamily();
    const auto entries = selectedEntries();

    bool anyFolder = false;
    for (const auto& entry : entries)
        anyFolder = anyFolder || entry.isDirectory();

    juce::Component::SafePointer<LocalPatches> self (this);
    // Gives an empty File when the panel is gone or nothing is selected any more.
    auto first = [self]() -> juce::File
    {
        if (self == nullptr)
            return {};
        const auto now = self->selectedEntries();
        return now.isEmpty() ? juce::File() : now.getFirst();
    };

    // Cleared so that items from earlier right-clicks do not pile up.
    menu.clear();

    if (! anyFolder && entries.size() == 1)
    {
        menu.addItem (UiStrings::patchInfo, [self, first] { if (self != nullptr) self->patchFiles.getPatchInfoText (first()); });
        // The family captured at build time picks the load call.
        menu.addItem (UiStrings::loadPatch, [self, first, cabinetFamily]
        {
            if (self == nullptr)
                return;
            if (cabinetFamily)
                self->connection.loadCabPatchFile (first());
            else
                self->connection.loadPatchFile (first());
        });
        if (! cabinetFamily)
            menu.addItem (UiStrings::saveToDevice, [self, first] { if (self != nullptr) self->connection.savePatchFileToDevice (first()); });
    }

    menu.addSeparator();
    // Only the root's children and their subtrees are folded, so the root itself stays open.
    menu.addItem (TRANS (UiStrings::collapse), [self]
    {
        if (self != nullptr)
            if (auto* root = self->getTree().getRootItem())
                for (int i = 0; i < root->getNumSubItems(); ++i)
                    self->setOpenRecursively (*root->getSubItem (i), false);
    });
    menu.addItem (TRANS (UiStrings::expand), [self]
    {
        if (self != nullptr)
            if (auto* root = self->getTree().getRootItem())
                for (int i = 0; i < root->getNumSubItems(); ++i)
                    self->setOpenRecursively (*root->getSubItem (i), true);
    });
    menu.addSeparator();
    menu.addItem (TRANS (UiStrings::d), [self] { if (self != nullptr) self->deleteSelection(); });

    // Duplicate and rename appear only for a single entry; their labels depend on whether it is a
    // folder.
    if (entries.size() == 1)
    {
        menu.addItem (anyFolder ? UiStrings::duplicateFolder : UiStrings::duplicatePatch,
                      [first] { PatchFileOperations::duplicate (first()); });
        // The typed name goes through renameEntry, which checks it before anything is renamed.
        menu.addItem (anyFolder ? UiStrings::renameFolder : UiStrings::renamePatch, [self]
        {
            if (self != nullptr)
                self->openRenameEditor ([self] (const juce::File& entry, const juce::String& text)
                {
                    if (self != nullptr)
                        self->renameEntry (entry, text);
                });
        });
    }

    menu.addItem (TRANS (UiStrings::showFile), [self] { if (self != nullptr) self->showFirstSelected(); });
}

// Openness is set only where it differs; the walk still visits every sub-item, last first.
void LocalPatches::setOpenRecursively (juce::TreeViewItem& item, bool open)
{
    if (item.isOpen() != open)
        item.setOpenness (open ? juce::TreeViewItem::Openness::opennessOpen : juce::TreeViewItem::Openness::opennessClosed);

    for (int i = item.getNumSubItems(); --i >= 0;)
        setOpenRecursively (*item.getSubItem (i), open);
}

// A right-click with a selection shows the menu. Any other press stores the tree's openness.
void LocalPatches::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() && getTree().getNumSelectedFiles() > 0)
    {
        buildMenu();
        showMenu();
        return;
    }

    storeOpenness();
}

void LocalPatches::mouseDoubleClick (const juce::MouseEvent&)
{
    loadFirstSelected();
}

// Only the first selected entry counts: a folder is ignored, and a file is loaded by the call for
// the connected family.
void LocalPatches::loadFirstSelected()
{
    if (getTree().getNumSelectedFiles() == 0)
        return;

    const auto entry = getTree().getSelectedFile (0);
    if (entry.isDirectory())
        return;

    if (connection.isCabSimFamily())
        connection.loadCabPatchFile (entry);
    else
        connection.loadPatchFile (entry);
}

// A name that fails the check is dropped without a message.
void LocalPatches::renameEntry (const juce::File& entry, const juce::String& text)
{
    // The typed text names an entry in the same folder, nothing else.
    if (PatchFileOperations::checkNewName (text).failed())
        return;

    if (entry.isDirectory())
        operations.rename (entry, text);
    else
        patchFiles.movePatchFile (entry, text);
}

void LocalPatches::otherChange (juce::ChangeBroadcaster* source)
{
    if (source == &connection)
    {
        // Only a change of the connected family changes what the tree shows;
        // the connection's other messages leave the tree as it is.
        const bool frozen = currentSettingFlag (SettingsKeys::FWjustUpdated, false);
        const bool cabinetFamily = connection.isCabSimFamily();
        if (! frozen && cabinetFamily != cabinetFamilyShown)
        {
            cabinetFamilyShown = cabinetFamily;
            // The new filter keeps the current name text, so the find box's narrowing carries
            // over.
            replaceFilter (makeFilter (cabinetFamily, getNameFilter()));
        }
    }
    else if (source == &connection.getPatchList())
    {
        selectActivePatchFile();
    }
}

// Reads the patch name from the first selected file's Info/Name element. If a local patch is
// active and that name equals the current patch name, the file alone is selected again and
// scrolled into view; otherwise the selection is cleared.
void LocalPatches::selectActivePatchFile()
{
    if (getTree().getNumSelectedFiles() == 0)
        return;

    const auto entry = getTree().getSelectedFile (0);
    juce::String name;

    // An empty path, a missing file or a failed parse leaves the name empty.
    if (entry.getFullPathName().isNotEmpty() && entry.existsAsFile())
        if (const auto root = SoundDocument::parseFile (entry))
            if (auto* element = SoundDocument::findPath (root.get(), { "Info", "Name" }))
                name = element->getAllSubText();

    // With no local patch active, the selection is left as it is.
    if (! connection.isLocalPatchActive())
        return;

    if (name == connection.getCurrentPatchName())
    {
        getTree().setSelectedFile (entry);
        if (auto* item = getTree().getSelectedItem (0))
            getTree().scrollToKeepItemVisible (item);
    }
    else
    {
        getTree().clearSelectedItems();
    }
}
