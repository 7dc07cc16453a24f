#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

// The application's icon: the logo, white on the dark card of the splash
// screen, drawn afresh at each size so that small sizes stay sharp.
namespace AppIcon
{
    // The square sizes in pixels the icon is made in, smallest first.
    inline constexpr int sizes[] = { 16, 24, 32, 48, 64, 128, 256 };

    juce::Image draw (const juce::Path& logo, int size);

    // The icon at every size.
    std::vector<juce::Image> drawAll (const juce::Path& logo);

    // Square icons (drawAll's) as PNG files, with their sizes.
    std::vector<std::pair<int, juce::MemoryBlock>> pngFiles (const std::vector<juce::Image>& images);
}
