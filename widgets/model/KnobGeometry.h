#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the parts of the round knob styles go, as plain arithmetic on the
// bounds and angles a rotary slider is drawn with. Angles are in radians,
// clockwise from twelve o'clock, as the framework's arcs take them.
class KnobGeometry
{
public:
    struct Frame
    {
        juce::Rectangle<float> nameArea;   // empty when the knob draws no name
        juce::Rectangle<float> knobArea;   // what remains for the knob itself
        juce::Point<float> centre;
        float outerRadius = 0.0f;          // the rings
        float innerRadius = 0.0f;          // the circle and the pointer
        float angle = 0.0f;                // where the pointer points
    };

    // The frame shared by the knob styles: a 10 pixel margin, then a 15 pixel
    // name strip along the bottom when withName is set.
    static Frame frame (float x, float y, float width, float height,
                        float position, float startAngle, float endAngle, bool withName) noexcept;

    struct Arc
    {
        float from = 0.0f;
        float to = 0.0f;
        bool accent = false;   // red, else the knob's base colour
    };

    // The rings of the value knob, in drawing order: the untravelled part,
    // then the travelled part in red; swapArcColours exchanges the two colours.
    static std::vector<Arc> valueArcs (float startAngle, float endAngle, float angle, bool swapArcColours);

    // The rings of the marker knob: both sides plain, then a red marker of
    // 0.1 rad either side of the angle, kept within the knob's travel.
    static std::vector<Arc> markerArcs (float startAngle, float endAngle, float angle);

    // The rings of the pan knob: plain rings out to the centre position,
    // then a red arc from the centre to the angle.
    static std::vector<Arc> panArcs (float startAngle, float endAngle, float angle);

    // The foot of the pan knob's centre tick, on the outer ring at the
    // middle of the travel; the tick rises 4 pixels from it.
    static juce::Point<float> panTickFoot (const Frame& frame, float startAngle, float endAngle) noexcept;
};
