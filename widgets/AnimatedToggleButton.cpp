/*
 * Animates a sliding on/off switch. A state or mouse-state change starts a 20 ms timer, and each
 * tick moves slidePosition 0.1 toward 0 while on, or toward 1 while off, until it reaches that
 * end. paintButton reads only slidePosition for the thumb's place and the blended colours, so a
 * repaint mid-slide shows the switch part way.
 */
#include "widgets/AnimatedToggleButton.h"

#include "base/AppFonts.h"

using namespace juce;

AnimatedToggleButton::AnimatedToggleButton()
    : ToggleButton (juce::String())
{
    setClickingTogglesState (true);
}

void AnimatedToggleButton::setToggleStateAnimated (bool shouldBeOn)
{
    // Each tick reads the state anew, so starting the timer before the state is set still slides
    // toward shouldBeOn.
    startTimer (20);
    setToggleState (shouldBeOn, dontSendNotification);
}

void AnimatedToggleButton::buttonStateChanged()
{
    startTimer (20);
}

void AnimatedToggleButton::timerCallback()
{
    // Already at the end, a tick clamps in place and stops the timer after one repaint.
    const auto step = getToggleState() ? -0.1f : 0.1f;
    slidePosition = jlimit (0.0f, 1.0f, slidePosition + step);

    // Ten steps of 0.1 do not add up exactly; snap to the end once there.
    if (slidePosition < 0.001f)
        slidePosition = 0.0f;
    else if (slidePosition > 0.999f)
        slidePosition = 1.0f;

    if (slidePosition == 0.0f || slidePosition == 1.0f)
        stopTimer();

    repaint();
}

void AnimatedToggleButton::paintButton (Graphics& g, bool, bool)
{
    const auto height = (float) getHeight();
    const auto tick = findColour (ToggleButton::tickColourId);
    const auto text = findColour (ToggleButton::textColourId);
    const auto p = slidePosition;
    // Colours blend by the square of the position, so at 0.5 they are only a quarter of the way
    // from the on colours.
    const auto p2 = p * p;
    const auto opacity = isEnabled() ? 1.0f : 0.5f;

    float d, s = 0.0f;
    Rectangle<float> track;

    if (centredLayout)
    {
        // For a 40 pixel high button, s is 14 and d 15.4: a 30.8 by 15.4 track centred across the
        // width, with a label 11.2 high.
        s = height * 0.5f * 0.7f;
        d = s * 1.1f;
        track = { (float) (getWidth() / 2) - d, (height - d) / 2.0f, 2.0f * d, d };
    }
    else
    {
        // For a 20 pixel high button, d is 16.1 and the track is 32.2 wide from x 4, so the label
        // starts at x 42.
        d = height * 0.7f * 1.15f;
        track = { 4.0f, (height - d) / 2.0f, 2.0f * d, d };
    }

    if (outlineStyle)
    {
        g.setColour (Colours::white.withMultipliedAlpha (opacity));
        g.drawRoundedRectangle (track, d / 2.0f, 2.0f);
    }
    else
    {
        const auto trackColour = tick.withAlpha (0.2f).interpolatedWith (tick.withAlpha (0.4f), p2);
        const auto inset = 0.1f * d;
        const Rectangle<float> inner (track.getX() + inset, track.getY() + inset,
                                      jmax (0.0f, track.getWidth() - 2.0f * inset),
                                      jmax (0.0f, track.getHeight() - 2.0f * inset));
        g.setColour (trackColour.withMultipliedAlpha (opacity));
        g.fillRoundedRectangle (inner, d / 2.0f);
    }

    // At 0 the thumb fills the right half of the track, at 1 the left half.
    auto thumb = Rectangle<float> (track.getX() + d * (1.0f - p), track.getY(), d, d);

    if (outlineStyle)
        thumb = thumb.reduced (0.15f * d);

    g.setColour (tick.interpolatedWith (Colours::white, p2).withMultipliedAlpha (opacity));
    g.fillEllipse (thumb);

    g.setColour ((textFollowsState ? tick.interpolatedWith (text, p2) : text).withMultipliedAlpha (opacity));
    g.setFont (jostBookFont().withHeight (centredLayout ? s * 0.8f : 16.0f));

    auto bounds = getLocalBounds();

    if (centredLayout)
    {
        bounds.removeFromTop ((int) (d + 15.0f));
        g.drawFittedText (getButtonText(), bounds, Justification::centred, 10, 0.0f);
    }
    else
    {
        bounds.removeFromLeft (roundToInt (2.0f * d) + 10);
        bounds.removeFromRight (2);
        g.drawFittedText (getButtonText(), bounds, Justification::centredLeft, 10, 0.0f);
    }
}
