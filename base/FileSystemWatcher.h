#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// Tells its listeners on the message thread that a watched folder, or any
// folder beneath it, changed on disk. A low-priority thread per folder does
// the waiting; changes that pile up before the message thread runs arrive
// as a single call, and that call names the watched folder, never the file
// that changed.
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
        virtual void watchedFolderChanged (juce::File folder) {}
    };

    FileSystemWatcher();
    ~FileSystemWatcher();

    // Begins to watch the folder with everything below it. Each call starts
    // one more thread, even for a folder watched already; an unwatchable
    // folder simply stays silent (no error).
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
