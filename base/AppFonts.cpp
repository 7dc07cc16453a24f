#include "base/AppFonts.h"

#include "base/Resources.h"

#include <vector>

#include <stdlib.h>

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

namespace
{
    // A face drawn as another inside a line of another height: its ascent
    // and descent reach the ink of the letters in sampleText, so a font of
    // it made lineScale times as tall draws the same glyphs on a line that
    // holds them whole.
    class RoomyTypeface : public juce::Typeface
    {
    public:
        explicit RoomyTypeface (juce::Typeface::Ptr regularFace)
            : juce::Typeface (regularFace->getName(), regularFace->getStyle()),
              regular (std::move (regularFace))
        {
            juce::Array<int> glyphs;
            juce::Array<float> xs;
            regular->getGlyphPositions (juce::CharPointer_UTF8 (sampleText), glyphs, xs);

            // Outlines have their baseline at 0 and go up in negative y:
            // the line reaches the highest accent and the lowest descender,
            // each with half the air, so the ink stands in its middle.
            auto top = regular->getAscent();
            auto bottom = regular->getDescent();
            for (const auto glyph : glyphs)
            {
                juce::Path outline;
                if (regular->getOutlineForGlyph (glyph, outline) && ! outline.isEmpty())
                {
                    const auto ink = outline.getBounds();
                    top = juce::jmax (top, -ink.getY() + air / 2.0f);
                    bottom = juce::jmax (bottom, ink.getBottom() + air / 2.0f);
                }
            }

            lineScale = top + bottom;
            ascent = top / lineScale;
        }

        float getAscent() const override                 { return ascent; }
        float getDescent() const override                { return 1.0f - ascent; }
        float getHeightToPointsFactor() const override   { return regular->getHeightToPointsFactor() / lineScale; }

        float getStringWidth (const juce::String& text) override  { return regular->getStringWidth (text) / lineScale; }

        void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
        {
            const auto first = xOffsets.size();
            regular->getGlyphPositions (text, glyphs, xOffsets);
            for (int i = first; i < xOffsets.size(); ++i)
                xOffsets.getReference (i) /= lineScale;
        }

        bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override
        {
            if (! regular->getOutlineForGlyph (glyphNumber, path))
                return false;
            path.applyTransform (juce::AffineTransform::scale (1.0f / lineScale));
            return true;
        }

        // Letters that reach highest and lowest in the four languages.
        static constexpr const char* sampleText = "gjpqy\xc3\xa7\xc3\x87\xc3\x89\xc3\x80\xc3\x82\xc3\x83"
                                                  "\xc3\x8a\xc3\x8d\xc3\x93\xc3\x94\xc3\x95\xc3\x9a\xc3\x9c";
        // Room beyond the ink, as a fraction of the font height, so that one
        // line's descenders keep clear of the next line's accents.
        static constexpr float air = 0.18f;

        const juce::Typeface::Ptr regular;
        float lineScale = 1.0f, ascent = 0.8f;
    };

    // One roomy face per face, kept until JUCE shuts down.
    class RoomyFaces : private juce::DeletedAtShutdown
    {
    public:
        ~RoomyFaces() override  { clearSingletonInstance(); }

        juce::Typeface::Ptr faceFor (const juce::Typeface::Ptr& regular)
        {
            for (auto& face : faces)
                if (face->regular == regular)
                    return face;
            faces.push_back (new RoomyTypeface (regular));
            return faces.back();
        }

        std::vector<juce::ReferenceCountedObjectPtr<RoomyTypeface>> faces;

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (RoomyFaces)
    };

    JUCE_IMPLEMENT_SINGLETON (RoomyFaces)
}

juce::Font withRoomForInk (const juce::Font& font)
{
    auto regular = font.getTypefacePtr();
    if (regular == nullptr || dynamic_cast<RoomyTypeface*> (regular.get()) != nullptr)
        return font;

    auto* roomy = static_cast<RoomyTypeface*> (RoomyFaces::getInstance()->faceFor (regular).get());
    return juce::Font (juce::Typeface::Ptr (roomy))
               .withHeight (font.getHeight() * roomy->lineScale)
               .withHorizontalScale (font.getHorizontalScale())
               .withExtraKerningFactor (font.getExtraKerningFactor() / roomy->lineScale);
}

juce::Typeface::Ptr emboldenedAppTypeface (const juce::String& family)
{
    if (family != appFontTypefaceName)
        return nullptr;

    return EmboldenedAppFace::getInstance()->face;
}

namespace
{
    // A font folder as the framework names it: relative ones from the
    // current folder.
    juce::File fontFolder (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    // The folders the framework lists faces from when JUCE_FONT_PATH names
    // none: the dir entries of the first fonts.conf it reads, in their order.
    juce::StringArray systemFontFolders()
    {
        juce::StringArray folders;

        for (const auto* conf : { "/etc/fonts/fonts.conf", "/usr/share/fonts/fonts.conf",
                                  "/usr/local/etc/fonts/fonts.conf", "/usr/share/defaults/fonts/fonts.conf" })
        {
            const auto xml = juce::parseXML (juce::File (conf));
            if (xml == nullptr)
                continue;

            for (auto* dir : xml->getChildWithTagNameIterator ("dir"))
            {
                auto path = dir->getAllSubText().trim();
                if (path.isEmpty())
                    continue;

                if (dir->getStringAttribute ("prefix") == "xdg")
                {
                    auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
                    if (dataHome.trimStart().isEmpty())
                        dataHome = "~/.local/share";
                    path = juce::File (dataHome).getChildFile (path).getFullPathName();
                }

                folders.add (path);
            }
            break;
        }

        if (folders.isEmpty())
            folders.add ("/usr/X11R6/lib/X11/fonts");

        folders.removeDuplicates (false);
        return folders;
    }

    // The folder holding the application font's file, looked for by name
    // only (no font file is opened), folder by folder in the framework's
    // order; none when it is nowhere.
    juce::File findAppFontFolder (const juce::StringArray& folders)
    {
        for (const auto& path : folders)
            for (const auto& entry : juce::RangedDirectoryIterator (fontFolder (path), true, appFontFileName,
                                                                    juce::File::findFiles))
                return entry.getFile().getParentDirectory();

        return {};
    }
}

void limitFontListToAppFont()
{
    juce::StringArray chosen;
    chosen.addTokens (juce::SystemStats::getEnvironmentVariable ("JUCE_FONT_PATH", {}), ";,", "");
    chosen.removeEmptyStrings (true);
    if (! chosen.isEmpty())
        return;

    const auto folders = systemFontFolders();
    const auto appFolder = findAppFontFolder (folders).getFullPathName();
    // The framework splits the variable at these: such a folder is listed
    // with the others.
    if (appFolder.isEmpty() || appFolder.containsAnyOf (";,"))
        return;

    // The framework reads the variable once, when it builds its list: here.
    setenv ("JUCE_FONT_PATH", appFolder.toRawUTF8(), 1);
    const auto listed = ! juce::Font::findAllTypefaceStyles (appFontTypefaceName).isEmpty();
    unsetenv ("JUCE_FONT_PATH");

    // A file of that name without the face: every folder, as before.
    if (! listed)
        for (const auto& path : folders)
            juce::Typeface::scanFolderForFonts (fontFolder (path));
}

juce::Font getAppFont()
{
    return juce::Font (appFontTypefaceName, "Regular", 18.0f).withExtraKerningFactor (0.01f);
}

namespace
{
    // The height of a capital's ink, per unit of the font's height.
    float capitalHeightPerUnit (const juce::Font& font)
    {
        constexpr float probe = 100.0f;
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font.withHeight (probe), "H", 0.0f, 0.0f);
        juce::Path ink;
        glyphs.createPath (ink);
        return ink.getBounds().getHeight() / probe;
    }
}

juce::Font appFontWithCapitalsOf (const juce::Font& plain)
{
    const auto app = getAppFont();
    const auto appCapitals = capitalHeightPerUnit (app);
    if (appCapitals <= 0.0f)
        return app.withHeight (plain.getHeight());
    return app.withHeight (plain.getHeight() * capitalHeightPerUnit (plain) / appCapitals);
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
