#pragma once

#include <juce_core/juce_core.h>

// Where a box's text may not break between lines. A box lays its message out
// in lines of its own width, breaking at any blank: a number could end up
// alone at the start of a line, away from the word it belongs to ("Tollen" /
// "10.", "slot" / "1."). The blanks that hold a number to the word before it,
// and a plain number to its short unit after it ("10 ms", "50 %"), become
// no-break spaces; every other character, line breaks and leading blanks
// included, stays as it is. Plain function; any thread.
namespace AlertTextBreaks
{
    juce::String keepNumbersWithTheirWords (const juce::String& text);
}
