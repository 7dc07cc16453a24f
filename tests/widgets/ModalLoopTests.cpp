#include "widgets/ModalLoop.h"
#include "rigs/TestTime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // A pipe the message loop watches; its callback drains it and counts.
    struct WatchedPipe
    {
        int fds[2] { -1, -1 };
        int calls = 0;
        std::function<void()> onCall;

        WatchedPipe()
        {
            if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
                std::_Exit (3);
            juce::LinuxEventLoop::registerFdCallback (fds[0], [this] (int fd)
            {
                ++calls;
                if (onCall)
                    onCall();
                char bytes[16];
                while (::read (fd, bytes, sizeof (bytes)) > 0) {}
            });
        }
        ~WatchedPipe()
        {
            juce::LinuxEventLoop::unregisterFdCallback (fds[0]);
            ::close (fds[0]);
            ::close (fds[1]);
        }
        void ready() const { [[maybe_unused]] auto n = ::write (fds[1], "x", 1); }
    };

    // In a child process: one pass of the application's loop finds a posted
    // message and a pipe ready; the message opens a modal component, and
    // while it is open more sources than the outer pass had become ready
    // at once. The outer pass must then go on with its own second source
    // (the first pipe, once in the nested pass and once in its own), not
    // with whatever the nested passes left behind, and the loop must end
    // normally when asked to quit. The alarm only ends a child that hangs.
    [[noreturn]] void modalFromAPostedMessageWithAnotherSourceReady()
    {
        ::alarm (TestTime::limitSeconds());
        juce::MessageManager::getInstance();
        WatchedPipe first, second, third;
        juce::Component box;
        box.setBounds (0, 0, 100, 50);
        box.addToDesktop (0);
        box.setVisible (true);
        int result = -1;

        // The box closes once the nested passes have seen the three pipes.
        third.onCall = [&] { box.exitModalState (7); };

        juce::MessageManager::callAsync ([&]
        {
            juce::MessageManager::callAsync ([&] { first.ready(); second.ready(); third.ready(); });
            result = ModalLoop::run (box);
            juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
        });
        first.ready();   // ready in the same pass as the posted message

        juce::MessageManager::getInstance()->runDispatchLoop();
        std::fprintf (stderr, "result %d, calls %d %d %d\n", result, first.calls, second.calls, third.calls);
        std::_Exit (result == 7 && first.calls == 2 && second.calls == 1 && third.calls == 1 ? 0 : 4);
    }
}

TEST (ModalLoop, AModalRunFromAPostedMessageLeavesTheOuterPassWhole)
{
    EXPECT_EXIT (modalFromAPostedMessageWithAnotherSourceReady(), ::testing::ExitedWithCode (0), "");
}

TEST (ModalLoop, ReturnsTheResultAndGivesTheFocusBack)
{
    juce::Component owner, field, box;
    owner.setBounds (0, 0, 200, 100);
    field.setBounds (10, 10, 50, 20);
    field.setWantsKeyboardFocus (true);
    owner.addAndMakeVisible (field);
    owner.addToDesktop (0);
    owner.setVisible (true);
    field.grabKeyboardFocus();
    const bool focusedBefore = field.hasKeyboardFocus (false);

    box.setBounds (0, 0, 100, 50);
    box.setWantsKeyboardFocus (true);
    box.addToDesktop (0);
    box.setVisible (true);
    juce::MessageManager::callAsync ([&] { box.grabKeyboardFocus(); box.exitModalState (3); });

    EXPECT_EQ (ModalLoop::run (box), 3);
    EXPECT_FALSE (box.isCurrentlyModal (false));
    EXPECT_EQ (field.hasKeyboardFocus (false), focusedBefore);
}
