#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// One running program per user. The first start holds a lock file and
// listens on a Unix socket (mode 0600) in the user's runtime folder; a later
// start finds the lock taken, sends the file path of its command line over
// the socket and ends. Only connections from the same user are accepted, and
// only a file path travels: the receiver gets text, never a command. The path
// travels as the bytes of the file's name, UTF-8 or not (OsText).
//
// The first start listens from a thread of its own from the moment it holds
// the lock, however long the rest of its start-up takes: paths that come
// before the program takes them are held, in order, until it does
// (passHandOversTo). A second start is told its path was taken only when the
// program confirms it (HandOver::confirm), once it holds the path where the
// rest of its start-up cannot lose it; a path the program never confirms
// (it ended first) leaves the second start saying so. Called on one thread
// (the message thread in the program); the callback runs on the answering
// thread or, for paths held, inside passHandOversTo.
class SingleInstance
{
public:
    // One path handed over by a second start, which waits for the answer.
    // Copies share the one answer. confirm tells the second start its path
    // was taken; the last copy going without it tells it the path was not.
    // Any thread.
    class HandOver
    {
    public:
        const juce::String& getPath() const noexcept { return path; }
        void confirm() const;

    private:
        friend class SingleInstance;
        struct Answer;
        HandOver (const juce::String& p, std::shared_ptr<Answer> a) : path (p), answer (std::move (a)) {}

        juce::String path;
        std::shared_ptr<Answer> answer;
    };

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

    // Takes the lock and, when this is the first process, starts answering
    // hand-overs.
    Role claim();

    // Second process: delivers the path and waits for the first to confirm
    // it. timeoutMs bounds the wait for a first that does not run (stopped,
    // or gone without its socket); a first whose process runs may be slow
    // on a busy machine and gets up to runningTimeoutMs. False when no
    // confirmation came within the limit that applies.
    bool handOver (const juce::String& path, int timeoutMs, int runningTimeoutMs);

    // First process: each path handed over goes to the callback, those held
    // so far first (here, on the calling thread), later ones on the
    // answering thread. Set once.
    void passHandOversTo (std::function<void (const HandOver&)> onHandOver);

    // Stops the answering thread (it ends at once) and removes the socket;
    // paths still held are dropped, and their second starts told so. Safe to
    // call twice.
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
