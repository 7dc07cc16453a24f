/*
 * Keeps the listings of a patch tree's root and opened folders, reading them one at a time on a
 * TimeSliceThread. Requests, refreshes and reads ahead put paths in the waiting queue: a vector
 * keeps the order, and a set beside it makes repeats cheap to spot. useTimeSlice takes the front
 * path, reads it outside the lock, and keeps the result only if the root's generation and the
 * wanted set still allow it. It then broadcasts a change; the message thread asks takeNewListings
 * which folders came and entriesOf for their entries. setDirectory starts over with a new
 * generation, and forget drops a folder's whole subtree.
 */
#include "patches/PatchFolderList.h"

#include <algorithm>
#include <utility>

namespace
{
    // How long the scan thread waits before it looks at an empty queue again
    // (the thread wakes this often anyway); a request also wakes it at once.
    constexpr int idleCheckMs = 500;
}

PatchFolderList::PatchFolderList (const juce::FileFilter* f, juce::TimeSliceThread& t)
    : thread (t), filter (f)
{
}

// This runs before any member is destroyed, so a read finishing here still finds the lock and the
// maps alive.
PatchFolderList::~PatchFolderList()
{
    // Waits for a read under way, so that nothing is stored afterwards.
    thread.removeTimeSliceClient (this);
}

// Everything is reset under one lock, and wanted holds only the new root. A read of the old root
// still under way sees a different generation when it returns and keeps nothing. queue takes the
// lock itself, after this block.
void PatchFolderList::setDirectory (const juce::File& newRoot)
{
    {
        const juce::ScopedLock sl (lock);
        root = newRoot;
        listed.clear();
        waiting.clear();
        waitingSet.clear();
        newListings.clear();
        newListingsSet.clear();
        wanted = { newRoot.getFullPathName() };
        ++generation;
    }
    queue (newRoot.getFullPathName());
}

void PatchFolderList::setFileFilter (const juce::FileFilter* newFilter)
{
    const juce::ScopedLock sl (lock);
    filter = newFilter;
}

const juce::FileFilter* PatchFolderList::getFilter() const
{
    const juce::ScopedLock sl (lock);
    return filter;
}

void PatchFolderList::setReadsAhead (bool shouldReadAhead)
{
    const juce::ScopedLock sl (lock);
    readsAhead = shouldReadAhead;
}

// The wanted paths are copied under the lock and queued outside it. A parent's path is a prefix of
// its children's, so the ascending sort puts "/a" before "/a/b". The FIFO queue then reads parents
// first, and queue skips any path already waiting.
void PatchFolderList::refresh()
{
    juce::StringArray folders;
    {
        const juce::ScopedLock sl (lock);
        for (const auto& folder : wanted)
            folders.add (folder);
    }
    // Folders above the ones they hold, as they were opened.
    folders.sort (false);
    for (const auto& folder : folders)
        queue (folder);
}

// A folder already wanted is not queued again, even if it has been read since. Only refresh reads
// it anew.
void PatchFolderList::request (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    {
        const juce::ScopedLock sl (lock);
        if (! wanted.insert (path).second)
            return;
    }
    queue (path);
}

void PatchFolderList::queue (const juce::String& path)
{
    {
        const juce::ScopedLock sl (lock);
        // A deep tree queues thousands of long paths at a refresh: each is
        // looked up, never compared with every waiting one.
        if (waitingSet.insert (path).second)
            waiting.push_back (path);
    }
    thread.addTimeSliceClient (this);
}

// The trailing slash keeps a sibling such as "/a/bc" from counting as below "/a/b". The root is
// never forgotten. A read of a forgotten folder still under way is dropped when it returns,
// because the folder is no longer wanted.
void PatchFolderList::forget (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    const auto below = path + "/";
    const juce::ScopedLock sl (lock);

    if (path == root.getFullPathName())
        return;

    for (auto it = listed.begin(); it != listed.end();)
        it = (it->first == path || it->first.startsWith (below)) ? listed.erase (it) : std::next (it);
    for (auto it = wanted.begin(); it != wanted.end();)
        it = (*it == path || it->startsWith (below)) ? wanted.erase (it) : std::next (it);

    // Each path leaves waitingSet as it leaves waiting, so the two stay in step.
    waiting.erase (std::remove_if (waiting.begin(), waiting.end(), [&] (const juce::String& w)
                   {
                       const bool gone = w == path || w.startsWith (below);
                       if (gone)
                           waitingSet.erase (w);
                       return gone;
                   }),
                   waiting.end());
}

std::shared_ptr<const PatchFolderList::Entries> PatchFolderList::entriesOf (const juce::File& folder) const
{
    const juce::ScopedLock sl (lock);
    const auto found = listed.find (folder.getFullPathName());
    return found != listed.end() ? found->second : nullptr;
}

// The set is cleared with the vector, so a folder read again after this call is reported again.
std::vector<juce::String> PatchFolderList::takeNewListings()
{
    const juce::ScopedLock sl (lock);
    newListingsSet.clear();
    return std::exchange (newListings, {});
}

// A read in progress counts too, not only the queue: the last folder popped is still loading until
// its result is stored.
bool PatchFolderList::isStillLoading() const
{
    const juce::ScopedLock sl (lock);
    return ! waiting.empty() || reading > 0;
}

int PatchFolderList::getNumListedFiles() const
{
    const juce::ScopedLock sl (lock);
    int files = 0;
    for (const auto& entry : listed)
        for (const auto& e : *entry.second)
            files += e.isDirectory ? 0 : 1;
    return files;
}

int PatchFolderList::getNumListedFolders() const
{
    const juce::ScopedLock sl (lock);
    return (int) listed.size();
}

// Folders are compared by name only. With no listing before (a first read), every subfolder is
// new. For example, before {A, B} and now {A, B, C} queues only C. The child is marked wanted so
// its result is kept; one already wanted is skipped, because the && stops before it reaches
// waitingSet.
void PatchFolderList::readAheadFolders (const juce::String& path, const Entries* before, const Entries& now)
{
    std::unordered_set<juce::String> known;
    if (before != nullptr)
        for (const auto& entry : *before)
            if (entry.isDirectory)
                known.insert (entry.name);

    const juce::File folder (path);
    for (const auto& entry : now)
    {
        if (! entry.isDirectory || known.count (entry.name) != 0)
            continue;
        const auto child = folder.getChildFile (entry.name).getFullPathName();
        if (wanted.insert (child).second && waitingSet.insert (child).second)
            waiting.push_back (child);
    }
}

// The return value is the wait before the next call. It is 0 while paths are still waiting, so a
// batch is read without pause.
int PatchFolderList::useTimeSlice()
{
    juce::String path;
    juce::File treeRoot;
    const juce::FileFilter* filterToUse = nullptr;
    juce::uint32 readFor = 0;
    {
        // Root, filter and generation are copied under the lock, so the read works on one
        // consistent set even if the message thread changes them meanwhile.
        const juce::ScopedLock sl (lock);
        if (waiting.empty())
            return idleCheckMs;
        path = waiting.front();
        waiting.erase (waiting.begin());
        waitingSet.erase (path);
        treeRoot = root;
        filterToUse = filter;
        readFor = generation;
        ++reading;
    }

    // Outside the lock: the message thread never waits for the disk.
    auto entries = std::make_shared<const Entries> (FolderScan::list (treeRoot, juce::File (path), filterToUse));

    bool more = false;
    {
        const juce::ScopedLock sl (lock);
        --reading;
        // A folder forgotten or a root replaced meanwhile keeps nothing.
        if (readFor == generation && wanted.count (path) != 0)
        {
            // operator[] makes an empty slot on a first read, so readAheadFolders gets null as the
            // listing before.
            auto& listing = listed[path];
            if (readsAhead)
                readAheadFolders (path, listing.get(), *entries);
            listing = std::move (entries);
            if (newListingsSet.insert (path).second)
                newListings.push_back (path);
        }
        more = ! waiting.empty();
    }

    // The message goes out even when the result was dropped, so isStillLoading can be checked
    // again.
    sendChangeMessage();
    return more ? 0 : idleCheckMs;
}
