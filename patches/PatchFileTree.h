#pragma once

#include "patches/PatchFolderList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <unordered_map>

namespace PatchFileTreeDetail
{
    // The framework's file tree needs a directory list of its own to be
    // built; this one stays empty and idle (the tree shows a PatchFolderList).
    struct IdleContents
    {
        explicit IdleContents (juce::TimeSliceThread& thread) : idle (nullptr, thread) {}
        juce::DirectoryContentsList idle;
    };
}

// The file tree of the patch panels: the framework's file tree, showing a
// PatchFolderList. Each folder's items follow its listing: at every change
// of the list the folders listed anew take their new entries, keeping the
// items (with their openness and selection) of the entries that stayed, so a
// rescan neither rebuilds the tree nor folds it. An opened folder asks the
// list for its entries; a closed one lets its listing go. A change costs in
// proportion to the folders it brings, not to the tree: each folder's item
// is found by its path. While reads go on, the items take the new listings
// at most every layOnMs, and at once when the reading ends: the framework's
// tree places every row again at each change, which costs the square of
// the depth in a deep chain, so a chain of thousands of folders read one at
// a time is placed a few times a second, not once per folder. While the
// tree opens new folders by default, the list reads them ahead (the whole
// chain comes in a few batches, not one level per round trip).
//
// Message thread only.
class PatchFileTree : private PatchFileTreeDetail::IdleContents,
                      public juce::FileTreeComponent,
                      private juce::ChangeListener,
                      private juce::AsyncUpdater,
                      private juce::Timer
{
public:
    explicit PatchFileTree (PatchFolderList& listToShow);
    ~PatchFileTree() override;

    PatchFolderList& getFolderList() noexcept { return folderList; }

    juce::File getSelectedFile (int index = 0) const override;
    void setSelectedFile (const juce::File&) override;

    // Builds the items afresh from the list (every folder at its default
    // openness). They are made once the message thread is free again, so
    // that settings made right after (the default openness) hold for them.
    void refresh();

    // Called after the items have taken a change of the list.
    std::function<void()> onListShown;

    // Rows in the tree now (open folders' items included).
    int getNumItemsShown() const;

    // How many times a folder's listing has been laid on its items so far
    // (tests count the work a change takes).
    long getListingsLaid() const noexcept { return listingsLaid; }

    // The folders' openness and the scroll position, each folder by its
    // path: what a rescan gives back to the user. Folders at the tree's
    // default openness are not in it. The selection is not kept: an item that
    // stays through the rescan keeps its own, a new one starts unselected.
    struct Openness
    {
        std::unordered_map<juce::String, juce::TreeViewItem::Openness> folders;
        int scrollY = 0;
    };

    // The openness of the items there now (one walk of the tree).
    Openness captureOpenness() const;

    // Lays the state on the items there now (one walk) and keeps it for the
    // items that the listings bring until finishOpenness: each new item
    // takes its openness from it by its path as it is put in
    // place, so a rescan costs one look-up per item, however many listings
    // it comes in. An item the state does not name gets the default.
    void layOnOpenness (Openness state);

    // The state still kept for the items to come, taken from the tree.
    std::optional<Openness> takeSavedOpenness();

    // Drops the kept state (the rescan is over) and scrolls where it was.
    void finishOpenness();

    // How many items have been looked up in a laid-on state so far (tests
    // count the work a rescan takes).
    long getOpennessLookUps() const noexcept { return opennessLookUps; }

    class Item;

    // How often the items take new listings while reads go on.
    static constexpr int layOnMs = 100;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    // Lays the listings that came since the last time on their folders'
    // items, then tells onListShown.
    void layOnNewListings();

    // The openness the kept state gives the item (none kept:
    // the item stays as it is).
    void takeKeptOpenness (Item& item);

    PatchFolderList& folderList;
    bool building = false;   // the root is being made, or items are being put in
                             // place: their listings are laid on afterwards
    std::unordered_map<juce::String, Item*> itemsByPath;   // every item, kept by the items
    long listingsLaid = 0;
    // The openness taken when the folder changed on disk (or the filter
    // did), kept for the items the rescan brings until it has finished.
    std::optional<Openness> savedOpenness;
    long opennessLookUps = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchFileTree)
};
