#include "platform/SingleInstance.h"
#include "platform/OsText.h"

#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    bool makeAddress (const juce::File& file, sockaddr_un& address)
    {
        const auto path = file.getFullPathName().toStdString();
        if (path.size() >= sizeof (address.sun_path))
            return false;

        std::memset (&address, 0, sizeof (address));
        address.sun_family = AF_UNIX;
        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
        return true;
    }

    bool waitFor (int fd, short events, int timeoutMs)
    {
        pollfd p { fd, events, 0 };
        return ::poll (&p, 1, timeoutMs) > 0 && (p.revents & events) != 0;
    }

    bool peerIsThisUser (int fd)
    {
        ucred credentials {};
        socklen_t size = sizeof (credentials);
        return ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
            && credentials.uid == ::getuid();
    }

    // Reads until the sender closes its side; false when the message is too
    // long, holds a zero byte (no path does), or does not arrive in time. A
    // path is bytes: one that is not UTF-8 is taken too (OsText).
    bool readPath (int fd, juce::String& path)
    {
        juce::MemoryBlock data;
        char buffer[1024];
        const auto deadline = juce::Time::getMillisecondCounter() + 1000;

        for (;;)
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (now >= deadline || ! waitFor (fd, POLLIN, (int) (deadline - now)))
                return false;

            const auto n = ::recv (fd, buffer, sizeof (buffer), 0);
            if (n < 0)
                return false;
            if (n == 0)
                break;

            data.append (buffer, (size_t) n);
            if (data.getSize() > (size_t) SingleInstance::maxPathBytes)
                return false;
        }

        // A start without a file sends nothing at all (and an empty block has
        // no data to look through).
        if (data.isEmpty())
        {
            path = {};
            return true;
        }

        const auto* bytes = static_cast<const char*> (data.getData());
        if (std::memchr (bytes, 0, data.getSize()) != nullptr)
            return false;

        path = OsText::fromBytes (bytes, data.getSize());
        return true;
    }

    // Whether the process runs (or sleeps, waiting for something), as against
    // stopped, a zombie, or not to be found.
    bool processStillRuns (pid_t pid)
    {
        if (pid <= 0)
            return false;

        char name[64];
        std::snprintf (name, sizeof (name), "/proc/%d/stat", (int) pid);
        const int fd = ::open (name, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;

        char stat[512];
        const auto n = ::read (fd, stat, sizeof (stat) - 1);
        ::close (fd);
        if (n <= 0)
            return false;
        stat[n] = 0;

        // "pid (name) state ...": the name may hold blanks and brackets.
        const auto* end = std::strrchr (stat, ')');
        if (end == nullptr || end[1] != ' ')
            return false;
        return std::strchr ("TtZXx", end[2]) == nullptr;
    }

    bool sendAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto n = ::send (fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= (size_t) n;
        }
        return true;
    }

    // How often a second start looks again whether the first still runs.
    constexpr int handOverLookAgainMs = 100;

    // Waits for the first's confirmation on a connection that has sent its
    // path; start is when the hand-over began.
    bool awaitHandOverConfirmation (int fd, juce::uint32 start, int timeoutMs, int runningTimeoutMs)
    {
        // The process that listens, as the system tells it: while it runs, it
        // is only slow to answer; stopped or gone, it never will.
        ucred peer {};
        socklen_t size = sizeof (peer);
        const auto peerPid = ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 ? peer.pid : 0;

        for (;;)
        {
            const auto limit = (juce::uint32) (processStillRuns (peerPid) ? juce::jmax (timeoutMs, runningTimeoutMs) : timeoutMs);
            const auto waited = juce::Time::getMillisecondCounter() - start;
            if (waited >= limit)
                return false;

            pollfd p { fd, POLLIN, 0 };
            const auto ready = ::poll (&p, 1, (int) juce::jmin (limit - waited, (juce::uint32) handOverLookAgainMs));
            if (ready > 0)
            {
                // A closed connection reads nothing: the first refused the path.
                char ack = 0;
                return ::recv (fd, &ack, 1, 0) == 1 && ack == 1;
            }
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }
}

//==============================================================================
// The connection of one second start, open until the program answers.
struct SingleInstance::HandOver::Answer
{
    explicit Answer (int fd) : client (fd) {}

    ~Answer()
    {
        // Closed without the byte: the second start was not given its path.
        if (client >= 0)
            ::close (client);
    }

    void confirm()
    {
        const std::lock_guard<std::mutex> l (lock);
        if (client < 0)
            return;

        const char ack = 1;
        sendAll (client, &ack, 1);
        ::close (client);
        client = -1;
    }

    std::mutex lock;
    int client;
};

void SingleInstance::HandOver::confirm() const
{
    if (answer != nullptr)
        answer->confirm();
}

//==============================================================================
class SingleInstance::Listener : public juce::Thread
{
public:
    // Without a wake pipe the thread cannot be woken, so it looks at its
    // exit flag this often instead of waiting without limit.
    static constexpr int exitCheckMs = 250;

    explicit Listener (int fd)
        : Thread ("SingleInstance"), listenFd (fd)
    {
        if (::pipe2 (wakePipe, O_CLOEXEC) != 0)
            wakePipe[0] = wakePipe[1] = -1;
    }

    ~Listener() override
    {
        stop();
        for (auto fd : wakePipe)
            if (fd >= 0)
                ::close (fd);
    }

    void stop()
    {
        signalThreadShouldExit();
        if (wakePipe[1] >= 0)
        {
            const char wake = 1;
            [[maybe_unused]] auto r = ::write (wakePipe[1], &wake, 1);
        }
        // The thread wakes at once (or within exitCheckMs without the pipe);
        // it never blocks anywhere else for long.
        waitForThreadToExit (-1);
    }

    void passTo (std::function<void (const HandOver&)> callback)
    {
        const juce::ScopedLock sl (lock);
        if (onHandOver != nullptr)
            return;

        onHandOver = std::move (callback);
        for (const auto& handOver : held)
            onHandOver (handOver);
        held.clear();
    }

    void run() override
    {
        const int pollTimeoutMs = wakePipe[0] >= 0 ? -1 : exitCheckMs;

        while (! threadShouldExit())
        {
            // A negative descriptor (no wake pipe) is ignored by poll.
            pollfd fds[2] { { listenFd, POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
            if (::poll (fds, 2, pollTimeoutMs) < 0 && errno != EINTR)
                return;
            if (threadShouldExit() || (fds[1].revents & POLLIN) != 0)
                return;
            if ((fds[0].revents & POLLIN) == 0)
                continue;

            const int client = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;

            juce::String path;
            if (peerIsThisUser (client) && readPath (client, path))
            {
                // The connection stays open until the program confirms
                // the path, or drops it unconfirmed.
                take (HandOver (path, std::make_shared<HandOver::Answer> (client)));
                continue;
            }
            ::close (client);
        }
    }

    // Drops the paths not passed on yet: their second starts are told.
    void dropHeld()
    {
        const juce::ScopedLock sl (lock);
        held.clear();
    }

private:
    int listenFd;
    int wakePipe[2] { -1, -1 };
    juce::CriticalSection lock;
    std::function<void (const HandOver&)> onHandOver;   // guarded by lock
    std::vector<HandOver> held;                         // guarded by lock

    void take (const HandOver& handOver)
    {
        const juce::ScopedLock sl (lock);
        if (onHandOver != nullptr)
            onHandOver (handOver);
        else
            held.push_back (handOver);
    }
};

//==============================================================================
SingleInstance::SingleInstance (const juce::File& f, const juce::String& n) : folder (f), name (n) {}

SingleInstance::~SingleInstance()
{
    stop();
    if (lockFd >= 0)
        ::close (lockFd);
}

juce::File SingleInstance::runtimeFolder (const juce::File& fallback)
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
    if (juce::File::isAbsolutePath (runtime))
    {
        struct stat info {};
        if (::stat (runtime.toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode)
            && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
            return juce::File (runtime);
    }
    return fallback;
}

SingleInstance::Role SingleInstance::claim()
{
    if (lockFd >= 0)
        return listenFd >= 0 ? Role::first : Role::unavailable;

    sockaddr_un address;
    if (! folder.isDirectory() || ! makeAddress (socketFile(), address))
        return Role::unavailable;

    lockFd = ::open (lockFile().getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0)
        return Role::unavailable;

    // The lock goes with the process, so a crashed first start leaves none behind.
    if (::flock (lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        const auto busy = errno == EWOULDBLOCK;
        ::close (lockFd);
        lockFd = -1;
        return busy ? Role::second : Role::unavailable;
    }

    // Holding the lock, any socket file left there is stale.
    ::unlink (address.sun_path);

    listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd < 0)
        return Role::unavailable;

    const auto oldMask = ::umask (0177);
    const auto bound = ::bind (listenFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
    ::umask (oldMask);

    if (! bound || ::chmod (address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen (listenFd, 8) != 0)
    {
        ::close (listenFd);
        listenFd = -1;
        return Role::unavailable;
    }

    // Answering at once, a busy start-up keeps no second start waiting.
    listener = std::make_unique<Listener> (listenFd);
    listener->startThread();
    return Role::first;
}

bool SingleInstance::handOver (const juce::String& path, int timeoutMs, int runningTimeoutMs)
{
    sockaddr_un address;
    if (! makeAddress (socketFile(), address))
        return false;

    const auto start = juce::Time::getMillisecondCounter();
    const auto text = OsText::bytesOf (path);

    // The first process may hold the lock a moment before it listens.
    while (juce::Time::getMillisecondCounter() - start < (juce::uint32) timeoutMs)
    {
        const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;

        if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
        {
            const auto confirmed = sendAll (fd, text.data(), text.size()) && ::shutdown (fd, SHUT_WR) == 0
                                 && awaitHandOverConfirmation (fd, start, timeoutMs, runningTimeoutMs);
            ::close (fd);
            return confirmed;
        }

        ::close (fd);
        juce::Thread::sleep (50);
    }
    return false;
}

void SingleInstance::passHandOversTo (std::function<void (const HandOver&)> onHandOver)
{
    if (listener != nullptr)
        listener->passTo (std::move (onHandOver));
}

void SingleInstance::stop()
{
    if (listener != nullptr)
        listener->dropHeld();
    listener = nullptr;

    if (listenFd >= 0)
    {
        ::close (listenFd);
        listenFd = -1;
        // Not File::deleteFile: it takes a socket for a folder.
        ::unlink (socketFile().getFullPathName().toRawUTF8());
    }
}
