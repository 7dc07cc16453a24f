#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// One running program per user. The first start holds a lock file and
// listens on a Unix socket (mode 0600) in the user's runtime folder; a later
// start finds the lock taken, sends the file path of its command line over
// the socket and ends. Only connections from the same user are accepted, and
// only a file path travels: the receiver gets text, never a command. The path
// travels as the bytes of the file's name, UTF-8 or not (OsText).
class SingleInstance
{
public:
    enum class Role
    {
        first,       // this process holds the lock and listens
        second,      // another process holds the lock: hand over and end
        unavailable  // no usable folder or socket: run without the guard
    };

    // folder: where the lock file and the socket live; name: their base name.
    SingleInstance (const juce::File& folder, const juce::String& name);
    ~SingleInstance();

    // $XDG_RUNTIME_DIR when it is set, absolute and private to this user,
    // else the fallback (which the caller keeps private).
    static juce::File runtimeFolder (const juce::File& fallback);

    // Takes the lock and, when this is the first process, starts listening.
    Role claim();

    // Second process: delivers the path and waits for the first to confirm
    // it. False when no confirmation came within the time limit.
    bool handOver (const juce::String& path, int timeoutMs);

    // First process: starts the thread that accepts hand-overs; each received
    // path goes to the callback on that thread.
    void startListening (std::function<void (const juce::String&)> onPathReceived);

    // Stops the listening thread (it ends at once) and removes the socket.
    // Safe to call twice.
    void stop();

    juce::File socketFile() const { return folder.getChildFile (name + ".socket"); }
    juce::File lockFile() const   { return folder.getChildFile (name + ".lock"); }

    // Longest path accepted from another process, in bytes.
    static constexpr int maxPathBytes = 4096;

private:
    class Listener;

    juce::File folder;
    juce::String name;
    int lockFd = -1;
    int listenFd = -1;
    std::unique_ptr<Listener> listener;

    JUCE_DECLARE_NON_COPYABLE (SingleInstance)
};
