#include <gtest/gtest.h>

#include "platform/DetachedProcess.h"
#include "support/SelfReplacement.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/TestTime.h"

#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // A folder whose name a shell would take apart if a path were pasted
    // into a command line.
    struct Install
    {
        TemporaryFolder temp;
        juce::File folder = temp.root.getChildFile ("my tools; 'quoted' \"dq\" $(touch pwned) `touch pwned2`");
        juce::File executable = folder.getChildFile ("Pellmarch");
        juce::File newExecutable = folder.getChildFile ("Pellmarch_new");
        juce::File marker = folder.getChildFile ("started.txt");

        Install()
        {
            folder.createDirectory();
            writeScript (executable, "old");
            writeScript (newExecutable, "new");
        }

        // A program that writes which one it is into started.txt beside itself.
        static void writeScript (const juce::File& f, const juce::String& name)
        {
            f.replaceWithText ("#!/bin/sh\necho " + name + " > \"$(dirname \"$0\")/started.txt\"\n", false, false, "\n");
            f.setExecutePermission (true);
        }

        bool waitForMarker() const;
    };

    // Looks at the condition every few milliseconds until it holds; false
    // when it has not within the tests' limit (stretched by their scale).
    // These tests wait on other processes without a message loop.
    bool within (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + TestTime::limitMs();
        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;
            juce::Thread::sleep (5);
        }
        return true;
    }

    bool Install::waitForMarker() const
    {
        return within ([this] { return marker.getSize() > 0; });
    }

    // The helper's children that are its pause between two looks at the
    // program (`sleep`), read from /proc.
    std::vector<int> pausesOf (int helper)
    {
        std::vector<int> pauses;
        for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        {
            const auto stat = entry.getChildFile ("stat").loadFileAsString();
            // pid (comm) state ppid ...
            const auto afterName = stat.fromLastOccurrenceOf (")", false, false).trim();
            if (stat.contains ("(sleep)") && afterName.upToFirstOccurrenceOf (" ", false, false).length() == 1
                && afterName.fromFirstOccurrenceOf (" ", false, false).getIntValue() == helper)
                pauses.push_back (entry.getFileName().getIntValue());
        }
        return pauses;
    }

    // Waits until the helper has paused twice (two different pauses seen):
    // it has looked at the program at least twice and found it running,
    // and a replacement would have come before its first pause. False when
    // that was not seen within the limit.
    bool helperHasLookedTwice (int helper)
    {
        std::set<int> seen;
        return within ([&]
        {
            for (int pid : pausesOf (helper))
                seen.insert (pid);
            return seen.size() >= 2;
        });
    }

    // What /proc says of a process: its state and name, for a message.
    std::string stateOf (int pid)
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString().trim();
        return stat.isEmpty() ? "gone" : stat.upToFirstOccurrenceOf (") ", true, false).toStdString() + " "
                                           + stat.fromFirstOccurrenceOf (") ", false, false).substring (0, 1).toStdString();
    }

    // Waits for a child to end; its exit status, or -1 when it was ended by
    // a signal, or by this wait: one still running after the limit is
    // killed (a test that waits on it must not hang) and the failure says
    // what it was doing.
    int exitStatusOf (int pid)
    {
        int status = 0;
        pid_t ended = 0;
        if (! within ([&] { ended = ::waitpid ((pid_t) pid, &status, WNOHANG); return ended != 0; }))
        {
            ADD_FAILURE() << "process " << pid << " (" << stateOf (pid) << ") had not ended within "
                          << TestTime::limitMs() << " ms; killed";
            ::kill ((pid_t) pid, SIGKILL);
            ::waitpid ((pid_t) pid, nullptr, 0);
            return -1;
        }
        if (ended != (pid_t) pid || ! WIFEXITED (status))
            return -1;
        return WEXITSTATUS (status);
    }

    // Kills the stand-in program when a test leaves early, so that no
    // process of the test outlives it.
    struct Stopped
    {
        int pid;
        ~Stopped()
        {
            if (pid > 0 && ::kill ((pid_t) pid, SIGKILL) == 0)
                ::waitpid ((pid_t) pid, nullptr, 0);
        }
    };
}

TEST (SelfReplacement, WaitsForTheProgramToEndThenReplacesAndStartsIt)
{
    Install install;

    // Stands in for the running program.
    const auto program = DetachedProcess::start ({ "/bin/sleep", "600" });
    ASSERT_GT (program, 0);
    Stopped programStopped { program };

    const auto helper = SelfReplacement::start (program, install.newExecutable, install.executable);
    ASSERT_GT (helper, 0);

    // While the program runs, the helper only waits: it pauses between looks,
    // and a replacement would have come before its first pause.
    if (! helperHasLookedTwice (helper))
    {
        ADD_FAILURE() << "the helper (" << stateOf (helper) << ") was not seen pausing twice while the program ("
                      << stateOf (program) << ") ran";
        ::kill ((pid_t) helper, SIGKILL);
        ::waitpid ((pid_t) helper, nullptr, 0);
        return;
    }
    EXPECT_TRUE (install.newExecutable.existsAsFile());
    EXPECT_FALSE (install.marker.exists());

    ::kill ((pid_t) program, SIGTERM);
    ::waitpid ((pid_t) program, nullptr, 0);
    programStopped.pid = 0;   // reaped: its number may be another's now

    ASSERT_TRUE (install.waitForMarker()) << "the helper: " << stateOf (helper);
    EXPECT_EQ (install.marker.loadFileAsString().trim(), "new");
    EXPECT_FALSE (install.newExecutable.exists());
    EXPECT_TRUE (install.executable.loadFileAsString().contains ("echo new"));
    EXPECT_EQ (exitStatusOf (helper), 0);

    // Nothing in the folder's name was run.
    EXPECT_FALSE (install.folder.getChildFile ("pwned").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned2").exists());
}

TEST (SelfReplacement, AProgramAlreadyGoneIsReplacedAtOnce)
{
    Install install;
    const auto program = DetachedProcess::start ({ "/bin/true" });
    ASSERT_GT (program, 0);
    ::waitpid ((pid_t) program, nullptr, 0);

    const auto helper = SelfReplacement::start (program, install.newExecutable, install.executable);
    ASSERT_GT (helper, 0);
    ASSERT_TRUE (install.waitForMarker());
    EXPECT_EQ (install.marker.loadFileAsString().trim(), "new");
    EXPECT_EQ (exitStatusOf (helper), 0);
}

TEST (SelfReplacement, WithoutTheNewExecutableNothingIsTouched)
{
    Install install;
    install.newExecutable.deleteFile();
    const auto before = install.executable.loadFileAsString();

    const auto helper = SelfReplacement::start ((int) ::getpid(), install.newExecutable, install.executable);
    ASSERT_GT (helper, 0);
    EXPECT_EQ (exitStatusOf (helper), 2);
    EXPECT_EQ (install.executable.loadFileAsString(), before);
    EXPECT_FALSE (install.marker.exists());
}

TEST (SelfReplacement, NoProcessIdStartsNothing)
{
    Install install;
    EXPECT_EQ (SelfReplacement::start (0, install.newExecutable, install.executable), 0);
    EXPECT_TRUE (install.newExecutable.existsAsFile());
}
