/*
 * Base for the patch panels: it owns the filter, the scan thread, the folder list and the watcher,
 * and it holds the tree that the subclass attaches. A watcher change at the list's root, or a
 * filter swap, starts a rescan. The rescan takes the openness (the pending one from a rescan under
 * way, else the tree's own), lays it on the tree and refreshes the list. The tree calls listShown
 * after each change it shows. Once nothing is left to read, listShown finishes the openness and
 * logs the totals once per rescan. The rename editor, deletion, showing in the file manager and
 * the menu all act on the tree's selection.
 */
#include "patches/PatchFolderPanel.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "base/WriteLog.h"
#include "patches/RenameTreeItemCallback.h"
#include "patches/model/PatchNameFilter.h"
#include "widgets/OKCancelBox.h"

namespace
{
    // Longest name the rename editor takes, in UTF-8 bytes: a file name's
    // limit with room for the extension.
    constexpr int maxFileNameBytes = 240;
}

PatchFolderPanel::PatchFolderPanel (const juce::File& rootFolder, const juce::String& scanThreadName,
                                    std::unique_ptr<juce::WildcardFileFilter> fileFilter,
                                    const juce::Identifier& opennessKey,
                                    PatchFileOperations::Questions questions)
    : operations (std::move (questions)),
      root (rootFolder),
      settingsKey (opennessKey),
      filter (std::move (fileFilter)),
      scanThread (scanThreadName),
      scanName (scanThreadName)
{
    // The thread runs before the list exists, because setDirectory queues the root and registers
    // the list with this thread at once.
    scanThread.startThread();
    // The list gets a bare pointer; the panel keeps the filter alive.
    list = std::make_unique<PatchFolderList> (filter.get(), scanThread);
    list->setDirectory (root);

    watcher.addFolder (root);
    watcher.addListener (this);
}

// Teardown order: the watcher stops calling folderChanged, an open rename editor is dismissed, and
// the items go before the tree. The tree goes before the list it shows, and the list before the
// thread, since its destructor unregisters from that thread. stopThread waits up to 2000 ms.
PatchFolderPanel::~PatchFolderPanel()
{
    watcher.removeListener (this);
    if (auto* open = renameEditor.getComponent())
        open->exitModalState (0);
    if (tree != nullptr)
        tree->deleteRootItem();
    tree.reset();
    list.reset();
    scanThread.stopThread (2000);
}

void PatchFolderPanel::attachTree (std::unique_ptr<PatchFileTree> treeToShow)
{
    tree = std::move (treeToShow);
    // The tree is held by the panel, so the captured this stays valid for as long as the callback
    // can run.
    tree->onListShown = [this] { listShown(); };
    addAndMakeVisible (*tree);
    tree->addMouseListener (this, true);
}

void PatchFolderPanel::resized()
{
    if (tree != nullptr)
        tree->setBounds (getLocalBounds());
}

// The old filter is parked in retiredFilters, never freed before the panel, so a read holding its
// pointer keeps a live object. The openness is taken only when a tree exists, because takeOpenness
// uses it.
void PatchFolderPanel::replaceFilter (std::unique_ptr<juce::WildcardFileFilter> newFilter)
{
    // A read under way may still use the old filter: it stays alive as long
    // as the list can, and the folders keep their openness through the
    // rescan.
    list->setFileFilter (newFilter.get());
    retiredFilters.push_back (std::move (filter));
    filter = std::move (newFilter);
    rescan (tree != nullptr ? std::make_optional (takeOpenness()) : std::nullopt);
}

// The name filter forgets its folders at every change reported, but only a change of the list's
// root triggers a rescan.
void PatchFolderPanel::folderChanged (juce::File folder)
{
    // The files have changed since the name filter last looked.
    if (auto* nameFilter = dynamic_cast<PatchNameFilter*> (filter.get()))
        nameFilter->forgetFolders();

    if (folder != list->getDirectory())
        return;

    rescan (takeOpenness());
}

// takeSavedOpenness removes the pending state from the tree, and rescan lays it on again. The tree
// must exist.
PatchFileTree::Openness PatchFolderPanel::takeOpenness()
{
    // While a rescan is under way the tree may show folders that came back
    // at their default openness: the openness waiting to be laid on again is
    // the user's.
    if (auto pending = tree->takeSavedOpenness())
        return std::move (*pending);
    return tree->captureOpenness();
}

// wholeLogged is reset so that the totals are logged again once this rescan has read everything.
void PatchFolderPanel::rescan (std::optional<PatchFileTree::Openness> opennessToRestore)
{
    if (opennessToRestore)
        tree->layOnOpenness (std::move (*opennessToRestore));
    wholeLogged = false;
    list->refresh();
}

void PatchFolderPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    otherChange (source);
}

// The lambda calls itself through the std::function it captures by reference. Every item below the
// root is set, closed folders' items included; the root item itself is left as it is.
void PatchFolderPanel::resetOpenness()
{
    std::function<void (juce::TreeViewItem&)> reset = [&reset] (juce::TreeViewItem& item)
    {
        for (int i = 0; i < item.getNumSubItems(); ++i)
        {
            item.getSubItem (i)->setOpenness (juce::TreeViewItem::Openness::opennessDefault);
            reset (*item.getSubItem (i));
        }
    };
    if (auto* rootItem = tree->getRootItem())
        reset (*rootItem);
}

// Called after every change the tree shows, so the log line waits for the last read of a rescan.
void PatchFolderPanel::listShown()
{
    // The kept state stays while reads go on: folders that came back (or
    // were opened by it) bring their items only once they have been read.
    if (list->isStillLoading())
        return;

    tree->finishOpenness();

    if (! wholeLogged)
    {
        wholeLogged = true;
        writeLog (UiStrings::patchManager, "Listed " + juce::String (list->getNumListedFiles()) + " files in "
                                               + juce::String (list->getNumListedFolders()) + " folders for the "
                                               + scanName + " tree");
    }
}

juce::Array<juce::File> PatchFolderPanel::selectedEntries() const
{
    juce::Array<juce::File> entries;
    for (int i = 0; i < tree->getNumSelectedFiles(); ++i)
        entries.add (tree->getSelectedFile (i));
    return entries;
}

// Without current settings nothing is written. getOpennessState (false) leaves out the scroll
// position.
void PatchFolderPanel::storeOpenness()
{
    if (! hasCurrentSettings())
        return;

    auto& settings = getSettings();
    const auto state = tree->getOpennessState (false);
    settings.getPropertiesFile().setValue (settingsKey.toString(), state.get());
    settings.saveIfNeeded();
}

// The item's unique name is used as the entry's full path.
void PatchFolderPanel::openRenameEditor (std::function<void (const juce::File&, const juce::String&)> commit)
{
    auto* item = tree->getSelectedItem (0);
    if (item == nullptr)
        return;

    // Only one editor is open at a time: an earlier one is dismissed before the new one is made.
    if (auto* open = renameEditor.getComponent())
        open->exitModalState (0);

    const juce::File entry (item->getUniqueName());
    auto bounds = item->getItemPosition (false);
    // The row's rectangle, in tree coordinates, is clamped to a width of at least 0 and given the
    // item's height; getLocalArea then maps it into the panel.
    bounds = bounds.withWidth (juce::jmax (0, bounds.getWidth())).withHeight (item->getItemHeight());

    auto editor = std::make_unique<RenameEditor> (maxFileNameBytes);
    editor->setText (PatchFileOperations::editableName (entry), false);
    editor->setBounds (getLocalArea (tree.get(), bounds));
    addAndMakeVisible (*editor);

    auto* raw = editor.get();
    renameEditor = raw;

    // The callback holds the editor, and renameEditor clears itself once the editor is deleted.
    // self guards against committing after the panel is gone.
    juce::Component::SafePointer<PatchFolderPanel> self (this);
    // Only a component on screen can take the keyboard focus.
    raw->enterModalState (isShowing(), new RenameTreeItemCallback (std::move (editor), [self, entry, commit] (const juce::String& text)
    {
        if (self != nullptr && commit)
            commit (entry, text);
    }), false);
    raw->grabKeyboardFocus();
}

// Each path is logged by what happened to it: trashed or deleted for good.
PatchFileOperations::Removal PatchFolderPanel::deleteSelection()
{
    const auto removal = operations.remove (selectedEntries());

    for (const auto& path : removal.trashed)
        writeLog (UiStrings::patchManager, "Moved to the trash: " + path);
    for (const auto& path : removal.deletedForGood)
        writeLog (UiStrings::patchManager, "Deleted: " + path);

    return removal;
}

void PatchFolderPanel::showFirstSelected()
{
    const auto entries = selectedEntries();
    if (! entries.isEmpty())
        operations.show (entries.getFirst());
}

void PatchFolderPanel::showMenu()
{
    // The menu's target is a 1 × 1 area at the pointer, in screen coordinates.
    const auto pointer = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ pointer.x, pointer.y, 1, 1 }));
}

bool PatchFolderPanel::askDeleteForGood (const juce::StringArray& paths)
{
    // The refused paths are listed one per line in the message.
    return confirmDestroying (TRANS (UiStrings::cannotMoveToTrash), TRANS (UiStrings::deleteForGood) + paths.joinIntoString ("\n"),
                              inCapitals (TRANS (UiStrings::d)), false);
}
