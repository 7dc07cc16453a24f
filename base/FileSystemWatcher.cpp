#include "base/FileSystemWatcher.h"

#include "platform/FolderChangeMonitor.h"

// One watched folder: a thread that waits for changes and posts one update to
// the message thread for each burst.
class FileSystemWatcher::Impl : public juce::Thread,
                                private juce::AsyncUpdater
{
public:
    static constexpr int settleMs = 200;

    Impl (FileSystemWatcher& ownerToUse, const juce::File& folderToWatch)
        : juce::Thread ("FileSystemWatcher::Impl"),
          owner (ownerToUse),
          folder (folderToWatch),
          monitor (folderToWatch.getFullPathName().toStdString())
    {
    }

    ~Impl() override
    {
        // The quit signal wakes the thread out of its wait at once; it is
        // never ended by force.
        signalThreadShouldExit();
        monitor.signalQuit();
        notify();
        waitForThreadToExit (-1);
        cancelPendingUpdate();
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            // Sleeps until something changes; the quit signal wakes it at once.
            const auto result = monitor.waitForChange (-1);

            if (result == FolderChangeMonitor::Result::quit)
                return;

            if (result == FolderChangeMonitor::Result::changed)
            {
                triggerAsyncUpdate();

                // Lets a burst of changes settle into one notification.
                wait (settleMs);
            }
        }
    }

private:
    void handleAsyncUpdate() override
    {
        auto& listeners = owner.listeners;

        for (int i = listeners.size(); --i >= 0;)
            if (i < listeners.size())
                listeners.getUnchecked (i)->watchedFolderChanged (folder);
    }

    FileSystemWatcher& owner;
    const juce::File folder;
    FolderChangeMonitor monitor;
};

FileSystemWatcher::FileSystemWatcher() = default;

FileSystemWatcher::~FileSystemWatcher()
{
    // Threads first, so that nothing is delivered to listeners afterwards.
    watchedFolders.clear();
}

void FileSystemWatcher::addFolder (const juce::File& folder)
{
    auto* impl = watchedFolders.add (std::make_unique<Impl> (*this, folder));
    impl->startThread (juce::Thread::Priority::background);
}

void FileSystemWatcher::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void FileSystemWatcher::removeListener (Listener* listener)
{
    listeners.removeAllInstancesOf (listener);
}
