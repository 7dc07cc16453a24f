#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// Watches folders on disk and tells its listeners, on the message thread,
// when something changed in one of them or in any folder below it. Each
// folder has its own low-priority thread; a burst of changes that arrives
// before the message thread gets to it gives one notification, which names
// the watched folder (not the changed file).
//
// Create, use and destroy it on the message thread. Destroying it stops its
// threads at once and drops any notification not yet delivered.
class FileSystemWatcher
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void folderChanged (juce::File folder) {}
    };

    FileSystemWatcher();
    ~FileSystemWatcher();

    // Starts watching the folder and its subfolders; every call adds a new
    // watching thread, also for a folder already watched. A folder that
    // cannot be watched gives no notifications and no error.
    void addFolder (const juce::File& folder);

    // Adds the listener unless it is null or already registered. Listeners
    // are told in reverse order of registration and are not owned.
    void addListener (Listener* listener);

    // Stops telling that listener; one that is not registered is ignored. A
    // listener must be removed before it is destroyed when it dies first.
    void removeListener (Listener* listener);

    // How many folders were added (tests).
    int getNumWatchedFolders() const noexcept  { return watchedFolders.size(); }

    class Impl;

private:
    juce::Array<Listener*> listeners;
    juce::OwnedArray<Impl> watchedFolders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileSystemWatcher)
};
