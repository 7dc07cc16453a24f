// The test's own headers come before the X declarations, whose macros
// (None, Bool) would otherwise rewrite them.
#include <gtest/gtest.h>

// The test hands the framework's display connection events of its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/WaitingEventDispatcher.h"
#include "rigs/UiTestHelpers.h"

namespace waitingEventDispatcherTests
{

namespace
{
// A desktop window that counts the presses it takes.
struct PressedWindow : juce::Component
{
    PressedWindow()
    {
        setOpaque (true);
        setBounds (60, 60, 200, 150);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        ++paints;
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        ++presses;
        lastPress = e.getPosition();
    }

    int paints = 0;
    int presses = 0;
    juce::Point<int> lastPress;
};

// Puts a press and its release at (x, y) of the window into the X client's
// queue the way a round trip does: the server sends the events, and a sync
// reads them in with its reply, leaving the connection with nothing more
// to read. Nothing the loop waits on says that they are there.
void queuePressAndRelease (juce::Component& window, int x, int y)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    auto* x11 = juce::X11Symbols::getInstance();
    const auto handle = (::Window) window.getPeer()->getNativeHandle();
    const auto screen = window.localPointToGlobal (juce::Point<int> (x, y));

    juce::XWindowSystemUtilities::ScopedXLock lock;

    for (const int type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        auto& button = event.xbutton;
        button.type = type;
        button.display = display;
        button.window = handle;
        button.root = x11->xRootWindow (display, x11->xDefaultScreen (display));
        button.time = CurrentTime;
        button.x = x;
        button.y = y;
        button.x_root = screen.x;
        button.y_root = screen.y;
        button.state = type == ButtonRelease ? Button1Mask : 0;
        button.button = Button1;
        button.same_screen = True;
        x11->xSendEvent (display, handle, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }

    x11->xSync (display, False);
}
} // namespace

// A press that a round trip has read into the queue reaches its window
// without any further event from the display, also once the window has been
// put on the desktop anew (a new native window).
TEST (WaitingEventDispatcher, AQueuedPressReachesItsWindowWithoutAnotherEvent)
{
    PressedWindow window;
    WaitingEventDispatcher dispatcher (window);
    ASSERT_TRUE (UiTestHelpers::waitFor ("the window's first paint", [&window] { return window.paints > 0; }));

    struct Row { const char* what; bool newNativeWindow; juce::Point<int> at; };
    const Row rows[] = {
        { "its first native window", false, { 20, 30 } },
        { "a native window made anew", true, { 120, 90 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        if (row.newNativeWindow)
        {
            auto* before = window.getPeer()->getNativeHandle();
            window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            ASSERT_NE (window.getPeer()->getNativeHandle(), before);
            const int paints = window.paints;
            ASSERT_TRUE (UiTestHelpers::waitFor ("a paint of the new window", [&window, paints] { return window.paints > paints; }));
        }

        const int presses = window.presses;
        queuePressAndRelease (window, row.at.x, row.at.y);
        ASSERT_TRUE (WaitingEventDispatcher::eventsWaiting());

        EXPECT_TRUE (UiTestHelpers::waitFor ("the queued press", [&window, presses] { return window.presses > presses; }));
        EXPECT_EQ (window.lastPress, row.at);
        EXPECT_FALSE (WaitingEventDispatcher::eventsWaiting());
    }
}

// The dispatcher goes before its window (as a window's member does): the
// window's frames and paints go on without it.
TEST (WaitingEventDispatcher, GoesBeforeItsWindow)
{
    PressedWindow window;
    auto dispatcher = std::make_unique<WaitingEventDispatcher> (window);
    ASSERT_TRUE (UiTestHelpers::waitFor ("the window's first paint", [&window] { return window.paints > 0; }));
    dispatcher = nullptr;

    const int paints = window.paints;
    window.repaint();
    EXPECT_TRUE (UiTestHelpers::waitFor ("a paint without the dispatcher", [&window, paints] { return window.paints > paints; }));
}

} // namespace waitingEventDispatcherTests
