/*
 * Checks that KeepAwake starts a child command, reports it held while it runs, and after stop
 * leaves no process behind; a command that cannot be started fails start, while one that starts
 * and then ends by itself stops being held.
 */
#include "platform/KeepAwake.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <signal.h>

TEST (KeepAwake, HoldsItsChildUntilStoppedAndLeavesNoProcessBehind)
{
    // `cat` stands in for the inhibitor: it runs until its input closes.
    KeepAwake keepAwake ({ "cat" });
    ASSERT_TRUE (keepAwake.start());
    const auto pid = keepAwake.processId();
    ASSERT_GT (pid, 0);
    EXPECT_TRUE (keepAwake.isHeld());

    keepAwake.stop();
    EXPECT_EQ (keepAwake.processId(), 0);
    EXPECT_FALSE (keepAwake.isHeld());
    EXPECT_NE (::kill (pid, 0), 0);   // gone and reaped
    // A second stop on a keeper already stopped must do no harm.
    keepAwake.stop();
}

TEST (KeepAwake, ReportsAMissingOrFailingInhibitor)
{
    KeepAwake missing ({ "no-such-inhibitor-here" });
    EXPECT_FALSE (missing.start());
    missing.stop();

    KeepAwake failing ({ "false" });
    ASSERT_TRUE (failing.start());
    // false exits at once, so start succeeds but the hold ends soon after; the test waits for that
    // rather than checking straight away.
    UiTestHelpers::waitFor ("the failing inhibitor to end", [&] { return ! failing.isHeld(); });
    EXPECT_FALSE (failing.isHeld());
}

TEST (KeepAwake, DefaultCommandAsksLogindForASleepAndIdleInhibitor)
{
    const auto command = KeepAwake::defaultCommand();
    EXPECT_EQ (command[0], "systemd-inhibit");
    EXPECT_TRUE (command.contains ("--what=sleep:idle"));
    EXPECT_EQ (command[command.size() - 1], "cat");
}
