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
