/*
 * Draws faders of two kinds, chosen by the slider's own style. Horizontal ones get a dark track, a
 * rounded thumb centred on the position, and a caption strip along the bottom quarter. Upright
 * ones have their track, thumb and text areas sized by FaderGeometry, with optional scale texts
 * and a thumb drawn from two icons scaled into the thumb rectangle. applyTo installs this
 * look-and-feel and registers the slider with valueBox, which calls updateValueBox to add or
 * remove the editable box.
 */
#include "widgets/TorVanSlider.h"

#include "base/Capitals.h"
#include "widgets/model/FaderGeometry.h"
#include "base/SvgIcons.h"
#include "widgets/StyleDrawing.h"

// Passing labels turns the scale texts on; the default constructor leaves them off.
TorVanSlider::TorVanSlider (const juce::String& bottomLabelToUse, const juce::String& topLabelToUse,
                            bool shortTravelToUse, bool textBoxBelowToUse)
    : showScaleLabels (true),
      shortTravel (shortTravelToUse),
      textBoxBelow (textBoxBelowToUse),
      topLabel (topLabelToUse),
      bottomLabel (bottomLabelToUse)
{
}

TorVanSlider::TorVanSlider() = default;

void TorVanSlider::applyTo (juce::Slider& slider)
{
    slider.setLookAndFeel (this);
    valueBox.follow (slider);
}

// Horizontal sliders keep whatever text box they already have. Upright ones get one below or none
// at all, so clearing textBoxBelow takes the box away when the callback next runs.
void TorVanSlider::updateValueBox (juce::Slider& slider) const
{
    if (! slider.isVertical())
        return;

    if (textBoxBelow)
        SliderValueBox::placeBelow (slider);
    else
        SliderValueBox::remove (slider);
}

int TorVanSlider::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}

void TorVanSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                     float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The style is read from the slider rather than taken from the parameter. Rotary and other
    // styles draw nothing here.
    switch (slider.getSliderStyle())
    {
        case juce::Slider::LinearHorizontal:
        case juce::Slider::LinearBar:
        case juce::Slider::TwoValueHorizontal:
        case juce::Slider::ThreeValueHorizontal:
            drawHorizontal (g, x, y, width, height, position, slider);
            break;

        case juce::Slider::LinearVertical:
        case juce::Slider::LinearBarVertical:
        case juce::Slider::TwoValueVertical:
        case juce::Slider::ThreeValueVertical:
            drawVertical (g, x, y, width, height, position, slider);
            break;

        default:
            break;
    }
}

void TorVanSlider::drawHorizontal (juce::Graphics& g, int xi, int yi, int wi, int hi, float position, juce::Slider& slider)
{
    const auto x = (float) xi, y = (float) yi, width = (float) wi, height = (float) hi;
    g.setColour (StyleDrawing::white);

    // The bottom quarter holds the captions. For a height of 40, m = 10, the strip spans y + 30 to
    // y + 40, and the letters are 0.675 × 30 = 20.25 pixels high.
    const auto m = 0.25f * height;
    auto strip = juce::Rectangle<float> (x, y + height - m, width, m);
    g.setFont (StyleDrawing::bookFont (0.675f * (height - m)));

    // Only a slider named exactly "Pan" gets L and R marks. Each mark takes a fifth of the width
    // from the strip, which narrows the centred name between them.
    if (slider.getName() == "Pan")
    {
        g.drawText ("R", strip.removeFromRight (0.2f * width), juce::Justification::centredRight, false);
        g.drawText ("L", strip.removeFromLeft (0.2f * width), juce::Justification::centredLeft, false);
    }

    StyleDrawing::drawCaption (g, inCapitals (slider.getName()), strip, juce::Justification::centred);

    // The track runs to x = width, not x + width.
    juce::Path track;
    track.startNewSubPath (x, y + 0.375f * height);
    track.lineTo (width, y + 0.375f * height);
    g.setColour (StyleDrawing::nearBlack);
    // The track's thickness is a quarter of the height, capped at 6 pixels: 10 would be wanted for
    // a height of 40.
    g.strokePath (track, juce::PathStrokeType (juce::jmin (0.25f * height, 6.0f),
                                               juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto tw = 0.1f * width;
    const auto th = 0.55f * (height - m);
    // position is the thumb's centre in pixels. For width 200 and height 40, the thumb is 20 wide
    // and 0.55 × 30 = 16.5 high.
    const juce::Rectangle<float> thumb (position - tw / 2.0f, y + 0.325f * height - th / 2.0f, tw, th);

    g.setColour (StyleDrawing::white);
    g.drawRoundedRectangle (x, 0.375f * (height - m), width, 4.0f, 2.0f, 1.0f);
    if (showsKeyFocus (slider))
        g.setColour (StyleDrawing::red);
    // The fill that follows covers the inner half of this 2-pixel outline, so only the outer edge
    // shows red when the slider has key focus.
    g.drawRoundedRectangle (thumb, 5.0f, 2.0f);
    g.setColour (StyleDrawing::nearBlack);
    g.fillRoundedRectangle (thumb, 5.0f);
}

void TorVanSlider::drawVertical (juce::Graphics& g, int x, int y, int width, int height, float position, juce::Slider& slider)
{
    // The disabled state dims everything drawn in base, including the track, the texts and the
    // thumb's line, to 40% opacity.
    const auto base = StyleDrawing::white.withAlpha (slider.isEnabled() ? 1.0f : 0.4f);

    const auto main = StyleDrawing::referenceArea (getVariant(), slider);
    // The reference area's size goes to FaderGeometry with the bounds and the shortTravel choice,
    // and FaderGeometry returns every rectangle and the font height used below.
    const auto geometry = FaderGeometry::vertical ((float) x, (float) y, (float) width, (float) height, position,
                                                   shortTravel, (float) main.getWidth(), (float) main.getHeight());
    g.setColour (base);

    if (showScaleLabels)
    {
        g.setFont (StyleDrawing::bookFont (geometry.labelFontHeight));
        g.drawText (topLabel, geometry.topLabelArea, juce::Justification::centredTop, true);
        g.drawText (bottomLabel, geometry.bottomLabelArea, juce::Justification::centredBottom, true);
    }

    g.setFont (StyleDrawing::bookFont (16.0f));
    // Faders stand side by side with their name areas touching: a few
    // pixels in from each side keep two names from reading as one.
    StyleDrawing::drawCaption (g, inCapitals (slider.getName()), geometry.nameArea.reduced (5.0f, 0.0f),
                               juce::Justification::centred);

    juce::Path track;
    track.addRoundedRectangle (geometry.track, 4.0f);
    g.strokePath (track, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // icon is taken by value, so scaling it into the thumb leaves the stored icon unchanged for
    // the next paint.
    const auto fillIcon = [&g, &geometry] (juce::Path icon, juce::Colour colour)
    {
        icon.applyTransform (icon.getTransformToScaleToFit (geometry.thumb, true));
        g.setColour (colour);
        g.fillPath (icon);
    };
    // The mask goes first in near-black, and the line icon is painted over it. The line turns red
    // while the slider has key focus.
    fillIcon (getIcons().faderMaskIcon, StyleDrawing::nearBlack);
    fillIcon (getIcons().faderLineIcon, showsKeyFocus (slider) ? StyleDrawing::red : base);
}
