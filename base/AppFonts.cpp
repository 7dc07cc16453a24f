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

    // A face drawn as another, heavier: each glyph is the union of copies of
    // the regular outline moved across a small rectangle (a thick pen), so
    // its stems and bars grow while its counters and the gaps between its
    // parts keep their shape. Copies of one outline all wind the same way,
    // so the non-zero fill of their sum is exactly their union. The advance
    // grows by the added width, so neighbours keep their spacing.
    class EmboldenedTypeface : public juce::Typeface
    {
    public:
        // Widening and heightening as fractions of the font height.
        static constexpr float extraWidth = 0.05f, extraHeight = 0.025f;

        explicit EmboldenedTypeface (juce::Typeface::Ptr regularFace)
            : juce::Typeface (regularFace->getName(), "Bold"),
              regular (std::move (regularFace))
        {
        }

        float getAscent() const override                 { return regular->getAscent(); }
        float getDescent() const override                { return regular->getDescent(); }
        float getHeightToPointsFactor() const override   { return regular->getHeightToPointsFactor(); }

        float getStringWidth (const juce::String& text) override
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            getGlyphPositions (text, glyphs, offsets);
            return offsets.isEmpty() ? 0.0f : offsets.getLast();
        }

        void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
        {
            const auto first = xOffsets.size();
            regular->getGlyphPositions (text, glyphs, xOffsets);

            for (int i = first + 1; i < xOffsets.size(); ++i)
                xOffsets.getReference (i) += extraWidth * (float) (i - first);
        }

        bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override
        {
            juce::Path outline;
            if (! regular->getOutlineForGlyph (glyphNumber, outline))
                return false;

            // Steps of half the added size, well under the thinnest stroke,
            // so the copies leave no seam between them.
            path.clear();
            path.setUsingNonZeroWinding (true);
            for (const auto dy : { 0.0f, -extraHeight })
                for (const auto dx : { 0.0f, 0.5f * extraWidth, extraWidth })
                    path.addPath (outline, juce::AffineTransform::translation (dx, dy));

            return true;
        }

    private:
        const juce::Typeface::Ptr regular;
    };

    // The emboldened application face, made on first use and released when
    // JUCE shuts down, with the framework's faces.
    class EmboldenedAppFace : private juce::DeletedAtShutdown
    {
    public:
        EmboldenedAppFace()
            : face (hasOwnBold() ? nullptr
                                 : new EmboldenedTypeface (juce::Typeface::createSystemTypefaceFor (
                                       juce::Font (appFontTypefaceName, "Regular", 18.0f))))
        {
        }

        ~EmboldenedAppFace() override  { clearSingletonInstance(); }

        const juce::Typeface::Ptr face;

        JUCE_DECLARE_SINGLETON (EmboldenedAppFace, false)

    private:
        static bool hasOwnBold()
        {
            return juce::Font::findAllTypefaceStyles (appFontTypefaceName).contains ("Bold", true);
        }
    };

    JUCE_IMPLEMENT_SINGLETON (EmboldenedAppFace)
}

juce::Typeface::Ptr emboldenedAppTypeface (const juce::String& family)
{
    if (family != appFontTypefaceName)
        return nullptr;

    return EmboldenedAppFace::getInstance()->face;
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
