#include <gtest/gtest.h>

#include "base/AppFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace
{
    juce::Path outlineOf (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        juce::Path path;
        glyphs.createPath (path);
        return path;
    }
}

TEST (AppFonts, PlainAsciiTestAcceptsCodePointsTwoTo126)
{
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
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Jost");
        EXPECT_EQ (typeface->getStyle(), c.style);
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
        EXPECT_FLOAT_EQ (c.font.getExtraKerningFactor(), c.kerning);
        EXPECT_FALSE (outlineOf (c.font, "A").isEmpty()) << c.style;
    }
}

TEST (AppFonts, AppFontIsInstalled)
{
    const auto font = getAppFont();
    EXPECT_EQ (font.getTypefaceName(), juce::String (appFontTypefaceName));
    EXPECT_EQ (font.getTypefaceStyle(), "Regular");
    EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.01f);

    // An uninstalled family falls back silently and draws CJK as boxes.
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (appFontTypefaceName));
    EXPECT_EQ (font.getTypefacePtr()->getName(), juce::String (appFontTypefaceName));
}

namespace
{
    // The installed file of the application font's face, found the way the
    // framework finds faces: by the family name inside the font files.
    juce::File findAppFontFile (FT_Library library)
    {
        for (const auto& dir : { juce::File ("/usr/share/fonts"), juce::File ("/usr/local/share/fonts"),
                                 juce::File ("~/.fonts"), juce::File ("~/.local/share/fonts") })
        {
            for (const auto& file : dir.findChildFiles (juce::File::findFiles, true, "*.ttf;*.otf"))
            {
                FT_Face face = nullptr;
                if (FT_New_Face (library, file.getFullPathName().toRawUTF8(), 0, &face) != 0)
                    continue;
                const bool match = face->family_name != nullptr && juce::String (face->family_name) == appFontTypefaceName
                                   && face->style_name != nullptr && juce::String (face->style_name).equalsIgnoreCase ("Regular");
                FT_Done_Face (face);
                if (match)
                    return file;
            }
        }
        return {};
    }

    // One character drawn in black on white, the glyph filling most of the
    // picture's height.
    juce::Image render (const juce::Font& font, juce::juce_wchar c)
    {
        juce::Image image (juce::Image::RGB, 240, 240, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::black);
        g.setFont (font.withHeight (200.0f));
        g.drawSingleLineText (juce::String::charToString (c), 20, 180);
        return image;
    }

    struct Ink
    {
        int top = -1, bottom = -1;
        double centreX (const juce::Image& image, int fromRow, int toRow) const
        {
            double sum = 0, count = 0;
            for (int y = fromRow; y < toRow; ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y).getBrightness() < 0.5f)
                        sum += x, count += 1;
            return count > 0 ? sum / count : -1.0;
        }
    };

    Ink inkRows (const juce::Image& image)
    {
        Ink ink;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.5f)
                {
                    if (ink.top < 0)
                        ink.top = y;
                    ink.bottom = y;
                    break;
                }
        return ink;
    }
}

// Typed paths and names in other scripts are drawn with their own glyphs:
// a backslash, not a yen sign; a tilde at mid height, not a raised one; and
// accented Latin, Greek, Cyrillic, kana and CJK from the face itself (a face
// without them shows a box or nothing, and the framework here substitutes no
// other face).
TEST (AppFonts, AppFontDrawsEachScriptWithItsOwnGlyph)
{
    FT_Library library = nullptr;
    ASSERT_EQ (FT_Init_FreeType (&library), 0);
    const auto file = findAppFontFile (library);
    ASSERT_TRUE (file.existsAsFile()) << "no installed file holds " << appFontTypefaceName;

    FT_Face face = nullptr;
    ASSERT_EQ (FT_New_Face (library, file.getFullPathName().toRawUTF8(), 0, &face), 0);

    // The same face read straight from its file: the application font must
    // draw exactly its outlines.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const juce::Font own (juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize()));
    const auto font = getAppFont();

    const auto text = juce::String::fromUTF8 ("\\ ~ \xc3\xa9 \xc3\x9f \xce\xa9 \xd0\x96 \xe3\x82\xa2 \xe4\xb8\xad");
    for (auto c : juce::StringArray::fromTokens (text, " ", {}))
    {
        const auto cp = c[0];
        SCOPED_TRACE (c);

        // The face maps the code point to a glyph of its own, not to the
        // missing-glyph box (index 0).
        EXPECT_NE (FT_Get_Char_Index (face, (FT_ULong) cp), 0u);

        const auto drawn = outlineOf (font, c), expected = outlineOf (own.withHeight (18.0f), c);
        EXPECT_FALSE (drawn.isEmpty());
        EXPECT_EQ (drawn.toString(), expected.toString());
    }

    // The backslash is its own glyph, not the yen sign's, and runs from top
    // left to bottom right; a yen sign is symmetric about its middle.
    EXPECT_NE (FT_Get_Char_Index (face, 0x5c), FT_Get_Char_Index (face, 0xa5));
    {
        const auto image = render (font, '\\');
        const auto ink = inkRows (image);
        ASSERT_GT (ink.bottom - ink.top, 60);
        const int quarter = (ink.bottom - ink.top) / 4;
        const auto topX = ink.centreX (image, ink.top, ink.top + quarter);
        const auto bottomX = ink.centreX (image, ink.bottom - quarter, ink.bottom + 1);
        EXPECT_GT (bottomX - topX, 40.0) << "top " << topX << " bottom " << bottomX;
    }

    // The tilde sits at the height of a hyphen, where a raised one (an accent
    // mark) sits near the top of the capitals.
    {
        const auto tilde = inkRows (render (font, '~')), hyphen = inkRows (render (font, '-'));
        const auto tildeMiddle = (tilde.top + tilde.bottom) / 2.0, hyphenMiddle = (hyphen.top + hyphen.bottom) / 2.0;
        EXPECT_LT (std::abs (tildeMiddle - hyphenMiddle), 25.0) << "tilde " << tildeMiddle << " hyphen " << hyphenMiddle;
        EXPECT_LT (tilde.bottom - tilde.top, 60);
    }

    // Greek and Cyrillic take their own widths, not that of an ideograph.
    const auto ideograph = font.getStringWidthFloat (juce::String::fromUTF8 ("\xe4\xb8\xad"));
    for (const char* letter : { "\xce\xb1", "\xd0\xb0" })   // alpha, Cyrillic a
        EXPECT_LT (font.getStringWidthFloat (juce::String::fromUTF8 (letter)), 0.75f * ideograph) << letter;

    FT_Done_Face (face);
    FT_Done_FreeType (library);
}
