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
      scanThread (scanThreadName)
{
    scanEnd.panel = this;
    scanThread.startThread();
    list = std::make_unique<juce::DirectoryContentsList> (filter.get(), scanThread);
    // Listened to before the scan starts: a list sends its messages only to
    // the listeners it has, and a scan finished before anyone listened would
    // leave the tree with the items it made before it knew its settings
    // (folders shown open and empty).
    list->addChangeListener (this);
    list->setDirectory (root, true, true);

    watcher.addFolder (root);
    watcher.addListener (this);
}

PatchFolderPanel::~PatchFolderPanel()
{
    watcher.removeListener (this);
    scanThread.removeTimeSliceClient (&scanEnd);
    if (list != nullptr)
        list->removeChangeListener (this);
    if (auto* open = renameEditor.getComponent())
        open->exitModalState (0);
    if (tree != nullptr)
        tree->deleteRootItem();
    tree.reset();
    list.reset();
    scanThread.stopThread (2000);
}

void PatchFolderPanel::attachTree (std::unique_ptr<juce::FileTreeComponent> treeToShow)
{
    tree = std::move (treeToShow);
    addAndMakeVisible (*tree);
    tree->addMouseListener (this, true);
}

void PatchFolderPanel::resized()
{
    if (tree != nullptr)
        tree->setBounds (getLocalBounds());
}

void PatchFolderPanel::replaceFilter (std::unique_ptr<juce::WildcardFileFilter> newFilter)
{
    // The lists of the tree's folders were made with the old filter and may
    // still be scanning with it until the rescan has replaced them (or even
    // after, when filters change quickly): it stays alive as long as the
    // lists can, and the folders keep their openness through the rescan.
    list->setFileFilter (newFilter.get());
    retiredFilters.push_back (std::move (filter));
    filter = std::move (newFilter);
    rescan (tree != nullptr ? takeOpenness() : nullptr);
}

void PatchFolderPanel::folderChanged (juce::File folder)
{
    // The files have changed since the name filter last looked.
    if (auto* nameFilter = dynamic_cast<PatchNameFilter*> (filter.get()))
        nameFilter->forgetFolders();

    if (folder != list->getDirectory())
        return;

    rescan (takeOpenness());
}

std::unique_ptr<juce::XmlElement> PatchFolderPanel::takeOpenness()
{
    // While a rescan is under way the tree shows items made afresh, every
    // folder at its default openness: the openness waiting to be laid on
    // again is the user's.
    if (savedOpenness != nullptr)
        return std::move (savedOpenness);
    return tree->getOpennessState (true);
}

void PatchFolderPanel::rescan (std::unique_ptr<juce::XmlElement> opennessToRestore)
{
    if (opennessToRestore != nullptr)
        savedOpenness = std::move (opennessToRestore);
    ++scanNumber;
    list->refresh();
}

void PatchFolderPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == list.get())
        restoreSavedOpenness();
    else
        otherChange (source);
}

void PatchFolderPanel::restoreSavedOpenness()
{
    if (savedOpenness == nullptr)
        return;

    // The list announces entries while it scans and the tree rebuilds its
    // items each time: the state is laid on again until the scan is done.
    tree->restoreOpennessState (*savedOpenness, true);
    if (list->isStillLoading())
        return;

    // The scan thread marks the list finished before it sends the list's
    // last message, at which the tree makes its items afresh once more (every
    // folder open by default): dropped now, the state would be lost at that
    // message. The state is dropped at the scan end's message instead, sent
    // from the scan thread once its turn on the list is over, so behind the
    // list's last message.
    scanThread.removeTimeSliceClient (&scanEnd);
    scanEnd.scanNumber = scanNumber;
    scanThread.addTimeSliceClient (&scanEnd);
}

int PatchFolderPanel::ScanEnd::useTimeSlice()
{
    juce::MessageManager::callAsync ([panel = panel, number = scanNumber.load()]
    {
        if (panel != nullptr)
            panel->scanEnded (number);
    });
    return -1;
}

void PatchFolderPanel::scanEnded (int number)
{
    if (number != scanNumber || savedOpenness == nullptr || list->isStillLoading())
        return;

    tree->restoreOpennessState (*savedOpenness, true);
    savedOpenness.reset();
}

juce::Array<juce::File> PatchFolderPanel::selectedEntries() const
{
    juce::Array<juce::File> entries;
    for (int i = 0; i < tree->getNumSelectedFiles(); ++i)
        entries.add (tree->getSelectedFile (i));
    return entries;
}

void PatchFolderPanel::storeOpenness()
{
    if (! hasCurrentSettings())
        return;

    auto& properties = getSettings().getPropertiesFile();
    const auto state = tree->getOpennessState (false);
    properties.setValue (settingsKey.toString(), state.get());

    const juce::ScopedLock lock (properties.getLock());
    if (properties.needsToBeSaved())
        properties.saveIfNeeded();
}

void PatchFolderPanel::openRenameEditor (std::function<void (const juce::File&, const juce::String&)> commit)
{
    auto* item = tree->getSelectedItem (0);
    if (item == nullptr)
        return;

    if (auto* open = renameEditor.getComponent())
        open->exitModalState (0);

    const juce::File entry (item->getUniqueName());
    auto bounds = item->getItemPosition (false);
    bounds = bounds.withWidth (juce::jmax (0, bounds.getWidth())).withHeight (item->getItemHeight());

    auto editor = std::make_unique<RenameEditor> (maxFileNameBytes);
    editor->setText (PatchFileOperations::editableName (entry), false);
    editor->setBounds (getLocalArea (tree.get(), bounds));
    addAndMakeVisible (*editor);

    auto* raw = editor.get();
    renameEditor = raw;

    juce::Component::SafePointer<PatchFolderPanel> self (this);
    // Only a component on screen can take the keyboard focus.
    raw->enterModalState (isShowing(), new RenameTreeItemCallback (std::move (editor), [self, entry, commit] (const juce::String& text)
    {
        if (self != nullptr && commit)
            commit (entry, text);
    }), false);
    raw->grabKeyboardFocus();
}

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
    const auto pointer = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ pointer.x, pointer.y, 1, 1 }));
}

bool PatchFolderPanel::askDeleteForGood (const juce::StringArray& paths)
{
    bool agreed = false;
    showMessageBox (TRANS (UiStrings::cannotMoveToTrash), TRANS (UiStrings::deleteForGood) + paths.joinIntoString ("\n"),
                    2, inCapitals (TRANS (UiStrings::d)), true, false, [&agreed] { agreed = true; });
    return agreed;
}
