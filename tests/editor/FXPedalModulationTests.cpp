/*
 * Tests the modulation pedal editor through a harness fixture built for a product number and a
 * model range. Each test either drives a control or feeds device values through deviceReports,
 * pumps the message loop, and compares what went out as parameter/value pairs. A control the user
 * moves sends its parameter once, while a value reported by the device moves the controls and
 * sends nothing back. The tests cover the type list of each product, the tremolo's harmonic
 * toggle, speed and tap through rate tables or a curve, effects that hide their tempo controls,
 * the bass-voice flanger, out-of-range type values, and a pedal with no identified model.
 */
#include "editor/FXPedalModulation.h"

#include "rigs/PedalHarness.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace fXPedalModulationTests
{

using namespace PedalHarness;

namespace
{
    // Reads every item text by index, from 0 to getNumItems() - 1, so that a whole list can be
    // compared in one check. An empty box gives an empty array.
    juce::StringArray itemTexts (const juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }
}

// Each case gets a fresh fixture on product 16, range 10, so no case sees another's sends.
// sendNotificationSync fires the listener at once, and pump() then flushes anything posted to the
// message loop before the sends are read.
TEST (FXPedalModulation, EachControlSendsItsParameter)
{
    struct Case
    {
        const char* what;
        std::function<void (FXPedalModulation&)> act;
        Sends sends;
    };
    // The foot switch maps to parameter 15, knobs 19 to 21 to their own numbers, speed to 22 and
    // the type selector to 18. Item index 3 goes out as value 3.
    const Case cases[] = {
        { "foot switch on", [] (FXPedalModulation& p) { p.footSwitch.triggerClick(); }, { one (15, 1) } },
        { "knob 19", [] (FXPedalModulation& p) { p.knob19.setValue (31, juce::sendNotificationSync); }, { one (19, 31) } },
        { "knob 20", [] (FXPedalModulation& p) { p.knob20.setValue (90, juce::sendNotificationSync); }, { one (20, 90) } },
        { "knob 21", [] (FXPedalModulation& p) { p.knob21.setValue (7, juce::sendNotificationSync); }, { one (21, 7) } },
        { "speed", [] (FXPedalModulation& p) { p.speedKnob.setValue (64, juce::sendNotificationSync); }, { one (22, 64) } },
        { "TREMOLO picked by hand", [] (FXPedalModulation& p) { p.typeSelector.setSelectedItemIndex (3, juce::sendNotificationSync); },
          { one (18, 3) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Fixture<FXPedalModulation> t (16, 10);
        c.act (t.pedal);
        pump();
        EXPECT_EQ (t.sent(), c.sends);
        // The count check proves that nothing besides the one expected message was sent.
        EXPECT_EQ (t.sentCount(), c.sends.size());
    }
}

// Product 1 needs range 15 and product 48 needs range 80; the others use 10. Products 1, 16 and 32
// share one list, 17 and 18 share another, and only 48 has OCTAVER at index 2.
TEST (FXPedalModulation, TypeListsPerProduct)
{
    struct Case { int product, range; juce::StringArray texts; };
    const Case cases[] = {
        { 1,  15, { "PHASER", "FLANGER", "CHORUS", "TREMOLO" } },
        { 16, 10, { "PHASER", "FLANGER", "CHORUS", "TREMOLO" } },
        { 17, 10, { "PHASER", "CHORUS-FLANGER", "ENVELOPE", "TREMOLO" } },
        { 18, 10, { "PHASER", "CHORUS-FLANGER", "ENVELOPE", "TREMOLO" } },
        { 32, 10, { "PHASER", "FLANGER", "CHORUS", "TREMOLO" } },
        { 48, 80, { "PHASER", "CHORUS-FLANGER", "OCTAVER", "TREMOLO" } },
    };
    for (const auto& c : cases)
    {
        Fixture<FXPedalModulation> t (c.product, c.range);
        EXPECT_EQ (itemTexts (t.pedal.typeSelector), c.texts) << c.product;
    }
}

TEST (FXPedalModulation, HarmonicToggleOfTheTremolo)
{
    Fixture<FXPedalModulation> t (18, 10);
    EXPECT_TRUE (t.pedal.harmonicToggle.getToggleState());   // on from the start

    // Parameter 20 at 0 leaves the toggle on. The harmonic tremolo hides knob 20 and renames knob
    // 19 XOVER.
    t.deviceReports ({ { 20, 0 }, { 18, 3 } });
    EXPECT_EQ (t.pedal.typeSelector.getText(), "TREMOLO");
    EXPECT_TRUE (t.pedal.harmonicToggle.isVisible());
    EXPECT_FALSE (t.pedal.knob20.isVisible());
    EXPECT_EQ (t.pedal.knob19.getName(), "XOVER");
    EXPECT_EQ (t.sentCount(), 0u);

    // The toggle runs opposite to parameter 20: clicking it off sends 20 = 1, and knob 19 goes
    // back to PITCH.
    t.pedal.harmonicToggle.triggerClick();
    pump();
    EXPECT_EQ (t.sent(), (Sends { one (20, 1) }));
    EXPECT_EQ (t.pedal.knob19.getName(), "PITCH");

    // The device's value for parameter 20 turns it back on, silently.
    t.deviceReports ({ { 20, 0 } });
    EXPECT_TRUE (t.pedal.harmonicToggle.getToggleState());
    EXPECT_EQ (t.pedal.knob19.getName(), "XOVER");
    EXPECT_EQ (t.sentCount(), 1u);

    // Only product 18's tremolo has the mode.
    Fixture<FXPedalModulation> other (17, 10);
    // Product 17's tremolo, at the same index 3, keeps the toggle hidden and knob 19 named PITCH.
    other.deviceReports ({ { 18, 3 } });
    EXPECT_FALSE (other.pedal.harmonicToggle.isVisible());
    EXPECT_EQ (other.pedal.knob19.getName(), "PITCH");
}

TEST (FXPedalModulation, SpeedAndTapThroughTheRateTables)
{
    juce::int64 now = 1'000'000;
    // The tap button reads time from this lambda, so tapAt can set `now` and the taps fall at
    // exact millisecond gaps.
    Fixture<FXPedalModulation> t (18, 10, TapButton::Clock ([&now] { return now; }));
    t.deviceReports ({ { 15, 1 }, { 18, 0 } });
    ASSERT_EQ (t.pedal.typeSelector.getText(), "PHASER");
    EXPECT_EQ (t.pedal.tapButton.minPeriodMs, 100);
    EXPECT_EQ (t.pedal.tapButton.maxPeriodMs, 10000);

    // On product 18's PHASER, speed 127 blinks at the 100 ms minimum and speed 0 at the 10000 ms
    // maximum.
    t.pedal.speedKnob.setValue (127, juce::sendNotificationSync);
    EXPECT_NEAR (1000.0f / t.pedal.tapButton.getRate(), 100.0f, 0.01f);
    t.pedal.speedKnob.setValue (0, juce::sendNotificationSync);
    EXPECT_NEAR (1000.0f / t.pedal.tapButton.getRate(), 10000.0f, 0.1f);

    tapAt (t.pedal.tapButton, now, 2'000'000);
    tapAt (t.pedal.tapButton, now, 2'000'500);
    pump();
    // The taps are 500 ms apart. Speed 25 is 488 ms, so 500 ms lands on the slower entry, 24.
    EXPECT_EQ (t.pedal.speedKnob.getValue(), 24.0);
    // Only three messages go out: the knob's 127 and 0, then 24 from the taps. A tap that leaves
    // the speed unchanged adds nothing, as the check at 2'000'530 also shows.
    EXPECT_EQ (t.sent(), (Sends { one (22, 127), one (22, 0), one (22, 24) }));

    // A device speed sets the blink from its table entry, and sends nothing.
    t.deviceReports ({ { 22, 25 } });
    // 488 ms is the table entry for speed 25.
    EXPECT_NEAR (1000.0f / t.pedal.tapButton.getRate(), 488.0f, 0.01f);
    EXPECT_EQ (t.sentCount(), 3u);

    // Taps faster than the table's fastest entry come out at it (100 ms):
    // the search stops before that entry, so the speed stays and nothing
    // goes out; 101 ms, the entry before it, is speed 126.
    tapAt (t.pedal.tapButton, now, 2'000'530);
    pump();
    EXPECT_NEAR (1000.0f / t.pedal.tapButton.getRate(), 100.0f, 0.01f);
    EXPECT_EQ (t.pedal.speedKnob.getValue(), 25.0);
    // The 30 ms gap clamps to 100 ms, but the speed knob stays at 25 and the count stays at 3.
    EXPECT_EQ (t.sentCount(), 3u);
    // This gap of 631 - 530 = 101 ms matches speed 126 exactly.
    tapAt (t.pedal.tapButton, now, 2'000'631);
    pump();
    EXPECT_EQ (t.pedal.speedKnob.getValue(), 126.0);
    EXPECT_EQ (t.sent().back(), one (22, 126));
}

// Product 1 uses a curve instead of tables: CHORUS at speed 127 gives 263 ms, both from
// getCurvePeriodMs and from the tap blink.
TEST (FXPedalModulation, CurveOfTheProductWithoutTables)
{
    juce::int64 now = 1'000'000;
    Fixture<FXPedalModulation> t (1, 15, TapButton::Clock ([&now] { return now; }));

    t.deviceReports ({ { 18, 2 }, { 22, 127 } });
    ASSERT_EQ (t.pedal.typeSelector.getText(), "CHORUS");
    EXPECT_NEAR (t.pedal.getCurvePeriodMs(), 263.0f, 0.01f);
    EXPECT_NEAR (1000.0f / t.pedal.tapButton.getRate(), 263.0f, 0.01f);

    // pick selects the item as a user would, so type 0 is sent.
    t.pick (0);   // PHASER
    EXPECT_EQ (t.sent(), (Sends { one (18, 0) }));
    tapAt (t.pedal.tapButton, now, 2'000'000);
    tapAt (t.pedal.tapButton, now, 2'000'500);
    pump();
    // With the curve, a 500 ms gap maps to speed 50.
    EXPECT_EQ (t.pedal.speedKnob.getValue(), 50.0);
    // The first tap has no earlier one: it counts as the slowest period.
    EXPECT_EQ (t.sent(), (Sends { one (18, 0), one (22, 0), one (22, 50) }));
}

TEST (FXPedalModulation, EffectsWithoutATempoHideTheSpeedAndTap)
{
    // Product 48's type 2 is OCTAVER, which has no tempo.
    Fixture<FXPedalModulation> t (48, 80);
    t.deviceReports ({ { 18, 2 } });
    EXPECT_EQ (t.pedal.typeSelector.getText(), "OCTAVER");
    EXPECT_EQ (t.sentCount(), 0u);   // a device value is not sent back

    for (auto* hidden : std::initializer_list<juce::Component*> { &t.pedal.knob20, &t.pedal.speedKnob,
                                                                   &t.pedal.harmonicToggle, &t.pedal.tapButton })
        EXPECT_FALSE (hidden->isVisible());
    EXPECT_EQ (t.pedal.knob19.getName(), "PITCH");
    EXPECT_EQ (t.pedal.knob21.getName(), "MIX");
    // With the tap button hidden, the foot switch sits at x 80, the middle of the 160-pixel pedal.
    EXPECT_EQ (t.pedal.footSwitch.getBounds().getCentre(), juce::Point<int> (80, 329));

    t.pick (1);   // CHORUS-FLANGER
    EXPECT_EQ (t.sent(), (Sends { one (18, 1) }));
    EXPECT_TRUE (t.pedal.tapButton.isVisible());
    EXPECT_TRUE (t.pedal.knob20.isVisible());
    EXPECT_EQ (t.pedal.knob20.getName(), "DEPTH");
    EXPECT_EQ (t.pedal.knob19.getName(), "MORPH");
    // CHORUS-FLANGER brings the tap back, and the switch moves aside to x 40.
    EXPECT_EQ (t.pedal.footSwitch.getBounds().getCentre(), juce::Point<int> (40, 329));
}

TEST (FXPedalModulation, BassVoicesTurnTheFlangerIntoAnEnvelope)
{
    Fixture<FXPedalModulation> t (32, 10);
    t.deviceReports ({ { 18, 1 } });
    ASSERT_EQ (t.pedal.typeSelector.getText(), "FLANGER");
    EXPECT_TRUE (t.pedal.knob20.isVisible());

    // Parameter 1 at 10 renames item 1 to ENVELOPE, sets knob 19 to SENS. and hides the speed
    // knob. At 5 the item is FLANGER again, with F'BACK.
    t.deviceReports ({ { 1, 10 } });
    EXPECT_EQ (t.pedal.typeSelector.getItemText (1), "ENVELOPE");
    EXPECT_EQ (t.pedal.typeSelector.getText(), "ENVELOPE");
    EXPECT_EQ (t.pedal.knob19.getName(), "SENS.");
    EXPECT_FALSE (t.pedal.speedKnob.isVisible());

    t.deviceReports ({ { 1, 5 } });
    EXPECT_EQ (t.pedal.typeSelector.getText(), "FLANGER");
    EXPECT_EQ (t.pedal.knob19.getName(), "F'BACK");
    EXPECT_EQ (t.sentCount(), 0u);
}

TEST (FXPedalModulation, TypeValueOutsideTheListSelectsNothing)
{
    // The capture is created before the fixture, so the message logged while the report is handled
    // is caught.
    ScopedLogCapture log;
    Fixture<FXPedalModulation> t (18, 10);
    t.deviceReports ({ { 18, 3 } });
    // Type 7 is beyond the four items, so the selector falls back to id 0 and no type name is
    // drawn.
    t.deviceReports ({ { 18, 7 } });

    EXPECT_EQ (t.pedal.typeSelector.getSelectedId(), 0);
    EXPECT_TRUE (t.pedal.getTypeNameOutline().isEmpty());
    EXPECT_EQ (log.countContaining ("Type value 7 from the device"), 1);
    EXPECT_EQ (t.sentCount(), 0u);

    // The speed knob still works; with no effect there is no table to blink by.
    t.pedal.speedKnob.setValue (40, juce::sendNotificationSync);
    EXPECT_EQ (t.sent(), (Sends { one (22, 40) }));
    // With no effect selected there is no rate table, yet the rate stays a finite number.
    EXPECT_TRUE (std::isfinite (t.pedal.tapButton.getRate()));
}

TEST (FXPedalModulation, ButtonsDoNothingBeforeAModelIsIdentified)
{
    // The connection is built by hand, without the fixture, so no product or model is ever
    // identified for it.
    RecordingSender sender;
    DeviceTable table;
    AmpConnection connection { table };
    connection.setMessageSender (&sender);
    FXPedalModulation pedal (connection);
    // A size is set so that the layout runs as it does in the program.
    pedal.setSize (160, 375);

    pedal.footSwitch.triggerClick();
    pedal.harmonicToggle.triggerClick();
    pedal.knob19.setValue (3, juce::sendNotificationSync);
    pedal.typeSelector.setSelectedItemIndex (2, juce::sendNotificationSync);
    pump();
    // The foot switch, toggle, knob and selector all leave the recording sender empty.
    EXPECT_TRUE (sender.all().empty());
}
} // namespace fXPedalModulationTests
