/*
 * Draws a knob that always shows its name, with rings from KnobGeometry::markerArcs at the angle
 * that beginKnob worked out. It has no range texts and no value box.
 */
#include "widgets/TorVanMarkerKnob.h"

#include "widgets/StyleDrawing.h"

void TorVanMarkerKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                         float startAngle, float endAngle, juce::Slider& slider)
{
    const auto knob = StyleDrawing::beginKnob (g, x, y, width, height, position, startAngle, endAngle, slider, true);
    StyleDrawing::finishKnob (g, knob, KnobGeometry::markerArcs (startAngle, endAngle, knob.frame.angle));
}
