#include "patches/FindPanel.h"

#include "app/base/UiStrings.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    void pump (int ms = 20)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    // Types one key into the box at that time of its clock.
    void typeAt (FindPanel& box, double& clock, double at, const juce::String& key)
    {
        clock = at;
        box.editor.insertTextAtCaret (key);
        pump();   // the editor reports its change asynchronously
    }
}

TEST (FindPanel, ReportsOncePausedAfterTheLastKey)
{
    FindPanel box;
    box.setSize (200, 22);
    double clock = 0.0;
    box.setClock ([&] { return clock; });
    juce::StringArray reports;
    box.onFilterChanged = [&] (const juce::String& text) { reports.add (text); };

    EXPECT_EQ (box.editor.getTextToShowWhenEmpty(), TRANS (UiStrings::filterPlaceholder));

    typeAt (box, clock, 1000.0, "a");
    typeAt (box, clock, 1100.0, "b");
    typeAt (box, clock, 1200.0, "c");
    EXPECT_TRUE (box.isTimerRunning());

    // The timer firing before the pause is over changes nothing.
    clock = 1449.0;
    box.timerCallback();
    EXPECT_TRUE (reports.isEmpty());
    EXPECT_TRUE (box.isTimerRunning());

    clock = 1450.0;
    box.timerCallback();
    EXPECT_EQ (reports, juce::StringArray ("abc"));
    EXPECT_FALSE (box.isTimerRunning());

    clock = 3000.0;
    box.timerCallback();
    EXPECT_EQ (reports.size(), 1);
}

TEST (FindPanel, WithoutACallbackItStaysSilent)
{
    FindPanel box;
    double clock = 0.0;
    box.setClock ([&] { return clock; });
    typeAt (box, clock, 0.0, "x");

    clock = 250.0;
    box.timerCallback();
    EXPECT_FALSE (box.isTimerRunning());
    EXPECT_FALSE (box.isWaitingToReport());
}

TEST (FindPanel, ItsOwnTimerDeliversTheText)
{
    FindPanel box;
    juce::StringArray reports;
    box.onFilterChanged = [&] (const juce::String& text) { reports.add (text); };

    box.editor.insertTextAtCaret ("ab");
    box.editor.insertTextAtCaret ("c");
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! reports.isEmpty(); }, 5000));
    pump (50);
    EXPECT_EQ (reports, juce::StringArray ("abc"));
}
