#include "app/ui/InputTrace.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

namespace inputTraceTests
{
struct Panel : juce::Component {};
struct Knob : juce::Component {};

// Scripts wait for these lines instead of a time: each switch of a watched
// component is written once, as it happens, and nothing else is.
TEST (InputTrace, WritesEachSwitchOfTheWatchedComponentsOnly)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    ScopedLogCapture log;

    Panel content;
    auto view = std::make_unique<Knob>();
    content.addChildComponent (*view);
    Knob grandchild;
    view->addChildComponent (grandchild);

    {
        InputTrace trace;
        trace.watchSwitching (content);

        content.setEnabled (false);
        content.setEnabled (false);   // no switch, no line
        view->setEnabled (false);     // its own switch, though its parent holds it off
        content.setEnabled (true);
        grandchild.setEnabled (false); // not watched

        EXPECT_EQ (log.messagesOf ("INPUT"),
                   juce::StringArray ({ "Switched off: inputTraceTests::Panel",
                                        "Switched off: inputTraceTests::Knob",
                                        "Switched on: inputTraceTests::Panel" }));

        // A watched view deleted before the trace is let go of.
        view = nullptr;
    }

    // Gone with the trace: no line, no listener left behind.
    content.setEnabled (false);
    EXPECT_EQ (log.messagesOf ("INPUT").size(), 3);
}
} // namespace inputTraceTests
