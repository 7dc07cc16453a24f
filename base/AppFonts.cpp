#include "base/AppFonts.h"

#include "base/Resources.h"

namespace
{
    // Holds the three fonts (and so their typefaces and glyph caches) until
    // JUCE shuts down, rather than until static destruction, after which
    // JUCE's own bookkeeping is gone.
    class JostFonts : private juce::DeletedAtShutdown
    {
    public:
        JostFonts()
            : book (make (BinaryData::Jost400Book_ttf, BinaryData::Jost400Book_ttfSize, 16.0f, 0.01f)),
              bold (make (BinaryData::Jost700Bold_ttf, BinaryData::Jost700Bold_ttfSize, 20.0f, 0.0f)),
              medium (make (BinaryData::Jost500Medium_ttf, BinaryData::Jost500Medium_ttfSize,
                            juce::Font().getHeight(), 0.08f))
        {
        }

        ~JostFonts() override  { clearSingletonInstance(); }

        const juce::Font book, bold, medium;

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (JostFonts)

    private:
        static juce::Font make (const void* data, int size, float height, float kerning)
        {
            auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
            return juce::Font (typeface).withHeight (height).withExtraKerningFactor (kerning);
        }
    };

    JUCE_IMPLEMENT_SINGLETON (JostFonts)
}

juce::Font getAppFont()
{
    return juce::Font (appFontTypefaceName, "Regular", 18.0f).withExtraKerningFactor (0.01f);
}

bool isPlainAsciiText (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c < 2 || c > 126)
            return false;
    }

    return true;
}

juce::Font jostBookFont()    { return JostFonts::getInstance()->book; }
juce::Font jostBoldFont()    { return JostFonts::getInstance()->bold; }
juce::Font jostMediumFont()  { return JostFonts::getInstance()->medium; }
