#include "widgets/StyleDrawing.h"
#include "widgets/TapButton.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    struct ClockedTapButton
    {
        ClockedTapButton() : button ([this] { return now; }) { button.setBounds (0, 0, 60, 60); }

        void tapAt (juce::int64 ms)
        {
            now = ms;
            const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                          0.0f, 0.0f, &button, &button, juce::Time(), {}, juce::Time(), 1, false);
            button.mouseDown (event);
        }

        // A key as the framework hands it to the button with the keys; true
        // when the button took it.
        bool keyAt (juce::int64 ms, const juce::KeyPress& key)
        {
            now = ms;
            return button.keyPressed (key);
        }

        // Every key let go.
        void releaseAt (juce::int64 ms)
        {
            now = ms;
            button.keyStateChanged (false);
        }

        juce::int64 now = 1'000'000;
        TapButton button;
    };

    struct CountingListener : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    };
}

TEST (TapButton, TapsSetTheRateWithinTheRange)
{
    ClockedTapButton tap;
    EXPECT_FLOAT_EQ (tap.button.getRate(), 0.0f);

    struct Step { juce::int64 at; float hz; };
    const Step steps[] = {
        { 1'005'000, 1.0f },     // 5 s after construction: the slowest rate
        { 1'005'030, 10.0f },    // 30 ms later: the fastest
        { 1'005'530, 2.0f },
        { 1'005'780, 4.0f },
    };
    for (const auto& s : steps)
    {
        tap.tapAt (s.at);
        EXPECT_FLOAT_EQ (tap.button.getRate(), s.hz) << s.at;
    }

    tap.button.minPeriodMs = 0;
    tap.tapAt (1'005'780);                  // no time at all, no lower bound: no rate
    EXPECT_FLOAT_EQ (tap.button.getRate(), 0.0f);
}

TEST (TapButton, EveryTapSendsOneChangeMessage)
{
    ClockedTapButton tap;
    CountingListener listener;
    tap.button.addChangeListener (&listener);

    tap.tapAt (1'000'400);
    UiTestHelpers::deliverPending();
    EXPECT_EQ (listener.count, 1);
    EXPECT_FLOAT_EQ (1000.0f / (float) tap.button.oscillator->frequencyHz, 400.0f);

    tap.tapAt (1'000'700);
    UiTestHelpers::deliverPending();
    EXPECT_EQ (listener.count, 2);
    tap.button.removeChangeListener (&listener);
}

// Space and Return tap as a click does, once per press: the repeats of a
// held key tap nothing until it is let go, a key with a modifier and any
// other key are left to others, and Return never clicks the button.
TEST (TapButton, SpaceAndReturnTapOncePerPress)
{
    ClockedTapButton tap;
    CountingListener listener;
    tap.button.addChangeListener (&listener);
    int clicks = 0;
    tap.button.onClick = [&] { ++clicks; };

    const juce::KeyPress space (juce::KeyPress::spaceKey), enter (juce::KeyPress::returnKey);
    enum Action { press, release };
    struct Step { Action action; juce::int64 at; juce::KeyPress key; bool taken; float hz; int taps; };
    const Step steps[] = {
        { press,   1'005'000, space, true,  1.0f, 1 },   // long after the last: the slowest rate
        { press,   1'005'040, space, true,  1.0f, 1 },   // its repeat: no tap
        { press,   1'005'080, space, true,  1.0f, 1 },
        { release, 1'005'100, {},    false, 1.0f, 1 },
        { press,   1'005'250, space, true,  4.0f, 2 },   // 250 ms after the first press
        { press,   1'005'750, enter, true,  2.0f, 3 },   // Return while Space is held
        { press,   1'005'790, enter, true,  2.0f, 3 },   // Return's repeat
        { press,   1'005'800, space, true,  2.0f, 3 },   // and Space's
        { release, 1'005'850, {},    false, 2.0f, 3 },
        { press,   1'006'000, juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0), false, 2.0f, 3 },
        { press,   1'006'010, juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0), false, 2.0f, 3 },
        { press,   1'006'020, juce::KeyPress ('t'), false, 2.0f, 3 },
        { press,   1'006'050, enter, true,  1000.0f / 300.0f, 4 },
        { release, 1'006'100, {},    false, 1000.0f / 300.0f, 4 },
        { press,   1'006'120, enter, true, 10.0f, 5 },   // 70 ms: the fastest
    };
    for (const auto& s : steps)
    {
        if (s.action == press)
            EXPECT_EQ (tap.keyAt (s.at, s.key), s.taken) << s.at;
        else
            tap.releaseAt (s.at);
        UiTestHelpers::deliverPending();
        EXPECT_FLOAT_EQ (tap.button.getRate(), s.hz) << s.at;
        EXPECT_EQ (listener.count, s.taps) << s.at;
    }
    EXPECT_EQ (clicks, 0);
    tap.button.removeChangeListener (&listener);
}

// Space pressed and let go at a steady rate sets the rate of that rhythm,
// as clicks at that rate do; keys and clicks count as one rhythm.
TEST (TapButton, KeysAtASteadyRateSetItsTempo)
{
    struct Case { int everyMs; float hz; };
    for (const auto& c : { Case { 400, 2.5f }, Case { 125, 8.0f }, Case { 40, 10.0f }, Case { 3000, 1.0f } })
    {
        ClockedTapButton tap;
        juce::int64 at = 2'000'000;
        for (int i = 0; i < 4; ++i, at += c.everyMs)
        {
            tap.keyAt (at, juce::KeyPress (juce::KeyPress::spaceKey));
            tap.releaseAt (at + c.everyMs / 2);
        }
        EXPECT_FLOAT_EQ (tap.button.getRate(), c.hz) << c.everyMs;

        tap.tapAt (at);                                   // a click in the same rhythm
        EXPECT_FLOAT_EQ (tap.button.getRate(), c.hz) << c.everyMs;
        tap.keyAt (at + c.everyMs, juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_FLOAT_EQ (tap.button.getRate(), c.hz) << c.everyMs;
    }
}

TEST (TapButton, RatesFromPeriodsPositionsAndRanges)
{
    TapButton tap;
    tap.setPeriodMs (250.0f);
    EXPECT_FLOAT_EQ (tap.getRate(), 4.0f);
    tap.setPeriodMs (0.0f);
    EXPECT_FLOAT_EQ (tap.getRate(), 0.0f);

    tap.setRateNormalised (0.5f);
    EXPECT_FLOAT_EQ (tap.getNormalisedRate(), 0.5f);
    EXPECT_FLOAT_EQ (tap.getRate(), 1000.0f / 550.0f);

    // A new range keeps the position and recomputes the rate from it.
    tap.setRateRange (0.5f, 5.0f);
    EXPECT_EQ (tap.minPeriodMs, 200);
    EXPECT_EQ (tap.maxPeriodMs, 2000);
    EXPECT_FLOAT_EQ (tap.getRate(), 1000.0f / 1100.0f);

    // Zero or negative rates are refused whole.
    tap.setRateRange (0.0f, 5.0f);
    tap.setRateRange (1.0f, -2.0f);
    EXPECT_EQ (tap.minPeriodMs, 200);
    EXPECT_EQ (tap.maxPeriodMs, 2000);
    EXPECT_FLOAT_EQ (tap.getRate(), 1000.0f / 1100.0f);

    // No range at all: no rate rather than infinity.
    tap.minPeriodMs = 0;
    tap.maxPeriodMs = 0;
    tap.setRateNormalised (0.3f);
    EXPECT_FLOAT_EQ (tap.getRate(), 0.0f);
}

TEST (TapButton, WaveShapeKeepsTheRate)
{
    TapButton tap;
    tap.setRate (2.0f);

    tap.setWaveShape (false);
    ASSERT_NE (dynamic_cast<SquareWaveNumber*> (tap.oscillator.get()), nullptr);
    EXPECT_FLOAT_EQ (tap.getRate(), 2.0f);
    for (double ms : { 0.0, 60.0, 130.0, 310.0, 420.0 })
    {
        tap.oscillator->setClock ([ms] { return ms; });
        const auto v = tap.oscillator->getValue();
        EXPECT_TRUE (v == 0.0f || v == 1.0f) << ms;     // fully lit or dark
    }

    tap.setWaveShape (true);
    ASSERT_NE (dynamic_cast<SineWaveNumber*> (tap.oscillator.get()), nullptr);
    EXPECT_FLOAT_EQ (tap.getRate(), 2.0f);
    EXPECT_FLOAT_EQ ((float) tap.oscillator->phase, 0.785398185f);
}

TEST (TapButton, RingShowsTheButtonColourAtTheOscillatorsOpacity)
{
    TapButton tap;
    tap.setBounds (0, 0, 60, 60);
    tap.setColour (juce::TextButton::buttonColourId, StyleDrawing::red);

    // At rate 0 the initial oscillator gives 0.5: the ring at half opacity
    // over near-black.
    const auto image = PixelProbe::snapshot (tap);
    const auto expectedRing = StyleDrawing::nearBlack.interpolatedWith (StyleDrawing::red, 0.5f);
    EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (4, 30), expectedRing, 16))
        << image.getPixelAt (4, 30).toDisplayString (true);
    EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (12, 30), StyleDrawing::darkGrey));
    EXPECT_TRUE (PixelProbe::isWhitish (image.getPixelAt (1, 30), 0x60));
}

TEST (TapButton, BlinksOnlyWhileOnScreen)
{
    juce::Component outer, inner;
    TapButton tap;
    tap.setRate (2.0f);
    outer.setBounds (0, 0, 100, 100);
    outer.addToDesktop (0);
    outer.addChildComponent (inner);
    inner.addAndMakeVisible (tap);
    EXPECT_FALSE (tap.isBlinking()) << "its parents are hidden";
    tap.setBounds (0, 0, 60, 60);

    inner.setVisible (true);
    outer.setVisible (true);
    EXPECT_TRUE (tap.isBlinking());

    // A hidden grandparent tells the button nothing of its own; the blink
    // must stop all the same.
    outer.setVisible (false);
    EXPECT_FALSE (tap.isBlinking());
    outer.setVisible (true);
    EXPECT_TRUE (tap.isBlinking());

    tap.setVisible (false);
    EXPECT_FALSE (tap.isBlinking());
}

// The light's timer wakes only when the light can change: every frame for
// the breathing sine, at the edges of the on/off square, never at rate 0.
TEST (TapButton, BlinkWakesOnlyWhenTheLightCanChange)
{
    double now = 100.0;   // 2 Hz square: on 0-250 ms, off 250-500 ms
    TapButton tap;
    tap.setBounds (0, 0, 60, 60);
    tap.addToDesktop (0);
    tap.setVisible (true);
    EXPECT_FALSE (tap.isBlinking()) << "rate 0: the light never changes";

    tap.setWaveShape (false);
    tap.oscillator->setClock ([&now] { return now; });
    tap.setRate (2.0f);
    EXPECT_EQ (tap.blinkIntervalMs(), 150) << "the next edge is at 250 ms";

    tap.setWaveShape (true);
    EXPECT_EQ (tap.blinkIntervalMs(), TapButton::blinkFrameMs) << "the sine breathes every frame";

    tap.setRate (0.0f);
    EXPECT_FALSE (tap.isBlinking());
    tap.setRate (1.0f);
    EXPECT_TRUE (tap.isBlinking()) << "a rate set again restarts it";
}
