/*
 * Tests WindowHints::takeCloseRequests on a window that has already been destroyed. The fixture
 * opens two X connections: one is the program that owns the window, and the other sends
 * WM_PROTOCOLS client messages as a window manager does. Once destroy has dropped the window's
 * masked events, only client messages are left in the program's queue. The tests check that the
 * call reports and removes just that window's WM_DELETE_WINDOW messages and leaves the rest
 * queued. Without an X display, every test is skipped.
 */
#include "platform/WindowHints.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace
{
    // The program's own connection (the window's maker) and a second one
    // that sends as a window manager does.
    struct WindowHintsOfGoneWindow : ::testing::Test
    {
        Display* program = nullptr;
        Display* manager = nullptr;

        void SetUp() override
        {
            program = XOpenDisplay (nullptr);
            manager = XOpenDisplay (nullptr);
            // If only one connection opened, TearDown still closes it.
            if (program == nullptr || manager == nullptr)
                GTEST_SKIP() << "no X display";
        }

        void TearDown() override
        {
            if (manager != nullptr)
                XCloseDisplay (manager);
            if (program != nullptr)
                XCloseDisplay (program);
        }

        Window makeWindow()
        {
            // An unmapped 50 by 50 window; XSync makes the server create it before any message is
            // addressed to it.
            const auto window = XCreateSimpleWindow (program, DefaultRootWindow (program), 0, 0, 50, 50, 0, 0, 0);
            XSync (program, False);
            return window;
        }

        // The manager's message to the window, in the program's queue by the
        // time this returns.
        void sendProtocol (Window window, const char* protocol)
        {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom (manager, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = (long) XInternAtom (manager, protocol, False);
            event.xclient.data.l[1] = CurrentTime;
            // An empty event mask with propagation off sends the event to the client that created
            // the window, which is the program's connection.
            XSendEvent (manager, window, False, NoEventMask, &event);
            XSync (manager, False);
        }

        // Destroys the window the way the framework does when it makes a
        // window anew: the events of its mask go, client messages stay.
        void destroy (Window window)
        {
            XDestroyWindow (program, window);
            XSync (program, False);
            XEvent event;
            // XCheckWindowEvent matches only event types that a mask can select, and ClientMessage
            // has no mask bit, so this loop empties every other event while the client messages
            // stay.
            while (XCheckWindowEvent (program, window, ~0L, &event) == True) {}
        }

        bool waitingFor (Window window, const char* protocol)
        {
            const auto wanted = XInternAtom (program, protocol, False);
            std::vector<XEvent> seen;
            XEvent event;
            bool found = false;
            // Takes out each queued client message of the window to look at its protocol atom in
            // data.l[0], since there is no way to inspect the queue in place.
            while (XCheckTypedWindowEvent (program, window, ClientMessage, &event) == True)
            {
                found = found || (Atom) event.xclient.data.l[0] == wanted;
                seen.push_back (event);
            }
            // XPutBackEvent pushes onto the head of the queue, so putting the events back from
            // last to first restores their order.
            for (auto it = seen.rbegin(); it != seen.rend(); ++it)
                XPutBackEvent (program, &*it);
            return found;
        }
    };
}

TEST_F (WindowHintsOfGoneWindow, ACloseSentBeforeTheWindowWasDestroyedIsTakenOnce)
{
    struct Case { const char* name; std::vector<const char*> sent; bool closed; };
    // A close sent twice still reads as one request, and a focus offer that comes first does not
    // hide a later close.
    const std::vector<Case> cases {
        { "a close", { "WM_DELETE_WINDOW" }, true },
        { "a close given twice", { "WM_DELETE_WINDOW", "WM_DELETE_WINDOW" }, true },
        { "a focus offer, then a close", { "WM_TAKE_FOCUS", "WM_DELETE_WINDOW" }, true },
        { "a focus offer alone", { "WM_TAKE_FOCUS" }, false },
        { "nothing", {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto window = makeWindow();
        for (const auto* protocol : c.sent)
            sendProtocol (window, protocol);
        destroy (window);

        EXPECT_EQ (WindowHints::takeCloseRequests (program, window), c.closed);
        // The first call removed every close for the window, so a second call finds none.
        EXPECT_FALSE (WindowHints::takeCloseRequests (program, window)) << "taken only once";
        // The check below takes the messages out and puts them back, so the close must really be
        // gone from the queue.
        EXPECT_FALSE (waitingFor (window, "WM_DELETE_WINDOW"));
    }
}

TEST_F (WindowHintsOfGoneWindow, OnlyTheGoneWindowsCloseIsTaken)
{
    // The other window's close, and the gone window's other messages, stay
    // for the framework to read.
    const auto gone = makeWindow();
    const auto other = makeWindow();
    sendProtocol (other, "WM_DELETE_WINDOW");
    sendProtocol (gone, "WM_TAKE_FOCUS");
    sendProtocol (gone, "WM_DELETE_WINDOW");
    destroy (gone);

    EXPECT_TRUE (WindowHints::takeCloseRequests (program, gone));
    EXPECT_TRUE (waitingFor (other, "WM_DELETE_WINDOW"));
    EXPECT_TRUE (waitingFor (gone, "WM_TAKE_FOCUS"));
    EXPECT_FALSE (waitingFor (gone, "WM_DELETE_WINDOW"));

    // A null display, or window 0, yields false.
    EXPECT_FALSE (WindowHints::takeCloseRequests (nullptr, gone));
    EXPECT_FALSE (WindowHints::takeCloseRequests (program, 0));
    // Only the other window still exists; the gone window was destroyed earlier.
    XDestroyWindow (program, other);
}
