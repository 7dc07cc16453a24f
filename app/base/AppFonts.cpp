/*
 * Supplies the program's fonts: one from an installed typeface looked up by name, and three built
 * from font files embedded in the binary. Each of the three is created on its first call and then
 * handed out by reference to that one copy. Also tests whether a text holds only plain characters.
 */
#include "app/base/AppFonts.h"

#include "app/base/Resources.h"

namespace
{
    juce::Font makeJostFont (const void* data, int size, float height, float kerning)
    {
        // The typeface is read from the embedded bytes; size is the byte count of that file.
        auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        return juce::Font (typeface).withHeight (height).withExtraKerningFactor (kerning);
    }
}

juce::Font getAppFont()
{
    return juce::Font (appFontTypefaceName, "Regular", 18.0f).withExtraKerningFactor (0.01f);
}

bool isPlainAsciiText (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        // Decodes one whole character and moves past it, so a multi-byte character is tested once.
        const auto c = p.getAndAdvance();

        // Only codes 2 to 126 pass, so an empty text passes.
        if (c < 2 || c > 126)
            return false;
    }

    return true;
}

const juce::Font& jostBookFont()
{
    static const juce::Font font = makeJostFont (BinaryData::Jost400Book_ttf, BinaryData::Jost400Book_ttfSize, 16.0f, 0.01f);
    return font;
}

const juce::Font& jostBoldFont()
{
    static const juce::Font font = makeJostFont (BinaryData::Jost700Bold_ttf, BinaryData::Jost700Bold_ttfSize, 20.0f, 0.0f);
    return font;
}

const juce::Font& jostMediumFont()
{
    static const juce::Font font = makeJostFont (BinaryData::Jost500Medium_ttf, BinaryData::Jost500Medium_ttfSize,
                                                 juce::Font().getHeight(), 0.08f);
    return font;
}
