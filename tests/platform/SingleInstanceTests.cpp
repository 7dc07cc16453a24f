#include "platform/OsText.h"
#include "platform/SingleInstance.h"
#include "rigs/TemporaryHome.h"
#include "rigs/TestTime.h"

#include <gtest/gtest.h>
#include <csignal>
#include <ctime>
#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    struct SingleInstanceTest : public ::testing::Test
    {
        TemporaryHome home;
        juce::File folder = home.runtimeFolder();

        juce::CriticalSection lock;
        juce::StringArray received;
        juce::WaitableEvent arrived;

        // The program's side: each path is taken and confirmed at once, or,
        // with keep, kept unconfirmed for the test to answer.
        std::vector<SingleInstance::HandOver> kept;

        void listenOn (SingleInstance& instance, bool keep = false)
        {
            instance.passHandOversTo ([this, keep] (const SingleInstance::HandOver& handOver)
            {
                const juce::ScopedLock sl (lock);
                received.add (handOver.getPath());
                if (keep)
                    kept.push_back (handOver);
                else
                    handOver.confirm();
                arrived.signal();
            });
        }

        void waitForPaths (int count)
        {
            for (;;)
            {
                {
                    const juce::ScopedLock sl (lock);
                    if (received.size() >= count)
                        return;
                }
                ASSERT_TRUE (arrived.wait (TestTime::limitMs()));
            }
        }
    };

    // A second start's side by hand: connected and its path sent, in the
    // order of the calls; the first start answers on the descriptor.
    int sendPathRaw (const SingleInstance& first, const std::string& path)
    {
        const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strcpy (address.sun_path, first.socketFile().getFullPathName().toRawUTF8());
        if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
            || ::send (fd, path.data(), path.size(), 0) != (ssize_t) path.size())
        {
            ::close (fd);
            return -1;
        }
        ::shutdown (fd, SHUT_WR);
        return fd;
    }

    bool answerWaits (int fd)
    {
        pollfd p { fd, POLLIN, 0 };
        return ::poll (&p, 1, 0) == 0;
    }

    // The first start's answer: 1 confirmed, 0 closed without it.
    int answerOf (int fd)
    {
        char ack = 0;
        const auto n = ::recv (fd, &ack, 1, 0);
        ::close (fd);
        return n == 1 ? ack : 0;
    }
}

TEST_F (SingleInstanceTest, SecondStartHandsItsPathToTheFirst)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);
    listenOn (first);

    struct stat info {};
    ASSERT_EQ (::stat (first.socketFile().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISSOCK (info.st_mode));
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    const juce::String path = juce::CharPointer_UTF8 ("/home/u/Saved Patches/\"Crunch\" \xc3\xa9t\xc3\xa9.tarnw");
    for (const auto& sent : { path, juce::String() })
    {
        SingleInstance second (folder, "Pellmarch");
        ASSERT_EQ (second.claim(), SingleInstance::Role::second);
        EXPECT_TRUE (second.handOver (sent, TestTime::limitMs (2000), TestTime::limitMs (2000)));
        ASSERT_TRUE (arrived.wait (TestTime::limitMs()));
        const juce::ScopedLock sl (lock);
        EXPECT_EQ (received.getReference (received.size() - 1), sent);
    }
}

// A first start hears second starts as soon as it holds the lock, however
// long the rest of its start-up takes; the paths wait, in order, until it
// takes them, and each second start is told its path was taken only when the
// program confirms it. A path the program drops unconfirmed (it ended during
// its start-up) leaves its second start told the path was not taken.
TEST_F (SingleInstanceTest, AFirstStillStartingUpKeepsThePathsInOrderAndConfirmsOnlyWhatItTakes)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);

    const int one = sendPathRaw (first, "/one.tarnw");
    const int two = sendPathRaw (first, "/two.tarnw");
    ASSERT_GE (one, 0);
    ASSERT_GE (two, 0);

    listenOn (first, true);
    waitForPaths (2);
    {
        const juce::ScopedLock sl (lock);
        EXPECT_EQ (received, juce::StringArray ({ "/one.tarnw", "/two.tarnw" }));
    }
    // Both reached the program; neither is confirmed yet.
    EXPECT_TRUE (answerWaits (one));
    EXPECT_TRUE (answerWaits (two));

    std::vector<SingleInstance::HandOver> handOvers;
    {
        const juce::ScopedLock sl (lock);
        handOvers.swap (kept);
    }
    handOvers[0].confirm();
    handOvers[0].confirm();   // once is all it says
    EXPECT_EQ (answerOf (one), 1);
    EXPECT_TRUE (answerWaits (two));
    handOvers.clear();        // the program ended before taking the second
    EXPECT_EQ (answerOf (two), 0);

    // The same through a real second start, on a thread of its own as it
    // waits for the answer.
    for (const bool taken : { false, true })
    {
        SCOPED_TRACE (taken ? "taken" : "dropped");
        std::atomic<int> result { -1 };
        std::thread second ([this, &result]
        {
            SingleInstance start (folder, "Pellmarch");
            result = start.claim() == SingleInstance::Role::second && start.handOver ("/three.tarnw", TestTime::limitMs (2000), TestTime::limitMs (60000)) ? 1 : 0;
        });
        waitForPaths (taken ? 4 : 3);
        {
            const juce::ScopedLock sl (lock);
            if (taken)
                kept.back().confirm();
            kept.clear();
        }
        second.join();
        EXPECT_EQ (result.load(), taken ? 1 : 0);
    }
}

// Stopped before the program took them, the held paths are refused: a
// second start never exits as if its file had been taken.
TEST_F (SingleInstanceTest, PathsHeldWhenTheFirstStopsAreRefused)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);
    const int fd = sendPathRaw (first, "/held.tarnw");
    ASSERT_GE (fd, 0);
    first.stop();
    EXPECT_EQ (answerOf (fd), 0);
}

namespace SingleInstanceHolders
{
    enum class Holder
    {
        stopsItself,       // holds the lock and listens, then is stopped
        answersLate        // runs, and answers long after the short limit
    };

    // The lock and the socket held by a child process, as another start
    // holds them; only system calls between fork and exit.
    pid_t startHolder (const SingleInstance& shape, Holder holder, int lateMs)
    {
        const auto lockPath = shape.lockFile().getFullPathName().toStdString();
        const auto socketPath = shape.socketFile().getFullPathName().toStdString();
        int ready[2];
        if (::pipe (ready) != 0)
            return -1;

        const auto pid = ::fork();
        if (pid != 0)
        {
            ::close (ready[1]);
            char byte = 0;
            const auto told = pid > 0 && ::read (ready[0], &byte, 1) == 1;
            ::close (ready[0]);
            return told ? pid : -1;
        }

        ::close (ready[0]);
        const int lockFd = ::open (lockPath.c_str(), O_RDWR | O_CREAT, 0600);
        const int listenFd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy (address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        ::unlink (address.sun_path);
        if (lockFd < 0 || ::flock (lockFd, LOCK_EX | LOCK_NB) != 0 || listenFd < 0
            || ::bind (listenFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
            || ::listen (listenFd, 8) != 0)
            ::_exit (1);

        const char byte = 1;
        if (::write (ready[1], &byte, 1) != 1)
            ::_exit (1);

        if (holder == Holder::stopsItself)
        {
            ::raise (SIGSTOP);
            ::_exit (0);
        }

        const timespec late { lateMs / 1000, (lateMs % 1000) * 1000000L };
        ::nanosleep (&late, nullptr);
        const int client = ::accept (listenFd, nullptr, nullptr);
        char buffer[256];
        while (client >= 0 && ::recv (client, buffer, sizeof (buffer), 0) > 0) {}
        const char ack = 1;
        ::_exit (client >= 0 && ::send (client, &ack, 1, 0) == 1 ? 0 : 1);
    }
}

// A first start that runs is only slow: the second waits for it well past
// the short limit. One that does not run (stopped) never answers: the second
// gives up at the short limit instead of hanging.
TEST_F (SingleInstanceTest, ASecondStartWaitsForAFirstThatRunsAndGivesUpOnOneThatIsStopped)
{
    using namespace SingleInstanceHolders;
    constexpr int shortMs = 200;

    const struct { Holder holder; bool handedOver; } cases[] = {
        { Holder::answersLate, true },
        { Holder::stopsItself, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.holder == Holder::answersLate ? "answers late" : "stopped");
        SingleInstance second (folder, "Pellmarch");
        const auto pid = startHolder (second, c.holder, 3 * shortMs);
        ASSERT_GT (pid, 0);

        int status = 0;
        if (c.holder == Holder::stopsItself)
        {
            ASSERT_EQ (::waitpid (pid, &status, WUNTRACED), pid);
            ASSERT_TRUE (WIFSTOPPED (status));
        }

        ASSERT_EQ (second.claim(), SingleInstance::Role::second);
        EXPECT_EQ (second.handOver ("/late.tarnw", shortMs, 60000), c.handedOver);

        if (c.holder == Holder::stopsItself)
            ::kill (pid, SIGKILL);
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);
        if (c.holder == Holder::answersLate)
        {
            EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
        }
    }
}

TEST_F (SingleInstanceTest, ALeftOverSocketDoesNotStopTheNextFirstStart)
{
    {
        SingleInstance crashed (folder, "Pellmarch");
        ASSERT_EQ (crashed.claim(), SingleInstance::Role::first);
    }   // the lock goes with it; make it look like a crash that left the socket
    ASSERT_TRUE (folder.getChildFile ("Pellmarch.socket").create());

    SingleInstance next (folder, "Pellmarch");
    EXPECT_EQ (next.claim(), SingleInstance::Role::first);
    listenOn (next);

    SingleInstance second (folder, "Pellmarch");
    ASSERT_EQ (second.claim(), SingleInstance::Role::second);
    EXPECT_TRUE (second.handOver ("/a.tarnw", TestTime::limitMs (2000), TestTime::limitMs (2000)));
}

TEST_F (SingleInstanceTest, OversizedOrBinaryMessagesAreRefused)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);
    listenOn (first);

    SingleInstance second (folder, "Pellmarch");
    ASSERT_EQ (second.claim(), SingleInstance::Role::second);
    EXPECT_FALSE (second.handOver (juce::String::repeatedString ("a", SingleInstance::maxPathBytes + 1), 2000, 2000));

    // A NUL byte cannot be part of a path.
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy (address.sun_path, first.socketFile().getFullPathName().toRawUTF8());
    ASSERT_EQ (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    const char message[] = { '/', 'a', 0, 'b' };
    ASSERT_EQ (::send (fd, message, sizeof (message), 0), (ssize_t) sizeof (message));
    ::shutdown (fd, SHUT_WR);
    char ack = 0;
    EXPECT_EQ (::recv (fd, &ack, 1, 0), 0);   // closed without a confirmation
    ::close (fd);

    // The listener hands a path on before it closes the connection: once
    // closed, nothing of this message can arrive any more.
    EXPECT_FALSE (arrived.wait (0));
    const juce::ScopedLock sl (lock);
    EXPECT_TRUE (received.isEmpty());
}

// File names are bytes: a path that is not UTF-8 (as old Latin-1 systems
// leave them) is handed over, and arrives as text that gives its bytes back.
TEST_F (SingleInstanceTest, APathThatIsNotUtf8IsHandedOverAsItsBytes)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);
    listenOn (first);

    const std::string raw = "/home/u/only\xff" "bad.tarnw";

    // As the second start sends it, and as raw bytes on the socket.
    SingleInstance second (folder, "Pellmarch");
    ASSERT_EQ (second.claim(), SingleInstance::Role::second);
    EXPECT_TRUE (second.handOver (OsText::fromBytes (raw.c_str()), TestTime::limitMs (2000), TestTime::limitMs (2000)));
    ASSERT_TRUE (arrived.wait (TestTime::limitMs()));

    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy (address.sun_path, first.socketFile().getFullPathName().toRawUTF8());
    ASSERT_EQ (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    ASSERT_EQ (::send (fd, raw.data(), raw.size(), 0), (ssize_t) raw.size());
    ::shutdown (fd, SHUT_WR);
    char ack = 0;
    EXPECT_EQ (::recv (fd, &ack, 1, 0), 1);
    EXPECT_EQ (ack, 1);
    ::close (fd);
    ASSERT_TRUE (arrived.wait (TestTime::limitMs()));

    const juce::ScopedLock sl (lock);
    ASSERT_EQ (received.size(), 2);
    for (const auto& path : received)
        EXPECT_EQ (OsText::bytesOf (path), raw);
}

TEST_F (SingleInstanceTest, StopEndsTheListenerAndRemovesTheSocket)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);
    listenOn (first);

    first.stop();
    first.stop();
    EXPECT_FALSE (first.socketFile().exists());

    SingleInstance second (folder, "Pellmarch");
    ASSERT_EQ (second.claim(), SingleInstance::Role::second);   // the lock is held until the end
    EXPECT_FALSE (second.handOver ("/a.tarnw", 300, 300));
}

TEST_F (SingleInstanceTest, RuntimeFolderMustBePrivateToTheUser)
{
    const auto fallback = home.home().getChildFile ("fallback");
    EXPECT_EQ (SingleInstance::runtimeFolder (fallback), folder);

    ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    EXPECT_EQ (SingleInstance::runtimeFolder (fallback), fallback);

    ::unsetenv ("XDG_RUNTIME_DIR");
    EXPECT_EQ (SingleInstance::runtimeFolder (fallback), fallback);

    // A socket path too long for the system: run without the guard.
    const auto deep = home.home().getChildFile (juce::String::repeatedString ("d", 120));
    deep.createDirectory();
    SingleInstance tooLong (deep, "Pellmarch");
    EXPECT_EQ (tooLong.claim(), SingleInstance::Role::unavailable);
}
