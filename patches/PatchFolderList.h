#pragma once

#include "patches/model/FolderScan.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The listing behind a patch tree: the entries of its root folder and of
// every folder the tree has opened, each read on the scan thread in one go
// (the entries the filter takes, sorted once) and kept until the folder is
// forgotten. The framework's directory list sorts the whole folder again at
// every entry it adds and holds its lock meanwhile, so a folder of thousands
// of patches cost seconds of CPU and stalled the message thread; here a
// folder costs one read and one sort, and the message thread only copies a
// finished listing.
//
// A change message follows each finished read (several close together
// arrive as one; takeNewListings says which folders they were);
// isStillLoading is false once no read is waiting. Folders
// that would lead the tree back to itself are never listed (FolderScan).
// Create, ask and destroy it on the message thread; the filter must outlive
// every read that may still use it (its owner keeps replaced filters).
class PatchFolderList : public juce::ChangeBroadcaster,
                        private juce::TimeSliceClient
{
public:
    using Entries = std::vector<FolderScan::Entry>;

    PatchFolderList (const juce::FileFilter* filter, juce::TimeSliceThread& thread);
    ~PatchFolderList() override;

    // Lists the folder as the tree's root (what was listed before is
    // dropped).
    void setDirectory (const juce::File& root);
    const juce::File& getDirectory() const noexcept { return root; }

    // The filter of the next reads.
    void setFileFilter (const juce::FileFilter* newFilter);
    const juce::FileFilter* getFilter() const;

    // Reads the root and every folder listed so far again.
    void refresh();

    // Lists the folder (an opened folder of the tree) unless it is listed or
    // waiting already.
    void request (const juce::File& folder);

    // Drops the listing of the folder and of every folder below it (a
    // closed folder): a refresh no longer reads them.
    void forget (const juce::File& folder);

    // While set, a read also lists the folders its listing brings anew (not
    // in the folder's listing before), as a tree whose new folders open by
    // default asks for them: a deep chain is then read on the scan thread in
    // one run, not one level per round trip through the tree. Folders the
    // listing had before are read only when asked for (a folder the user
    // closed stays unread).
    void setReadsAhead (bool shouldReadAhead);

    // The entries of a listed folder; null while it has not been read.
    std::shared_ptr<const Entries> entriesOf (const juce::File& folder) const;

    bool isStillLoading() const;

    // The folders whose listing came since the last call (each once, in the
    // order they came), so that a tree lays on only those: walking every
    // open folder at each read made a deep chain cost the square of its
    // depth.
    std::vector<juce::String> takeNewListings();

    // Files and folders in every listing now (for the log).
    int getNumListedFiles() const;
    int getNumListedFolders() const;

    juce::TimeSliceThread& getTimeSliceThread() noexcept { return thread; }

private:
    int useTimeSlice() override;
    void queue (const juce::String& path);
    // Wants and queues the folders of the new listing that the one before
    // did not have (under the lock).
    void readAheadFolders (const juce::String& path, const Entries* before, const Entries& now);

    juce::TimeSliceThread& thread;
    juce::File root;

    mutable juce::CriticalSection lock;
    const juce::FileFilter* filter;
    // By full path, hashed: the paths of a deep tree share long beginnings,
    // which an ordered map compares again at every step of a look-up.
    std::unordered_map<juce::String, std::shared_ptr<const Entries>> listed;
    std::unordered_set<juce::String> wanted;                          // root and opened folders
    std::vector<juce::String> waiting;
    std::unordered_set<juce::String> waitingSet;                     // the same, to look up
    std::vector<juce::String> newListings;                            // listed since takeNewListings
    std::unordered_set<juce::String> newListingsSet;                  // the same, to look up
    bool readsAhead = false;
    int reading = 0;                                                  // reads under way (0 or 1)
    juce::uint32 generation = 0;                                      // a new root drops older reads

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchFolderList)
};
