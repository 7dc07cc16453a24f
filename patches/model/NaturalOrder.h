#pragma once

#include <juce_core/juce_core.h>

// Orders texts as a person reads them: runs of digits compare by their value
// ("Patch 9" before "Patch 10"), everything else character by character
// without regard to case. Plain functions, any thread.
namespace NaturalOrder
{
    // Negative when a comes first, positive when b does, 0 when they are
    // equal in this order (also "a1" and "A01").
    int compare (const juce::String& a, const juce::String& b);
}
