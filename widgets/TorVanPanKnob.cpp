/*
 * Draws a pan knob with its name always shown and arcs from KnobGeometry::panArcs. It then adds a
 * short upright tick at the ring point that panTickFoot gives for the centre position.
 */
#include "widgets/TorVanPanKnob.h"

#include "widgets/StyleDrawing.h"

void TorVanPanKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                      float startAngle, float endAngle, juce::Slider& slider)
{
    const auto knob = StyleDrawing::beginKnob (g, x, y, width, height, position, startAngle, endAngle, slider, true);
    StyleDrawing::finishKnob (g, knob, KnobGeometry::panArcs (startAngle, endAngle, knob.frame.angle));

    // The centre tick shows also on a disabled knob.
    const auto foot = KnobGeometry::panTickFoot (knob.frame, startAngle, endAngle);
    // The tick is 4 pixels long and ends at the foot, so it rises from the ring.
    juce::Path tick;
    tick.startNewSubPath (foot.x, foot.y - 4.0f);
    tick.lineTo (foot);
    // No colour is set here, so the tick takes whatever colour finishKnob left in the context.
    // Butt caps keep it exactly 4 pixels long.
    g.strokePath (tick, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
