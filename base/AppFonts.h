#pragma once

#include <juce_graphics/juce_graphics.h>

// The program's fonts. Plain ASCII text is drawn in the built-in Jost faces;
// any other text in the application font, an installed face that covers
// non-Latin scripts (JUCE on Linux draws no glyph it cannot find in the chosen
// face, so a face without CJK would show boxes).

// Family of the application font. The application also makes it the default
// sans-serif face of its look-and-feel, so fonts built from a height alone use
// it too. Installed by the fonts-vlgothic package: a proportional sans-serif
// face with Latin (accents included), Greek, Cyrillic, kana and the common CJK
// ideographs, in a .ttf file. It draws 0x5C as a backslash and 0x7E as a
// plain tilde (Japanese faces of the IPA family draw a yen sign and a raised
// tilde there, which turns a typed path into nonsense), and it spaces Greek
// and Cyrillic letters at their own widths. JUCE on Linux only scans .ttf,
// .otf, .pfb and .pcf files, so the CJK faces shipped as .ttc collections are
// never found.
inline constexpr const char* appFontTypefaceName = "VL PGothic";

// The file that holds the application font's face, under that name wherever
// it is installed.
inline constexpr const char* appFontFileName = "VL-PGothic-Regular.ttf";

// The framework lists every installed face, opening each font file, when the
// first typeface is made (even one made from memory): on a desktop with
// thousands of fonts that takes seconds, paid at every start. This builds
// that list at once from the application font's own folder alone, so the
// cost no longer grows with the fonts installed: the program draws only in
// the built-in faces, made from memory, and in the application font. When
// that folder cannot be found or does not hold the face, the framework is
// left to list every folder as before, so the font falls back as it always
// has; when JUCE_FONT_PATH names the folders to list, they are listed.
// Changes the environment for a moment: call it on the message thread before
// any typeface is made and before the program starts a thread of its own.
void limitFontListToAppFont();

// The application font: appFontTypefaceName, "Regular", height 18, extra
// kerning 0.01. A new font at each call.
juce::Font getAppFont();

// The face that draws a bold font of the application family when no bold
// face of it is installed: the installed face has one style, and the
// framework would draw "bold" in it as regular. It is that regular face with
// every glyph thickened and its advance widened to match, so every script the
// face covers is drawn bold. Null when the family is another or has a bold
// face of its own. Any thread.
juce::Typeface::Ptr emboldenedAppTypeface (const juce::String& family);

// The application font at the height at which its capitals stand as high as
// the given font's (a Jost font drawing a plain ASCII neighbour), with the
// application font's own spacing: the application face draws its letters
// larger for a given height, so a text in it beside plain ones would read
// larger. Message thread.
juce::Font appFontWithCapitalsOf (const juce::Font& plain);

// Whether the whole text stays within code points 2..126 (what the Jost
// fonts draw); nothing at all counts as plain.
bool isPlainAsciiText (const juce::String& text);

// The font drawn with the same face and glyph size on a line tall enough for
// the ink of its Latin letters (accented capitals above, descenders below,
// and a little air between lines). A text editor makes each line exactly as
// tall as its font and cuts what reaches beyond: both program faces draw
// "j", "p" and "ç" below their stated descent. The same font comes back for
// a font already made so. Message thread.
juce::Font withRoomForInk (const juce::Font& font);

// The three shared Jost fonts. The typefaces are built from the built-in
// files on first use (message thread) and released when JUCE shuts down.
juce::Font jostBookFont();    // Jost Book, height 16, extra kerning 0.01
juce::Font jostBoldFont();    // Jost Bold, height 20
juce::Font jostMediumFont();  // Jost Medium, default height 14, extra kerning 0.08
