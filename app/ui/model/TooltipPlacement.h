#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// Where a tooltip of a given size goes beside the pointer, as the framework
// places its tips: right of and below the pointer while the pointer is in the
// left and upper half of the display's area (24 and 6 pixels away), left of
// and above it in the other halves (12 and 6 pixels beyond the tip), then
// kept inside the area. The pointer never lies on the tip: a tip under the
// pointer takes the pointer away from the control it speaks of, which hides
// the tip, which gives the pointer back, and the tip blinks.
class TooltipPlacement
{
public:
    // The tip's bounds on the screen, or nothing when the area leaves no
    // place for it off the pointer. With an empty area (no display known)
    // the tip goes right of and below the pointer, kept nowhere.
    static std::optional<juce::Rectangle<int>> besidePointer (juce::Point<int> pointer, int tipWidth, int tipHeight,
                                                              juce::Rectangle<int> area) noexcept;
};
