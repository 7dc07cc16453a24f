#pragma once

#include "patches/PatchFolderList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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
// of the list the open folders take their new entries, keeping the items
// (with their openness and selection) of the entries that stayed, so a
// rescan neither rebuilds the tree nor folds it. An opened folder asks the
// list for its entries; a closed one lets its listing go.
//
// Message thread only.
class PatchFileTree : private PatchFileTreeDetail::IdleContents,
                      public juce::FileTreeComponent,
                      private juce::ChangeListener,
                      private juce::AsyncUpdater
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

    class Item;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;

    PatchFolderList& folderList;
    bool building = false;   // the root is being made: its items come later

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchFileTree)
};
