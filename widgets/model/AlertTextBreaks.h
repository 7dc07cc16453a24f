#pragma once

#include <juce_core/juce_core.h>

#include <functional>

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

    // The blank before the last word of each paragraph holds, so that no
    // paragraph ends in one word alone on its line ("précédent.", "it.");
    // where that last word is a mark alone ("?", "!" after a French blank),
    // the blank before the word it ends holds too. A paragraph of one word,
    // and every other character, stay as they are.
    juce::String keepLastWordsTogether (const juce::String& text);

    // A title whose every blank holds: the window lays it out as one line.
    juce::String titleOnOneLine (const juce::String& title);

    // The text broken into lines no wider than the room, filled word by word:
    // each paragraph (a line of the text) breaks at the blanks between words
    // where the next word would pass the room, and the blanks inside each
    // line hold, so a layout narrower than the room breaks nowhere else. A
    // word wider than the room stands alone on its line. Blanks that hold
    // already, runs of several blanks (which line words up), tabs and a
    // paragraph's leading and trailing blanks stay. widthOf gives the width
    // of a line as written, with its blanks.
    juce::String wrapAt (const juce::String& text, const std::function<float (const juce::String&)>& widthOf, float room);
}
