/*
 * Picks a side of the pointer from which half of the area the pointer lies in, clamps the tip into
 * the area, then rejects a placement that is empty or covers the pointer.
 */
#include "app/ui/model/TooltipPlacement.h"

std::optional<juce::Rectangle<int>> TooltipPlacement::besidePointer (juce::Point<int> pointer, int tipWidth,
                                                                     int tipHeight, juce::Rectangle<int> area) noexcept
{
    // A width or height of zero or below makes the tip empty, so such a call always returns
    // nothing.
    const auto w = juce::jmax (0, tipWidth);
    const auto h = juce::jmax (0, tipHeight);

    const bool known = ! area.isEmpty();
    const bool right = ! known || pointer.x <= area.getCentreX();
    const bool below = ! known || pointer.y <= area.getCentreY();

    juce::Rectangle<int> tip (right ? pointer.x + 24 : pointer.x - (w + 12),
                              below ? pointer.y + 6 : pointer.y - (h + 6),
                              w, h);

    if (known)
        tip = tip.constrainedWithin (area);

    // constrainedWithin shrinks and moves a tip that does not fit, which can bring it over the
    // pointer; contains then rejects it.
    if (tip.isEmpty() || tip.contains (pointer))
        return std::nullopt;

    return tip;
}
