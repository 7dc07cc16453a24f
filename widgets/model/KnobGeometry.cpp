/*
 * Works out the knob frame from a rotary slider's bounds and normalised position, and lists each
 * style's rings as angle pairs with an accent flag; panTickFoot reads the frame's centre and outer
 * radius.
 */
#include "widgets/model/KnobGeometry.h"

#include <cmath>

KnobGeometry::Frame KnobGeometry::frame (float x, float y, float width, float height,
                                         float position, float startAngle, float endAngle, bool withName) noexcept
{
    Frame result;
    const auto left = x + 10.0f;
    const auto top = y + 10.0f;
    // The margins clamp at zero, so a box narrower than 20 pixels gives w = 0.
    const auto w = juce::jmax (0.0f, width - 20.0f);
    auto h = juce::jmax (0.0f, height - 20.0f);

    if (withName)
    {
        // The strip takes less than 15 pixels when the knob is shorter, so h stays at or above
        // zero.
        const auto m = juce::jmin (h, 15.0f);
        result.nameArea = { left, top + h - m, w, m };
        h -= m;
    }

    result.knobArea = { left, top, w, h };
    // Example: w = 80 and h = 60 give an outer radius of 30 and an inner radius of 0.8 × 30 − 1 =
    // 23.
    result.outerRadius = juce::jmin (h, w) / 2.0f;
    result.innerRadius = juce::jmax (0.0f, 0.8f * result.outerRadius - 1.0f);
    result.angle = startAngle + position * (endAngle - startAngle);
    result.centre = { left + w / 2.0f, top + h / 2.0f };
    return result;
}

std::vector<KnobGeometry::Arc> KnobGeometry::valueArcs (float startAngle, float endAngle, float angle, bool swapArcColours)
{
    return { { endAngle, angle, swapArcColours },
             { startAngle, angle, ! swapArcColours } };
}

std::vector<KnobGeometry::Arc> KnobGeometry::markerArcs (float startAngle, float endAngle, float angle)
{
    // At the ends of the travel the marker is cut short: with angle = startAngle, a1 = startAngle
    // and the first plain arc is empty.
    const auto a1 = juce::jmax (startAngle, angle - 0.1f);
    const auto a2 = juce::jmin (endAngle, angle + 0.1f);
    return { { startAngle, a1, false },
             { endAngle, a2, false },
             { a1, a2, true } };
}

std::vector<KnobGeometry::Arc> KnobGeometry::panArcs (float startAngle, float endAngle, float angle)
{
    const auto mid = startAngle + (endAngle - startAngle) / 2.0f;
    // The plain rings stop where the red arc begins, so the three arcs cover the travel without
    // overlapping.
    const auto belowMid = angle <= mid;
    return { { startAngle, belowMid ? angle : mid, false },
             { endAngle, belowMid ? mid : angle, false },
             { mid, angle, true } };
}

juce::Point<float> KnobGeometry::panTickFoot (const Frame& f, float startAngle, float endAngle) noexcept
{
    const auto mid = startAngle + (endAngle - startAngle) / 2.0f;
    // Clockwise from twelve o'clock, with screen y growing downwards: x adds the sine and y
    // subtracts the cosine.
    return { f.centre.x + f.outerRadius * std::sin (mid),
             f.centre.y - f.outerRadius * std::cos (mid) };
}
