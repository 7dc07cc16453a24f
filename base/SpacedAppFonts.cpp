#include "base/SpacedAppFonts.h"

#include "base/AppFonts.h"

namespace
{
    // Another face drawn smaller by a factor, its ascent and descent taking
    // the room that frees, half above and half below: a line laid out at a
    // height holds the other face's letters at that height divided by
    // (1 + the room), with the room between them. The font's height is
    // raised by the same factor, so the letters keep their size.
    class SpacedTypeface : public juce::Typeface
    {
    public:
        SpacedTypeface (juce::Typeface::Ptr faceToSpace, float roomToAdd, const juce::String& style)
            : juce::Typeface (faceToSpace->getName(), style),
              face (std::move (faceToSpace)),
              room (roomToAdd),
              scale (1.0f / (1.0f + roomToAdd))
        {
        }

        float getAscent() const override                 { return (face->getAscent() + 0.5f * room) * scale; }
        float getDescent() const override                { return (face->getDescent() + 0.5f * room) * scale; }
        float getHeightToPointsFactor() const override   { return face->getHeightToPointsFactor() * scale; }

        float getStringWidth (const juce::String& text) override
        {
            return face->getStringWidth (text) * scale;
        }

        void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
        {
            const auto first = xOffsets.size();
            face->getGlyphPositions (text, glyphs, xOffsets);

            for (int i = first; i < xOffsets.size(); ++i)
                xOffsets.getReference (i) *= scale;
        }

        bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override
        {
            if (! face->getOutlineForGlyph (glyphNumber, path))
                return false;

            path.applyTransform (juce::AffineTransform::scale (scale));
            return true;
        }

    private:
        const juce::Typeface::Ptr face;
        const float room, scale;
    };

    class SpacedFaces : private juce::DeletedAtShutdown
    {
    public:
        SpacedFaces()
            : regular (new SpacedTypeface (juce::Typeface::createSystemTypefaceFor (getAppFont()),
                                           SpacedAppFonts::spaceBetweenLines, "Regular Spaced")),
              bold (new SpacedTypeface (boldFace(), SpacedAppFonts::spaceBetweenBoldLines, "Bold Spaced"))
        {
        }

        ~SpacedFaces() override  { clearSingletonInstance(); }

        const juce::Typeface::Ptr regular, bold;

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (SpacedFaces)

    private:
        // The application family has one style: bold is that face emboldened.
        static juce::Typeface::Ptr boldFace()
        {
            if (auto emboldened = emboldenedAppTypeface (appFontTypefaceName))
                return emboldened;

            return juce::Typeface::createSystemTypefaceFor (getAppFont().boldened());
        }
    };

    JUCE_IMPLEMENT_SINGLETON (SpacedFaces)
}

juce::Font SpacedAppFonts::font (float letterHeight, bool bold)
{
    // The kerning is a share of the font's height: the same share of the
    // taller line would spread the letters further than the application
    // font does.
    auto* faces = SpacedFaces::getInstance();
    const auto room = 1.0f + spaceBetween (bold);
    return juce::Font (bold ? faces->bold : faces->regular)
        .withHeight (letterHeight * room)
        .withExtraKerningFactor (getAppFont().getExtraKerningFactor() / room);
}
