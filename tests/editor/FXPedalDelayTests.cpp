/*
 * Tests for the delay pedal on its own fixture: what each control sends, how device reports move
 * the controls without sending anything back, how the time range follows the product, and how the
 * tap button and the time knob drive each other. The time is two bytes, low at id 27 and high at
 * id 28, always sent together as one message listing the first id, the count and both bytes. The
 * tap button blinks at 1000 divided by the time in milliseconds.
 */
#include "editor/FXPedalDelay.h"

#include "rigs/PedalHarness.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace fXPedalDelayTests
{

using namespace PedalHarness;

namespace
{
    using Rules = DelayPedalRules;
}

TEST (FXPedalDelay, EachControlSendsItsParameters)
{
    struct Case
    {
        const char* what;
        std::function<void (FXPedalDelay&)> act;
        Sends sends;
    };
    // For example, 300 = 1 × 256 + 44, 1000 = 3 × 256 + 232, 2000 = 7 × 256 + 208.
    const Case cases[] = {
        { "foot switch on", [] (FXPedalDelay& p) { p.footSwitch.triggerClick(); }, { one (16, 1) } },
        { "MULTI picked by hand", [] (FXPedalDelay& p) { p.typeSelector.setSelectedItemIndex (3, juce::sendNotificationSync); },
          { one (23, 3) } },
        { "feedback", [] (FXPedalDelay& p) { p.feedbackKnob.setValue (20, juce::sendNotificationSync); }, { one (24, 20) } },
        { "level", [] (FXPedalDelay& p) { p.levelKnob.setValue (100, juce::sendNotificationSync); }, { one (26, 100) } },
        // Both time bytes in one message.
        { "time 300", [] (FXPedalDelay& p) { p.timeKnob.setValue (300, juce::sendNotificationSync); }, { { 27, 2, 44, 1 } } },
        { "time 1000", [] (FXPedalDelay& p) { p.timeKnob.setValue (1000, juce::sendNotificationSync); }, { { 27, 2, 232, 3 } } },
        { "time 2000", [] (FXPedalDelay& p) { p.timeKnob.setValue (2000, juce::sendNotificationSync); }, { { 27, 2, 208, 7 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Product 1 allows 2000 ms, so the 2000 case stays within the knob.
        Fixture<FXPedalDelay> t (1, 15);
        c.act (t.pedal);
        pump();
        EXPECT_EQ (t.sent(), c.sends);
        EXPECT_EQ (t.sentCount(), c.sends.size());   // and nothing else
    }
}

TEST (FXPedalDelay, TimeKnobSetsTheBlinkRateAndMarksTheSoundEdited)
{
    Fixture<FXPedalDelay> t (18, 10);
    EXPECT_FALSE (t.link.connection.isPatchEdited());

    t.pedal.timeKnob.setValue (300, juce::sendNotificationSync);
    // 1000 / 300 ≈ 3.33 blinks per second.
    EXPECT_NEAR (t.pedal.tapButton.getRate(), 3.33f, 0.01f);
    EXPECT_EQ (t.link.connection.getPatchValue (27), 44);
    EXPECT_EQ (t.link.connection.getPatchValue (28), 1);
    // Even in manual mode, as the device keeps no other record of a tempo change.
    EXPECT_TRUE (t.link.connection.isPatchEdited());
    EXPECT_EQ (t.pedal.timeKnob.getTextFromValue (450), "450" + TRANS ("ms"));
    // Feedback runs 0 to 31 on a 0.0 to 10.0 scale: 16 / 31 × 10 ≈ 5.2.
    EXPECT_EQ (t.pedal.feedbackKnob.getTextFromValue (16), "5.2");
}

TEST (FXPedalDelay, TimeRangeFollowsTheProduct)
{
    struct Case { int product, range; int longest; int shown; float hz; };
    // The device's 2000 ms: shown in full where the product allows it, else
    // at the knob's limit; the blink follows the device's value as received.
    const Case cases[] = { { 1, 15, 2000, 2000, 0.5f }, { 18, 10, 1000, 1000, 0.5f }, { 48, 80, 1000, 1000, 0.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.product);
        Fixture<FXPedalDelay> t (c.product, c.range);
        EXPECT_EQ (t.pedal.timeKnob.getMaximum(), (double) c.longest);
        EXPECT_EQ (t.pedal.timeKnob.getMinimum(), 100.0);
        EXPECT_EQ (t.pedal.tapButton.minPeriodMs, 100);
        EXPECT_EQ (t.pedal.tapButton.maxPeriodMs, c.longest);

        t.deviceReports ({ { 27, 208 }, { 28, 7 } });
        EXPECT_EQ (t.pedal.timeKnob.getValue(), (double) c.shown);
        EXPECT_FLOAT_EQ (t.pedal.tapButton.getRate(), c.hz);
        EXPECT_EQ (t.sentCount(), 0u);
    }
}

TEST (FXPedalDelay, DeviceValuesMoveEveryControlAndNothingIsSentBack)
{
    Fixture<FXPedalDelay> t (18, 10);
    AmpConnectionTestSeam::setCurrentSlot (t.link.connection, 3);

    // 0xf4 + 1 × 256 = 500 ms, hence 2.0 Hz.
    t.deviceReports ({ { 23, 2 }, { 16, 1 }, { 24, 9 }, { 26, 64 }, { 27, 0xf4 }, { 28, 1 } });
    EXPECT_EQ (t.pedal.typeSelector.getText(), "TAPE");
    EXPECT_TRUE (t.pedal.footSwitch.getToggleState());
    EXPECT_EQ (t.pedal.feedbackKnob.getValue(), 9.0);
    EXPECT_EQ (t.pedal.levelKnob.getValue(), 64.0);
    EXPECT_EQ (t.pedal.timeKnob.getValue(), 500.0);
    EXPECT_FLOAT_EQ (t.pedal.tapButton.getRate(), 2.0f);
    EXPECT_FALSE (t.pedal.getTypeNameOutline().isEmpty());

    // The same values again, then the switch off and another type.
    t.deviceReports ({ { 23, 2 } });
    t.deviceReports ({ { 16, 0 }, { 23, 0 } });
    EXPECT_FALSE (t.pedal.footSwitch.getToggleState());
    EXPECT_EQ (t.pedal.typeSelector.getText(), "LINEAR");

    EXPECT_EQ (t.sentCount(), 0u);
    EXPECT_FALSE (t.link.connection.isPatchEdited());

    // A pick by hand still sends.
    t.pick (3);
    // Only the hand pick is sent; the earlier device reports add nothing.
    EXPECT_EQ (t.sent(), (Sends { one (23, 3) }));
}

TEST (FXPedalDelay, TypeValueOutsideTheListSelectsNothingAndIsLogged)
{
    ScopedLogCapture log;
    Fixture<FXPedalDelay> t (18, 10);
    t.deviceReports ({ { 23, 1 } });
    ASSERT_EQ (t.pedal.typeSelector.getText(), "ANALOGUE");

    // 4 is reported twice in a row, then 200.
    for (int value : { 4, 4, 200 })
        t.deviceReports ({ { 23, value } });

    // Id 0 means no entry is selected.
    EXPECT_EQ (t.pedal.typeSelector.getSelectedId(), 0);
    EXPECT_TRUE (t.pedal.typeSelector.getText().isEmpty());
    EXPECT_TRUE (t.pedal.getTypeNameOutline().isEmpty());
    // A value that repeats is logged only once; a new unknown value is logged again.
    EXPECT_EQ (log.countContaining ("Type value 4 from the device"), 1);   // once while it stays
    EXPECT_EQ (log.countContaining ("Type value 200 from the device"), 1);
    EXPECT_EQ (t.sentCount(), 0u);
}

TEST (FXPedalDelay, TappingSetsTheTime)
{
    juce::int64 now = 1'000'000;
    Fixture<FXPedalDelay> t (18, 10, TapButton::Clock ([&now] { return now; }));

    // Two taps whose clock readings differ by 500 set the knob to 500 ms.
    tapAt (t.pedal.tapButton, now, 2'000'000);
    tapAt (t.pedal.tapButton, now, 2'000'500);
    pump();

    EXPECT_EQ (t.pedal.timeKnob.getValue(), 500.0);
    ASSERT_FALSE (t.sent().empty());
    // 500 = 1 × 256 + 244, sent in one message as the last one.
    EXPECT_EQ (t.sent().back(), (std::vector<int> { 27, 2, 244, 1 }));
}

TEST (FXPedalDelay, TapButtonFollowsTheSetting)
{
    ScopedSettings settings;
    Fixture<FXPedalDelay> t (18, 10);
    EXPECT_TRUE (t.pedal.tapButton.isVisible());
    // With the tap button shown, the foot switch moves left to make room for it.
    EXPECT_EQ (t.pedal.footSwitch.getBounds().getCentre(), juce::Point<int> (40, 329));
    EXPECT_EQ (t.pedal.tapButton.getBounds().getCentre(), juce::Point<int> (120, 329));

    settings.settings.setValue (SettingsKeys::showTapButtons, false);
    t.link.connection.sendSystemChange();
    pump();
    EXPECT_FALSE (t.pedal.tapButton.isVisible());
    // Hidden, the foot switch returns to the centre of the 160-wide body.
    EXPECT_EQ (t.pedal.footSwitch.getBounds().getCentre(), juce::Point<int> (80, 329));
    EXPECT_EQ (t.sentCount(), 0u);
}

TEST (FXPedalDelay, BlinksOnlyWhileVisible)
{
    Fixture<FXPedalDelay> t (18, 10);
    t.pedal.tapButton.setRate (2.0f);   // a tempo to blink at
    // On the desktop, visibility changes reach the pedal as they would on screen.
    t.pedal.addToDesktop (0);
    t.pedal.setVisible (true);
    EXPECT_TRUE (t.pedal.isBlinking());
    t.pedal.setVisible (false);
    EXPECT_FALSE (t.pedal.isBlinking());
}
} // namespace fXPedalDelayTests
