/*
 * Maps a slider value to an entry index, and splits the selector's bounds into the knob column and
 * one text row and dot per entry; compute fills every field in one pass.
 */
#include "widgets/model/VoiceSelectLayout.h"

#include <cmath>

int VoiceSelectLayout::selectedIndex (double value, bool countsFromZero, int numEntries) noexcept
{
    // The cast truncates: value 3 counted from one gives index 2; any index outside 0 to
    // numEntries − 1 yields −1.
    const auto index = countsFromZero ? (int) value : (int) (value - 1.0);
    return juce::isPositiveAndBelow (index, numEntries) ? index : -1;
}

VoiceSelectLayout VoiceSelectLayout::compute (float x, float y, float width, float height, int numEntries,
                                              float position, float startAngle, float endAngle)
{
    VoiceSelectLayout layout;
    const auto W = width;
    const auto H = height;
    const auto s = juce::jmin (W, H);
    const auto x0 = x + W - s;
    // The 15 pixel margins above and below the knob shrink when H is small, so the knob height
    // stays at or above zero, given H is not negative.
    const auto m1 = juce::jmin (H, 15.0f);
    const auto m2 = juce::jmin (H - m1, 15.0f);
    const auto knobHeight = H - m1 - m2;

    layout.knobColumn = { x0, y, s, H };
    layout.centre = { x0 + s / 2.0f, y + m2 + knobHeight / 2.0f };
    layout.outerRadius = juce::jmin (knobHeight, s) / 2.0f;
    layout.innerRadius = juce::jmax (0.0f, 0.8f * layout.outerRadius - 1.0f);
    layout.angle = startAngle + position * (endAngle - startAngle);

    // With no entries the knob fields are set, but rowHeight stays 0 and entries stays empty.
    if (numEntries <= 0)
        return layout;

    // A 6 pixel gap separates the labels from the knob column, clamped at zero.
    const auto labelWidth = (W - s) - juce::jmin (W - s, 6.0f);
    // Rounded down to an even height: H = 100 with 3 entries gives 2 × floor(16.67) = 32.
    layout.rowHeight = 2.0f * std::floor (H / (float) numEntries / 2.0f);

    // With a single entry there is no spacing between dots: it sits at the start.
    const auto step = numEntries > 1 ? (endAngle - startAngle) / (float) (numEntries - 1) : 0.0f;
    const auto R = layout.outerRadius;
    auto remaining = H;

    for (int i = 0; i < numEntries; ++i)
    {
        Entry entry;
        // Rows are taken from the top of the remaining height, so they fill upwards; once the
        // height runs out, q is 0 and the text area has zero height.
        const auto q = juce::jmin (remaining, layout.rowHeight);
        entry.textArea = { x, y + remaining - q + 2.0f, labelWidth, juce::jmax (0.0f, q - 4.0f) };
        remaining -= q;

        entry.angle = startAngle + (float) i * step;
        entry.dot = { layout.centre.x + 1.2f * R * std::sin (entry.angle),
                      layout.centre.y - 1.2f * R * std::cos (entry.angle) };

        // Each row after the first sits one pixel higher still.
        remaining -= juce::jmin (remaining, 1.0f);
        layout.entries.push_back (entry);
    }

    return layout;
}
