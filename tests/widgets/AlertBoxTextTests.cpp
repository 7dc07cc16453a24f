#include <gtest/gtest.h>

#include "base/AppFonts.h"
#include "base/SpacedAppFonts.h"
#include "device/state/OperationReports.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace alertBoxTextTests
{
using namespace juce;

namespace
{
    // How strongly a pixel is inked: white text over the dark ground, 0..255
    // above the ground's own level.
    int inkOf (Colour c)
    {
        const auto ground = (int) Colour (WendlebryLookAndFeel::nearBlack).getGreen();
        const auto level = jmin (c.getRed(), c.getGreen(), c.getBlue()) * c.getAlpha() / 255;
        return jmax (0, level - ground) * 255 / (255 - ground);
    }

    bool inked (Colour c)  { return inkOf (c) > 128; }

    // The total ink in an area.
    int64 inkIn (const Image& image, Rectangle<int> area)
    {
        int64 sum = 0;
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += inkOf (image.getPixelAt (x, y));
        return sum;
    }

    // The text drawn white on the alert's ground, from the left edge, its
    // top at 4.
    Image drawn (const String& text, const Font& font)
    {
        Image image (Image::ARGB, jmax (8, roundToInt (font.getStringWidthFloat (text)) + 16),
                     roundToInt (font.getHeight()) + 8, true);
        Graphics g (image);
        g.fillAll (Colour (WendlebryLookAndFeel::nearBlack));
        g.setColour (Colours::white);
        g.setFont (font);
        g.drawSingleLineText (text, 4, 4 + roundToInt (font.getAscent()));
        return image;
    }

    // The runs of rows that hold ink within the columns: (first row, rows).
    std::vector<Range<int>> inkBands (const Image& image, Range<int> columns)
    {
        std::vector<Range<int>> bands;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            bool any = false;
            for (int x = columns.getStart(); x < columns.getEnd() && ! any; ++x)
                any = inked (image.getPixelAt (x, y));

            if (! any)
                continue;
            if (! bands.empty() && bands.back().getEnd() == y)
                bands.back().setEnd (y + 1);
            else
                bands.push_back ({ y, y + 1 });
        }
        return bands;
    }

    // The gaps between the bands at least `atLeast` rows high.
    int gapsOfAtLeast (const std::vector<Range<int>>& bands, int atLeast)
    {
        int n = 0;
        for (size_t i = 1; i < bands.size(); ++i)
            if (bands[i].getStart() - bands[i - 1].getEnd() >= atLeast)
                ++n;
        return n;
    }

    // A restore cut by a lost link after slots 1 and 2, slot 3 cut, the
    // rest never reached.
    OperationReports::RestoreSummary cutRestore (std::vector<int> notReached)
    {
        OperationReports::RestoreSummary summary;
        summary.end = OperationReports::RestoreSummary::End::linkLost;
        summary.written = { 1, 2 };
        summary.incomplete = 3;
        summary.notReached = std::move (notReached);
        return summary;
    }

    // The box the program shows for that restore, laid out and drawn.
    struct ShownBox
    {
        ShownBox (WendlebryLookAndFeel& lf, const OperationReports::RestoreSummary& summary)
            : text (OperationReports::restoreText (summary)),
              window (lf.createAlertWindow (OperationReports::restoreTitle(), text, "OK", {}, {},
                                            MessageBoxIconType::WarningIcon, 1, nullptr))
        {
            layoutAlertButtons (*window, true);
            // The title and the message are drawn from x 32 on; the OK
            // button's row is left out.
            image = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
            bands = inkBands (image.getClippedImage ({ 0, 0, image.getWidth(), image.getHeight() - 60 }),
                              { 32, image.getWidth() - 8 });
        }

        String text;
        std::unique_ptr<AlertWindow> window;
        Image image;
        std::vector<Range<int>> bands;
    };
}

class AlertBoxText : public ::testing::Test
{
protected:
    // Faces looked up under another default look-and-feel stay cached.
    AlertBoxText()  { Typeface::clearTypefaceCache(); }
    ~AlertBoxText() override  { Typeface::clearTypefaceCache(); }

    UiTestHelpers::ScopedAppLookAndFeel scoped;
    WendlebryLookAndFeel& lf = scoped.get();
};

// The application face has one style. Bold in it is that face thickened:
// every glyph of every script it covers is the same glyph (all its regular
// ink stays ink), with clearly more ink.
TEST_F (AlertBoxText, BoldInTheApplicationFontThickensEveryScript)
{
    ASSERT_FALSE (Font::findAllTypefaceStyles (appFontTypefaceName).contains ("Bold", true))
        << "the installed application face has a bold style of its own: this test has nothing to check";

    const auto regular = getAppFont().withHeight (20.0f);
    const auto bold = regular.boldened();
    ASSERT_TRUE (bold.isBold());
    EXPECT_EQ (bold.getTypefacePtr()->getName(), appFontTypefaceName);

    // Latin with the four languages' accents, Greek, Cyrillic, kana and CJK.
    const char* const samples[] = { "H", "\xc3\x89", "\xc3\x87", "\xc3\xa3", "\xc3\xb1", "\xce\xa9", "\xd0\x96",
                                    "\xe3\x81\x82", "\xe9\x9f\xb3", "4\xe2\x80\x93" "6" };

    for (const auto* utf8 : samples)
    {
        const auto text = String::fromUTF8 (utf8);

        // The face's own glyph, not a stand-in from another face.
        Array<int> glyphs;
        Array<float> offsets;
        regular.getGlyphPositions (text.substring (0, 1), glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        EXPECT_EQ (glyphs[0], (int) text[0]) << utf8;

        const auto thin = drawn (text, regular);
        const auto thick = drawn (text, bold);

        EXPECT_GT (inkIn (thick, thick.getBounds()), inkIn (thin, thin.getBounds()) * 5 / 4) << utf8;
        EXPECT_GT (bold.getStringWidthFloat (text), regular.getStringWidthFloat (text)) << utf8;

        // A single glyph starts where the regular one does: its strokes stay
        // where they were, only thicker.
        if (text.length() == 1)
        {
            int kept = 0, strong = 0;
            for (int y = 0; y < thin.getHeight(); ++y)
                for (int x = 0; x < thin.getWidth(); ++x)
                    if (inkOf (thin.getPixelAt (x, y)) > 200)
                    {
                        ++strong;
                        kept += inked (thick.getPixelAt (x, y)) ? 1 : 0;
                    }
            ASSERT_GT (strong, 10) << utf8;
            EXPECT_EQ (kept, strong) << utf8;
        }
    }

    // Other families and the regular style are left to the framework.
    EXPECT_EQ (emboldenedAppTypeface ("Jost"), nullptr);
    EXPECT_NE (regular.getTypefacePtr(), bold.getTypefacePtr());
    EXPECT_FALSE (regular.getTypefacePtr()->getStyle().containsIgnoreCase ("bold"));
}

// The restore summary with an en dash is drawn in the application font, the
// one without in Jost. Both have a bold title and the same paragraph breaks:
// one blank line under the title and between the summary's statements, and
// none inside a statement that wraps.
TEST_F (AlertBoxText, ARestoreSummaryWithAnEnDashHasABoldTitleAndTheParagraphsOfAPlainOne)
{
    const ShownBox plain (lf, cutRestore ({ 4, 5 }));
    EXPECT_TRUE (isPlainAsciiText (plain.text));
    EXPECT_FALSE (lf.useAppFont);

    const ShownBox dashed (lf, cutRestore ({ 4, 5, 6 }));
    ASSERT_TRUE (dashed.text.contains (String::fromUTF8 ("4\xe2\x80\x93" "6")));
    EXPECT_TRUE (lf.useAppFont);

    PixelProbe::keep (plain.image, "restore-summary-plain.png");
    PixelProbe::keep (dashed.image, "restore-summary-en-dash.png");

    // The title is the first band of ink; in the application font its
    // strokes carry clearly more ink than the same title drawn regular.
    ASSERT_FALSE (dashed.bands.empty());
    const auto titleRows = dashed.bands.front();
    const auto title = dashed.window->getName();
    EXPECT_EQ (title, "BACKUP NOT FULLY LOADED");
    const auto titleInk = inkIn (dashed.image, { 32, titleRows.getStart(), dashed.image.getWidth() - 40, titleRows.getLength() });
    const auto regularTitle = drawn (title, getAppFont().withHeight (20.0f));
    // The bold title face in its taller lines is drawn at a height the
    // framework no longer hints: the same face is the measure.
    const auto boldTitle = drawn (title, SpacedAppFonts::font (20.0f, true));
    EXPECT_GT (titleInk, inkIn (regularTitle, regularTitle.getBounds()) * 5 / 4);
    EXPECT_NEAR ((double) titleInk, (double) inkIn (boldTitle, boldTitle.getBounds()), 0.05 * (double) titleInk);

    // Statements and the title: five blank lines' worth of gaps, each at
    // least most of a line of the message font high; lines that wrap inside
    // a statement stay close.
    auto statements = StringArray::fromLines (dashed.text);
    statements.removeEmptyStrings();
    const auto paragraphs = statements.size();   // a gap under the title and between each two
    ASSERT_EQ (paragraphs, 5);
    EXPECT_EQ (gapsOfAtLeast (plain.bands, 14), paragraphs) << "Jost, message font 18";
    EXPECT_EQ (gapsOfAtLeast (dashed.bands, 12), paragraphs) << "application font, message font 16";
    EXPECT_GE (plain.bands.size(), (size_t) paragraphs + 1);
    EXPECT_GT (dashed.bands.size(), (size_t) paragraphs + 1) << "some statement wraps";
}

} // namespace alertBoxTextTests
