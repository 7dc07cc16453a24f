/*
 * Paints a 200 x 200 rotary slider in each of three knob styles into an image and checks its
 * pixels, mostly with probes along the ring radius over a span of angles and with single points or
 * small areas. KnobFixture sets the slider's style, range and value. Its angleAt turns a value
 * proportion into the rotary angle, so the probes' spans follow the slider's own rotary
 * parameters. Several tests take a snapshot, change the value, the style's flag or the enabled
 * state, and take another.
 */
#include "widgets/model/KnobGeometry.h"
#include "widgets/TorVanKnob.h"
#include "widgets/TorVanMarkerKnob.h"
#include "widgets/TorVanPanKnob.h"
#include "rigs/PixelProbe.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace knobStylesTests
{

using namespace PixelProbe;

namespace
{
    // A 200 x 200 knob without a name: centre (100, 100), rings at radius
    // 90, circle at 71, pointer 70 long.
    struct KnobFixture
    {
        // No text box, so the knob gets the whole 200 x 200. With a range of 0 to 1 the value is
        // also the proportion that angleAt takes.
        explicit KnobFixture (juce::LookAndFeel& style, double value)
        {
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            slider.setRange (0.0, 1.0);
            slider.setValue (value, juce::dontSendNotification);
            slider.setLookAndFeel (&style);
            slider.setBounds (0, 0, 200, 200);
        }

        // Clears the slider's pointer to the style before the style, which each test declares
        // before the fixture, is destroyed.
        ~KnobFixture() { slider.setLookAndFeel (nullptr); }

        // Linear between the rotary start and end angles: 0.0 gives the start, 1.0 the end, and
        // 0.5 the midpoint of the two.
        float angleAt (double proportion) const
        {
            const auto p = slider.getRotaryParameters();
            return p.startAngleRadians + (float) proportion * (p.endAngleRadians - p.startAngleRadians);
        }

        juce::Slider slider;
        const juce::Point<float> centre { 100.0f, 100.0f };
    };
}

TEST (KnobStyles, ValueKnobDrawsTravelInRedAndTheRestInWhite)
{
    TorVanKnob style;
    KnobFixture knob (style, 0.5);
    const auto image = snapshot (knob.slider);

    const auto start = knob.angleAt (0.0), middle = knob.angleAt (0.5), end = knob.angleAt (1.0);
    // The 0.2 radian margins keep each probe clear of the arc's ends and of the boundary at the
    // value, where the two colours meet.
    EXPECT_TRUE (anyOnArc (image, knob.centre, 90.0f, start + 0.2f, middle - 0.2f, isReddish));
    EXPECT_FALSE (anyOnArc (image, knob.centre, 90.0f, middle + 0.2f, end - 0.2f, isReddish));
    EXPECT_TRUE (anyOnArc (image, knob.centre, 90.0f, middle + 0.2f, end - 0.2f,
                           [] (juce::Colour c) { return isWhitish (c); }));

    // Pointer straight up from the centre, circle around it, empty between.
    EXPECT_TRUE (isWhitish (image.getPixelAt (100, 60)));
    // The area covers x 170 to 172 on the centre's row, where the circle of radius 71 crosses. The
    // pixel 40 to the right of the centre lies between the centre and that circle, off the upward
    // pointer.
    EXPECT_TRUE (anyInArea (image, { 170, 99, 3, 3 }, [] (juce::Colour c) { return isWhitish (c); }));
    EXPECT_EQ (image.getPixelAt (140, 100).getAlpha(), 0);

    // Swapping moves the red to the span past the value and leaves the travel without red.
    style.swapColours = true;
    const auto swapped = snapshot (knob.slider);
    EXPECT_FALSE (anyOnArc (swapped, knob.centre, 90.0f, start + 0.2f, middle - 0.2f, isReddish));
    EXPECT_TRUE (anyOnArc (swapped, knob.centre, 90.0f, middle + 0.2f, end - 0.2f, isReddish));
}

TEST (KnobStyles, DisabledKnobHasNoRingsAndADimmedPointer)
{
    TorVanKnob style;
    KnobFixture knob (style, 0.5);
    knob.slider.setEnabled (false);
    const auto image = snapshot (knob.slider);

    // Probes the whole turn, 0 to 2 pi, for any pixel with alpha, so any ring left on the disabled
    // knob fails the check.
    EXPECT_FALSE (anyOnArc (image, knob.centre, 90.0f, 0.0f, juce::MathConstants<float>::twoPi,
                            [] (juce::Colour c) { return c.getAlpha() > 0; }));
    const auto pointer = image.getPixelAt (100, 60);
    EXPECT_NEAR (pointer.getAlpha(), 0x66, 3);
    EXPECT_GT (pointer.getRed(), 0xf0);
}

TEST (KnobStyles, ValueKnobNameRangeLabelsAndValueBox)
{
    // Applying the style below lays out the value box; the name set before it is drawn in the
    // snapshot.
    TorVanKnob style (true, "Min", "Max", true, false, true);
    KnobFixture knob (style, 0.0);
    knob.slider.setName ("gain");
    style.applyTo (knob.slider);

    // Applying the style put the value box below the knob, editable, half as wide.
    EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_TRUE (knob.slider.isTextBoxEditable());
    EXPECT_EQ (knob.slider.getTextBoxWidth(), 100);
    EXPECT_EQ (knob.slider.getTextBoxHeight(), 24);
    const auto image = snapshot (knob.slider);

    // The name sits in the bottom strip of the knob's own bounds (above the box).
    const auto knobHeight = knob.slider.getHeight() - 24;
    // knobHeight is 200 - 24 = 176, so the area spans rows 151 to 165 and columns 10 to 189.
    EXPECT_TRUE (anyInArea (image, { 10, knobHeight - 25, 180, 15 }, [] (juce::Colour c) { return isWhitish (c); }));
}

TEST (KnobStyles, MarkerAtTheMinimumReachesOnlyATenthPastTheStart)
{
    TorVanMarkerKnob style;
    KnobFixture knob (style, 0.0);
    const auto image = snapshot (knob.slider);
    const auto start = knob.angleAt (0.0);

    // Red only close to the start angle, none from 0.15 radians past it onwards, and white further
    // along the ring.
    EXPECT_TRUE (anyOnArc (image, knob.centre, 90.0f, start, start + 0.08f, isReddish));
    EXPECT_FALSE (anyOnArc (image, knob.centre, 90.0f, start + 0.15f, knob.angleAt (1.0), isReddish));
    EXPECT_TRUE (anyOnArc (image, knob.centre, 90.0f, start + 0.3f, start + 1.0f,
                           [] (juce::Colour c) { return isWhitish (c); }));
}

TEST (KnobStyles, MarkerFollowsTheValue)
{
    TorVanMarkerKnob style;
    KnobFixture knob (style, 0.75);
    const auto image = snapshot (knob.slider);
    const auto angle = knob.angleAt (0.75);

    // The red is found within 0.08 radians of the value's angle, and none from the start up to
    // 0.15 radians before it.
    EXPECT_TRUE (anyOnArc (image, knob.centre, 90.0f, angle - 0.08f, angle + 0.08f, isReddish));
    EXPECT_FALSE (anyOnArc (image, knob.centre, 90.0f, knob.angleAt (0.0), angle - 0.15f, isReddish));
}

TEST (KnobStyles, PanKnobAtTheCentreShowsNoRedAndATickAtTwelve)
{
    TorVanPanKnob style;
    KnobFixture knob (style, 0.5);
    const auto image = snapshot (knob.slider);

    EXPECT_FALSE (anyOnArc (image, knob.centre, 90.0f, 0.0f, juce::MathConstants<float>::twoPi, isReddish));
    // The 1 pixel tick rises above the ring, split over two pixel columns.
    const auto tickAlpha = [] (const juce::Image& i) { return i.getPixelAt (99, 7).getAlpha() + i.getPixelAt (100, 7).getAlpha(); };
    EXPECT_NEAR (tickAlpha (image), 0xff, 8);
    EXPECT_TRUE (isWhitish (image.getPixelAt (100, 7), 0x60));

    knob.slider.setValue (0.25, juce::dontSendNotification);
    const auto left = snapshot (knob.slider);
    // At 0.25 the red lies between the value and the centre of the travel, and none shows past
    // 0.55.
    EXPECT_TRUE (anyOnArc (left, knob.centre, 90.0f, knob.angleAt (0.3), knob.angleAt (0.45), isReddish));
    EXPECT_FALSE (anyOnArc (left, knob.centre, 90.0f, knob.angleAt (0.55), knob.angleAt (1.0), isReddish));

    // The tick stays on a disabled knob; the rings go.
    knob.slider.setEnabled (false);
    const auto disabled = snapshot (knob.slider);
    // A disabled knob keeps the tick, with alpha near 0x66, the same level as the dimmed pointer
    // of the plain knob.
    EXPECT_NEAR (tickAlpha (disabled), 0x66, 8);
    EXPECT_FALSE (anyOnArc (disabled, knob.centre, 90.0f, knob.angleAt (0.3), knob.angleAt (0.45), isReddish));
}

TEST (KnobStyles, ValueBoxFollowsTheKnobsWidthWhileTheStyleIsItsOwn)
{
    TorVanKnob style (true, "Min", "Max", true, false, true);
    KnobFixture knob (style, 0.0);
    style.applyTo (knob.slider);

    // The box width stays half the knob's width: 300 gives 150, and the height stays 24.
    knob.slider.setSize (300, 200);
    EXPECT_EQ (knob.slider.getTextBoxWidth(), 150);
    EXPECT_EQ (knob.slider.getTextBoxHeight(), 24);

    // Once the knob uses another look, this style no longer touches its box.
    TorVanKnob other;
    knob.slider.setLookAndFeel (&other);
    knob.slider.setSize (100, 200);
    EXPECT_EQ (knob.slider.getTextBoxWidth(), 150);
    // Puts the style back so the slider no longer points at other, which is destroyed before the
    // fixture.
    knob.slider.setLookAndFeel (&style);
}
} // namespace knobStylesTests
