#include "platform/OsText.h"
#include "platform/SingleInstance.h"
#include "rigs/TemporaryHome.h"
#include "rigs/TestTime.h"

#include <gtest/gtest.h>
#include <csignal>
#include <ctime>
#include <fcntl.h>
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

        void listenOn (SingleInstance& instance)
        {
            instance.passHandOversTo ([this] (const juce::String& path)
            {
                const juce::ScopedLock sl (lock);
                received.add (path);
                arrived.signal();
            });
        }
    };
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

// A first start answers as soon as it holds the lock, however long the rest
// of its start-up takes; the paths wait, in order, until it takes them.
TEST_F (SingleInstanceTest, AFirstStillStartingUpAnswersAndKeepsThePathsInOrder)
{
    SingleInstance first (folder, "Pellmarch");
    ASSERT_EQ (first.claim(), SingleInstance::Role::first);

    for (auto path : { "/one.tarnw", "/two.tarnw" })
    {
        SingleInstance second (folder, "Pellmarch");
        ASSERT_EQ (second.claim(), SingleInstance::Role::second);
        EXPECT_TRUE (second.handOver (path, TestTime::limitMs (2000), TestTime::limitMs (60000)));
    }

    listenOn (first);
    {
        const juce::ScopedLock sl (lock);
        EXPECT_EQ (received, juce::StringArray ({ "/one.tarnw", "/two.tarnw" }));
    }

    SingleInstance third (folder, "Pellmarch");
    ASSERT_EQ (third.claim(), SingleInstance::Role::second);
    EXPECT_TRUE (third.handOver ("/three.tarnw", TestTime::limitMs (2000), TestTime::limitMs (60000)));
    for (;;)
    {
        ASSERT_TRUE (arrived.wait (TestTime::limitMs()));
        const juce::ScopedLock sl (lock);
        if (received.size() == 3)
            break;
    }
    const juce::ScopedLock sl (lock);
    EXPECT_EQ (received[2], "/three.tarnw");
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
