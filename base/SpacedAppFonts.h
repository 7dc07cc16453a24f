#pragma once

#include <juce_graphics/juce_graphics.h>

// The application font with room between its lines, for the texts the boxes
// lay out over several lines (their titles and messages). The installed
// application face reserves no more than its tallest letters need: an
// accent over a capital and a cedilla or descender of the line above meet.
// This face draws the same letters in a taller line (spaceBetweenLines more
// of the letters' height), so a text laid out in it keeps its lines apart; its
// family is the application font's, its style names itself, so that no glyph
// cache takes one face for the other. Message thread (the faces are made on
// first use and released when JUCE shuts down).
namespace SpacedAppFonts
{
    // The room added between two lines, as a share of the letters' height.
    inline constexpr float spaceBetweenLines = 0.16f;
    // Bold letters are the face emboldened, their strokes thickened above
    // and below: an accented capital under a cedilla needs more room.
    inline constexpr float spaceBetweenBoldLines = 0.26f;

    constexpr float spaceBetween (bool bold)  { return bold ? spaceBetweenBoldLines : spaceBetweenLines; }

    // The letters of the application font (appFontTypefaceName, its
    // kerning) at this height, regular or bold, in lines that much taller:
    // the font's height is letterHeight * (1 + spaceBetween (bold)), and a text
    // is as wide as in the application font at letterHeight.
    juce::Font font (float letterHeight, bool bold);
}
