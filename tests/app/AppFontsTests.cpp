/*
 * Tests the application's fonts: the plain-ASCII check on text, the three Jost fonts from built-in
 * typefaces with their heights and kerning, and the installed application font drawing non-Latin
 * characters. Whether text draws is tested by turning it into a glyph outline and requiring the
 * outline to be non-empty.
 */
#include <gtest/gtest.h>

#include "app/base/AppFonts.h"

namespace
{
    juce::Path outlineOf (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        // The text is laid out at the origin; callers use only whether the resulting path is
        // empty.
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        juce::Path path;
        glyphs.createPath (path);
        return path;
    }
}

TEST (AppFonts, PlainAsciiTestAcceptsCodePointsTwoTo126)
{
    // The cases bracket the accepted range: 0x02 and tab pass, 0x01 and 0x7f fail, and multi-byte
    // UTF-8 characters fail.
    const std::pair<const char*, bool> cases[] = {
        { "", true },
        { "Hello, World ~ 123", true },
        { "tab\there", true },
        { "\x02", true },
        { "\x01", false },
        { "\x7f", false },
        { "Caf\xc3\xa9", false },                  // e acute
        { "\xe4\xb8\xad\xe6\x96\x87", false },     // two CJK characters
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (isPlainAsciiText (juce::String::fromUTF8 (text)), expected) << text;
}

TEST (AppFonts, JostFontsLoadFromTheBuiltInTypefaces)
{
    struct Case { juce::Font font; const char* style; float height; float kerning; };
    const Case cases[] = {
        { jostBookFont(), "Regular", 16.0f, 0.01f },
        { jostBoldFont(), "Bold", 20.0f, 0.0f },
        { jostMediumFont(), "Medium", 14.0f, 0.08f },
    };

    for (const auto& c : cases)
    {
        auto typeface = c.font.getTypefacePtr();
        // ASSERT ends this test at once on a null typeface, before the dereferences below.
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Jost");
        EXPECT_EQ (typeface->getStyle(), c.style);
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
        EXPECT_FLOAT_EQ (c.font.getExtraKerningFactor(), c.kerning);
        EXPECT_FALSE (outlineOf (c.font, "A").isEmpty()) << c.style;
    }
}

TEST (AppFonts, AppFontIsInstalledAndDrawsNonLatinText)
{
    const auto font = getAppFont();
    EXPECT_EQ (font.getTypefaceName(), juce::String (appFontTypefaceName));
    EXPECT_EQ (font.getTypefaceStyle(), "Regular");
    EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.01f);

    // An uninstalled family falls back silently and draws CJK as boxes.
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (appFontTypefaceName));
    // The typeface pointer naming the same family shows the lookup resolved to the installed font,
    // not to a substitute.
    EXPECT_EQ (font.getTypefacePtr()->getName(), juce::String (appFontTypefaceName));

    for (const char* text : { "\xe4\xb8\xad", "\xc3\xa9", "\xc3\xa7", "\xd0\x96", "\xe3\x81\x82" })  // CJK, accents, Cyrillic, kana
        EXPECT_FALSE (outlineOf (font, juce::String::fromUTF8 (text)).isEmpty()) << text;
}
