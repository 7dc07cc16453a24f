/*
 * Draws a rotary knob by having StyleDrawing::beginKnob lay out the frame and pointer angle, and
 * the name when showName is set. It then optionally writes the min and max texts near the ends of
 * the travel, and completes the rings through finishKnob with KnobGeometry::valueArcs. applyTo
 * makes this the slider's look-and-feel and hands the slider to valueBox, whose callback puts an
 * editable box below the knob only while textBoxBelow is set. The public fields are read on every
 * paint, so a change shows at the next repaint.
 */
#include "widgets/TorVanKnob.h"

#include "widgets/StyleDrawing.h"

TorVanKnob::TorVanKnob (bool showRangeLabelsToUse, const juce::String& minLabelToUse, const juce::String& maxLabelToUse,
                        bool showNameToUse, bool swapArcColoursToUse, bool textBoxBelowToUse)
    : maxLabel (maxLabelToUse),
      minLabel (minLabelToUse),
      showName (showNameToUse),
      textBoxBelow (textBoxBelowToUse),
      showRangeLabels (showRangeLabelsToUse),
      swapColours (swapArcColoursToUse)
{
}

TorVanKnob::TorVanKnob() = default;

void TorVanKnob::applyTo (juce::Slider& slider)
{
    // Only a pointer is kept, so this object has to outlive every slider it is applied to.
    slider.setLookAndFeel (this);
    valueBox.follow (slider);
}

void TorVanKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                   float startAngle, float endAngle, juce::Slider& slider)
{
    const auto knob = StyleDrawing::beginKnob (g, x, y, width, height, position, startAngle, endAngle,
                                               slider, showName);
    const auto& frame = knob.frame;

    if (showRangeLabels)
    {
        const auto* top = slider.getTopLevelComponent();
        // The range texts scale with the whole window, not with the knob: a 600-pixel-high window
        // gives 9-pixel letters.
        g.setFont (StyleDrawing::bookFont (0.015f * (float) top->getHeight()));

        // The labels' top edge is the knob height itself, whatever y is.
        const auto w = frame.knobArea.getWidth();
        const auto h = frame.knobArea.getHeight();
        const auto hh = height / 2;
        // With a knob height of 100, each range text gets a box 17 pixels wide and 20 high, unless
        // the name's area below is closer.
        const auto labelWidth = (int) (0.175f * (float) height);
        // The end labels stand above the name, not over its accents.
        auto labelHeight = (int) (0.2f * (float) height);
        // Example: a knob area 80 high and a name starting at y = 90 shrink the box from 20 to 9
        // pixels. The box is left alone when there is no gap at all.
        if (showName && slider.getName().isNotEmpty() && frame.nameArea.getY() - 1.0f > h)
            labelHeight = juce::jmin (labelHeight, (int) (frame.nameArea.getY() - 1.0f - h));
        // With x = 0, w = 80 and height = 100, the max text starts at 10 + 40 + 50 - 25 = 75 and
        // the min text at 10 + 40 - 50 + 10 = 10.
        g.drawText (maxLabel, (int) ((float) x + 10.0f + w / 2.0f + (float) hh - 25.0f), (int) h,
                    labelWidth, labelHeight, juce::Justification::centred, true);
        g.drawText (minLabel, (int) ((float) x + 10.0f + w / 2.0f - (float) hh + 10.0f), (int) h,
                    labelWidth, labelHeight, juce::Justification::centred, true);
    }

    // swapColours decides which part of the ring, travelled or remaining, valueArcs marks in red.
    StyleDrawing::finishKnob (g, knob, KnobGeometry::valueArcs (startAngle, endAngle, frame.angle, swapColours));
}
