#pragma once

#include "base/FileSystemWatcher.h"
#include "patches/PatchFileTree.h"
#include "patches/PatchFolderList.h"
#include "patches/RenameEditor.h"
#include "patches/model/PatchFileOperations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the local-patches and backups trees share: a folder on disk shown as
// a file tree, scanned on a thread of its own, rescanned when the folder
// watcher sees a change anywhere below it (the folders keep their open or
// closed state across the rescan), the tree's state written to the settings
// file, the rename editor over a tree row, and the file operations on the
// selection.
//
// The tree is made by the subclass (its kind and settings differ). Members
// go in the order filter, scan thread, list, tree, watcher, so that each is
// gone before what it uses. Message thread only.
class PatchFolderPanel : public juce::Component,
                         public juce::ChangeListener,
                         public FileSystemWatcher::Listener,
                         public juce::DragAndDropContainer
{
public:
    ~PatchFolderPanel() override;

    void resized() override;
    void paint (juce::Graphics&) override {}

    // The messages of the subclass's other broadcasters go to otherChange.
    // The list's messages reach the tree, which then calls listShown.
    void changeListenerCallback (juce::ChangeBroadcaster* source) final;

    PatchFileTree& getTree() noexcept { return *tree; }
    PatchFolderList& getList() noexcept { return *list; }
    const juce::File& getRootFolder() const noexcept { return root; }

    // Rescans after a change on disk, keeping the folders' openness. The
    // watcher's callback hands its folder on to folderChanged.
    void watchedFolderChanged (juce::File folder) override { folderChanged (folder); }
    void folderChanged (juce::File folder);

    // The selected entries at this moment, first selected first.
    juce::Array<juce::File> selectedEntries() const;

    // Writes the tree's openness (without scroll position) to the settings
    // file under the panel's key and saves the file at once.
    void storeOpenness();

    // Opens the rename editor over the first selected row, starting with
    // the entry's name before its last dot; commit gets the entry and the
    // accepted, non-empty text.
    void openRenameEditor (std::function<void (const juce::File&, const juce::String&)> commit);

    // The rename editor while it is open, else null.
    RenameEditor* getRenameEditor() const noexcept { return renameEditor.getComponent(); }

    // Moves the selection (a snapshot taken now) to the trash.
    PatchFileOperations::Removal deleteSelection();

    // Opens the first selected entry's folder in the file manager.
    void showFirstSelected();

    // The context menu, cleared and filled at each right-button press.
    juce::PopupMenu menu;

    // The file operations the menu uses (tests set the trash and launcher).
    PatchFileOperations operations;

    // Asks whether to delete for good what the trash refused.
    static bool askDeleteForGood (const juce::StringArray& paths);

protected:
    PatchFolderPanel (const juce::File& rootFolder, const juce::String& scanThreadName,
                      std::unique_ptr<juce::WildcardFileFilter> fileFilter,
                      const juce::Identifier& opennessKey,
                      PatchFileOperations::Questions questions);

    // Makes the tree the panel's only child, receiving the nested mouse events.
    void attachTree (std::unique_ptr<PatchFileTree> treeToShow);

    // Swaps the filter under the list's lock, then rescans keeping the
    // folders' openness.
    void replaceFilter (std::unique_ptr<juce::WildcardFileFilter> newFilter);

    // The filter the list scans with now.
    juce::WildcardFileFilter& currentFilter() noexcept { return *filter; }
    const juce::WildcardFileFilter& currentFilter() const noexcept { return *filter; }

    // Scans the folder and its open folders again (the items of entries that
    // stay are kept); with a state, that openness is laid on the items there
    // and on each item the scan brings until it has finished, as after a
    // change on disk.
    void rescan (std::optional<PatchFileTree::Openness> opennessToRestore);

    // The folders' openness to keep across a rescan: the one still waiting
    // to be laid on after the rescan under way (taken from it), else the
    // tree's own.
    PatchFileTree::Openness takeOpenness();

    // A change of a broadcaster other than the list, which the subclass
    // listens to.
    virtual void otherChange (juce::ChangeBroadcaster*) {}

    // Shows the menu at the pointer; the chosen item's action runs then.
    void showMenu();

    // Sets every folder of the tree to its default openness.
    void resetOpenness();

private:
    // After the tree took a change of the list: once nothing is left to
    // read, the openness kept across the rescan is dropped (the folders it
    // opens are read first); and says in the log when the list has become
    // whole.
    void listShown();

    const juce::File root;
    const juce::Identifier settingsKey;
    std::unique_ptr<juce::WildcardFileFilter> filter;
    std::vector<std::unique_ptr<juce::WildcardFileFilter>> retiredFilters;
    juce::TimeSliceThread scanThread;
    const juce::String scanName;
    bool wholeLogged = false;
    std::unique_ptr<PatchFolderList> list;
    std::unique_ptr<PatchFileTree> tree;
    FileSystemWatcher watcher;
    juce::Component::SafePointer<RenameEditor> renameEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchFolderPanel)
};
