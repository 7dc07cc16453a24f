#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/ui/model/SidePanelLayout.h"
#include "base/AppFonts.h"
#include "base/SpacedAppFonts.h"
#include "device/state/ProductRules.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/UiTestHelpers.h"

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace wendlebryLookAndFeelTests
{

using namespace juce;
using UiTestHelpers::near;

namespace
{
    const Colour nearBlack { WendlebryLookAndFeel::nearBlack };
    const Colour red { WendlebryLookAndFeel::red };
    const Colour white { WendlebryLookAndFeel::white };
    const Colour green { WendlebryLookAndFeel::green };

    Image snapshot (Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    // The variant the application hands over for a connected product
    // (0: none), identified or not, while starting or after.
    WidgetVariant variantFor (int productId, bool identified = true, bool startingUp = false)
    {
        return WidgetVariant::forConnection (ProductRules::traits (productId), identified, startingUp);
    }

    std::unique_ptr<AlertWindow> makeAlert (WendlebryLookAndFeel& lf, MessageBoxIconType type,
                                            const String& title = "Hello", const String& message = "Message")
    {
        std::unique_ptr<AlertWindow> alert (lf.createAlertWindow (title, message, "Ok", "Cancel", {}, type, 2, nullptr));
        alert->setLookAndFeel (&lf);
        alert->setSize (400, 200);
        return alert;
    }
}

class WendlebryLookAndFeelTest : public ::testing::Test
{
protected:
    UiTestHelpers::ScopedAppLookAndFeel scoped;
    WendlebryLookAndFeel& lf = scoped.get();
};

TEST_F (WendlebryLookAndFeelTest, ColourTableSetsTheAppColours)
{
    const std::pair<int, Colour> cases[] = {
        { ResizableWindow::backgroundColourId, nearBlack },
        { ToggleButton::tickColourId, red },
        { AlertWindow::backgroundColourId, nearBlack },
        { ComboBox::backgroundColourId, Colour (0x00000000) },
        { ComboBox::outlineColourId, white },
        { PopupMenu::highlightedBackgroundColourId, red },
        { BubbleComponent::outlineColourId, Colour (WendlebryLookAndFeel::darkGrey) },
        { TextButton::buttonColourId, Colour (0x00000000) },
        { TextButton::buttonOnColourId, red },
        { ProgressBar::foregroundColourId, red },
        { TextEditor::focusedOutlineColourId, red },
        { DirectoryContentsDisplayComponent::highlightColourId, red },
    };

    for (const auto& [id, colour] : cases)
        EXPECT_EQ (lf.findColour (id), colour) << std::hex << id;
}

TEST_F (WendlebryLookAndFeelTest, RotaryKnobIsAWhiteCircleWithAPointer)
{
    Slider knob (Slider::RotaryHorizontalVerticalDrag, Slider::NoTextBox);
    knob.setRotaryParameters (0.0f, MathConstants<float>::pi, true);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.0);
    knob.setSize (100, 100);

    // No name: a 15-pixel strip on top, the knob below: centre (50, 57.5),
    // radius 0.8 * 85 / 2 - 1 = 33; the pointer points up at the start angle.
    const auto image = snapshot (knob);
    EXPECT_TRUE (near (image.getPixelAt (83, 57), white));
    EXPECT_TRUE (near (image.getPixelAt (17, 57), white));
    EXPECT_TRUE (near (image.getPixelAt (50, 40), white));
    EXPECT_EQ (image.getPixelAt (65, 57).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 5).getAlpha(), 0);

    // With a name the knob moves up and the name sits in the bottom 15 pixels.
    knob.setName ("Gain");
    knob.setSize (100, 20);
    EXPECT_NO_THROW (snapshot (knob));   // knob area of height 0, radius 0
}

TEST_F (WendlebryLookAndFeelTest, TextButtonIsOutlinedWhenOffAndRedWhenOn)
{
    TextButton button;
    button.setSize (100, 30);

    auto image = snapshot (button);
    EXPECT_TRUE (near (image.getPixelAt (1, 15), white));   // 2-pixel outline
    EXPECT_EQ (image.getPixelAt (50, 15).getAlpha(), 0);    // transparent inside

    button.setToggleState (true, dontSendNotification);
    image = snapshot (button);
    EXPECT_TRUE (near (image.getPixelAt (50, 15), red));

    // Disabled: the fill's alpha is halved.
    button.setEnabled (false);
    image = snapshot (button);
    EXPECT_NEAR (image.getPixelAt (50, 15).getAlpha(), 128, 2);
}

TEST_F (WendlebryLookAndFeelTest, CabinetSimulatorTurnsButtonsPlainForGood)
{
    TextButton button;
    button.setSize (100, 30);

    lf.setVariant (variantFor (17));
    snapshot (button);
    EXPECT_EQ (lf.findColour (TextButton::buttonOnColourId), red);

    // Not while starting, nor before the model is identified.
    lf.setVariant (variantFor (128, true, true));
    lf.setVariant (variantFor (144, false));
    EXPECT_EQ (lf.findColour (TextButton::buttonOnColourId), red);

    // Set with the variant, not by drawing.
    lf.setVariant (variantFor (128));
    EXPECT_EQ (lf.findColour (TextButton::buttonOnColourId), Colour (0x00000000));

    // Also after the device has gone.
    lf.setVariant (variantFor (0, false));
    snapshot (button);
    EXPECT_EQ (lf.findColour (TextButton::buttonOnColourId), Colour (0x00000000));
    EXPECT_EQ (lf.findColour (TextButton::textColourOffId), white);
}

TEST_F (WendlebryLookAndFeelTest, OutlinesFollowTheConnectedProduct)
{
    // A 100 x 30 button and combo box: their outlines are centred on x = 1.
    // A 2-pixel line covers pixel column 0 fully, a 1-pixel one about half,
    // and the buttons' 0.5-pixel line only touches it.
    TextButton button;
    button.setSize (100, 30);
    ComboBox combo;
    combo.setSize (100, 30);

    struct Case { int productId; bool identified; bool startingUp; bool thinButton; bool thinCombo; };
    const Case cases[] = {
        { 0,   false, false, false, false },
        { 17,  true,  false, false, false },
        { 90,  true,  false, false, true },    // cabinet family without its own editor
        { 128, true,  false, true,  true },
        { 144, true,  false, true,  true },
        { 144, false, false, false, true },    // the family is known before the model
        { 128, true,  true,  false, true },    // still starting
    };

    for (const auto& c : cases)
    {
        lf.setVariant (variantFor (c.productId, c.identified, c.startingUp));
        const auto buttonEdge = snapshot (button).getPixelAt (0, 15).getAlpha();
        const auto comboEdge = snapshot (combo).getPixelAt (0, 15).getAlpha();

        if (c.thinButton)
            EXPECT_LT (buttonEdge, 100) << c.productId;
        else
            EXPECT_GT (buttonEdge, 235) << c.productId;

        if (c.thinCombo)
            EXPECT_TRUE (comboEdge > 80 && comboEdge < 180) << c.productId << " " << (int) comboEdge;
        else
            EXPECT_GT (comboEdge, 235) << c.productId;
    }
}

TEST_F (WendlebryLookAndFeelTest, ConnectedButtonKeepsAFullOutlineWithoutDevice)
{
    TextButton button;
    button.setSize (100, 30);
    button.setConnectedEdges (Button::ConnectedOnLeft);
    button.setToggleState (true, dontSendNotification);

    // The fill is square at the left, the outline still rounded.
    auto image = snapshot (button);
    EXPECT_TRUE (near (image.getPixelAt (1, 1), red));


    lf.setVariant (variantFor (0, false, true));
    image = snapshot (button);
    EXPECT_TRUE (near (image.getPixelAt (50, 1), red));      // no white outline yet

    button.setConnectedEdges (0);
    EXPECT_EQ (snapshot (button).getPixelAt (1, 1).getAlpha(), 0);
}

TEST (ButtonShape, CornersAreSquareOnlyWhereTheButtonJoinsANeighbour)
{
    // Which corners reach into the very corner of the bounds:
    // top-left, top-right, bottom-left, bottom-right.
    const std::pair<int, std::array<bool, 4>> cases[] = {
        { 0, { false, false, false, false } },
        { Button::ConnectedOnLeft, { true, false, true, false } },
        { Button::ConnectedOnRight, { false, true, false, true } },
        { Button::ConnectedOnTop, { true, true, false, false } },
        { Button::ConnectedOnBottom, { false, false, true, true } },
        { Button::ConnectedOnLeft | Button::ConnectedOnBottom, { true, false, true, true } },
    };

    TextButton button;
    const Rectangle<float> bounds (1.0f, 1.0f, 40.0f, 20.0f);

    for (const auto& [edges, square] : cases)
    {
        button.setConnectedEdges (edges);
        const auto shape = createButtonShape (button, bounds, 6.0f);
        EXPECT_EQ (shape.getBounds(), bounds) << edges;
        EXPECT_EQ (shape.contains (1.5f, 1.5f), square[0]) << edges;
        EXPECT_EQ (shape.contains (40.5f, 1.5f), square[1]) << edges;
        EXPECT_EQ (shape.contains (1.5f, 20.5f), square[2]) << edges;
        EXPECT_EQ (shape.contains (40.5f, 20.5f), square[3]) << edges;
    }
}

TEST_F (WendlebryLookAndFeelTest, ProgressBarFillsItsShareInRed)
{
    double progress = 0.5;
    ProgressBar bar (progress);
    bar.setPercentageDisplay (false);
    bar.setSize (200, 20);

    const auto image = snapshot (bar);
    EXPECT_TRUE (near (image.getPixelAt (100, 1), white));   // outline
    EXPECT_TRUE (near (image.getPixelAt (40, 10), red));     // filled half
    EXPECT_EQ (image.getPixelAt (150, 10).getAlpha(), 0);    // empty half

    double none = 0.0;
    ProgressBar empty (none);
    empty.setPercentageDisplay (false);
    empty.setSize (200, 20);
    EXPECT_EQ (snapshot (empty).getPixelAt (10, 10).getAlpha(), 0);
}

TEST_F (WendlebryLookAndFeelTest, UnknownProgressDrawsStripesInsideTheBarOnly)
{
    double unknown = -1.0;
    ProgressBar bar (unknown);
    bar.setPercentageDisplay (false);
    bar.setSize (200, 20);

    // Drawn directly: the bar itself shows a value below 0 only once its
    // timer has run.
    Image image (Image::ARGB, 200, 20, true);
    {
        Graphics g (image);
        lf.drawProgressBar (g, bar, 200, 20, unknown, {});
    }

    // Stripes of the accent colour, not quite opaque, along the middle row...
    int striped = 0, clear = 0;
    for (int x = 12; x < 188; ++x)
    {
        const auto c = image.getPixelAt (x, 10);
        if (c.getAlpha() == 0)
            ++clear;
        else if (c.getAlpha() < 0xff && c.getRed() > 0xa0 && c.getGreen() < 0x40)
            ++striped;
    }
    EXPECT_GT (striped, 40);
    EXPECT_GT (clear, 20);

    // ...and nothing outside the rounded ends of the bar.
    for (const auto& corner : { Point<int> (0, 0), Point<int> (1, 18), Point<int> (199, 0), Point<int> (198, 19) })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
}

TEST_F (WendlebryLookAndFeelTest, AlertBorderTellsTheKindOfMessage)
{
    const std::pair<MessageBoxIconType, Colour> cases[] = {
        { MessageBoxIconType::QuestionIcon, green },
        { MessageBoxIconType::WarningIcon, red },
        { MessageBoxIconType::InfoIcon, white },
        { MessageBoxIconType::NoIcon, white },
    };

    for (const auto& [type, border] : cases)
    {
        auto alert = makeAlert (lf, type);
        const auto image = snapshot (*alert);

        EXPECT_TRUE (near (image.getPixelAt (1, 100), border)) << (int) type;
        EXPECT_TRUE (near (image.getPixelAt (10, 100), nearBlack)) << (int) type;
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner of a non-opaque window";
    }
}

TEST_F (WendlebryLookAndFeelTest, AlertTitleIsUpperCasedAndFontsFollowItsText)
{
    auto plain = makeAlert (lf, MessageBoxIconType::InfoIcon, "Hello", "All plain");
    EXPECT_EQ (plain->getName(), "HELLO");
    EXPECT_FALSE (lf.useAppFont);
    EXPECT_EQ (lf.getAlertWindowTitleFont(), jostBoldFont().withHeight (18.0f));
    EXPECT_EQ (lf.getAlertWindowMessageFont(), jostBookFont().withHeight (18.0f));
    EXPECT_EQ (lf.getAlertWindowFont(), jostBookFont());

    auto other = makeAlert (lf, MessageBoxIconType::InfoIcon, "Hello", String::fromUTF8 ("Caf\xc3\xa9"));
    EXPECT_TRUE (lf.useAppFont);
    EXPECT_EQ (lf.getAlertWindowTitleFont().getTypefaceName(), appFontTypefaceName);
    // Title and message: the application font's letters at 20 and 16, in
    // lines with room between them; a text is as wide as in the application
    // font at that height.
    EXPECT_FLOAT_EQ (lf.getAlertWindowTitleFont().getHeight(), 20.0f * (1.0f + SpacedAppFonts::spaceBetween (true)));
    EXPECT_TRUE (lf.getAlertWindowTitleFont().isBold());
    EXPECT_FLOAT_EQ (lf.getAlertWindowMessageFont().getHeight(), 16.0f * (1.0f + SpacedAppFonts::spaceBetween (false)));
    const auto sample = String::fromUTF8 ("ConfiguraÃ§Ãµ" "es do modo");
    EXPECT_NEAR (lf.getAlertWindowMessageFont().getStringWidthFloat (sample),
                 getAppFont().withHeight (16.0f).getStringWidthFloat (sample), 0.01f);
    EXPECT_FLOAT_EQ (lf.getAlertWindowFont().getHeight(), 14.0f);

    // The window created last decides; painting another one changes nothing.
    snapshot (*plain);
    EXPECT_TRUE (lf.useAppFont);
}

// A software renderer that notes the height of every glyph it is asked to
// draw, seen or not.
class GlyphHeights : public LowLevelGraphicsSoftwareRenderer
{
public:
    using LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int glyphNumber, const AffineTransform& placed) override
    {
        heights.push_back (stack->font.getHeight());
        LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, placed);
    }

    std::vector<float> heights;
};

// Every alert window holds a transparent label over its whole text area for
// screen readers. It draws nothing: drawn, its text (title and message) came
// out in the label font's share of its height, glyphs near 200 pixels high in
// the settings window, painted invisibly on every repaint. Such glyphs also
// led the framework's clipping of a repaint region into an overlapping copy.
// The window is painted as the display repaints it: through a region with
// holes, so each glyph is clipped line by line.
TEST_F (WendlebryLookAndFeelTest, AnAlertWindowDrawsNothingOfItsScreenReaderLabel)
{
    const char* const titles[] = { "Settings and Feedback", "Definiciones y comentarios",
                                   "Param\xc3\xa8tres et commentaires",
                                   "Defini\xc3\xa7\xc3\xb5" "es e coment\xc3\xa1rios" };

    for (const auto* utf8 : titles)
    {
        const auto title = String::fromUTF8 (utf8);
        std::unique_ptr<AlertWindow> alert (lf.createAlertWindow (title, {}, "OK", {}, {},
                                                                  MessageBoxIconType::InfoIcon, 1, nullptr));
        Component page;
        page.setSize (SidePanelLayout::settingsPageWidth, SidePanelLayout::settingsPageHeight);
        alert->addCustomComponent (&page);

        const Label* screenReaderLabel = nullptr;
        for (auto* child : alert->getChildren())
            if (auto* label = dynamic_cast<Label*> (child))
                screenReaderLabel = label;
        ASSERT_NE (screenReaderLabel, nullptr) << utf8;
        ASSERT_GT (screenReaderLabel->getHeight(), 300) << utf8;
        EXPECT_TRUE (screenReaderLabel->getText().startsWith (alert->getName())) << utf8;

        Image image (Image::ARGB, alert->getWidth(), alert->getHeight(), true);
        RectangleList<int> region (image.getBounds());
        for (int x = 3; x < image.getWidth(); x += 5)
            region.subtract (Rectangle<int> (x, 1, 1, image.getHeight() - 2));

        GlyphHeights renderer (image, {}, region);
        Graphics g (renderer);
        alert->paintEntireComponent (g, true);

        // The title is the largest text shown (20 high, in lines a little
        // taller where it is drawn in the application font); the buttons'
        // and page's are smaller.
        ASSERT_FALSE (renderer.heights.empty()) << utf8;
        EXPECT_LE (*std::max_element (renderer.heights.begin(), renderer.heights.end()),
                   alertTitleFontFor (title).getHeight()) << utf8;
        alert->removeCustomComponent (0);
    }
}

TEST_F (WendlebryLookAndFeelTest, AlertButtonsAreLaidOutInOneRow)
{
    AlertWindow alert ("t", "m", MessageBoxIconType::NoIcon);
    alert.addButton ("Ok", 1, KeyPress (KeyPress::returnKey));
    alert.addButton ("Cancel", 0);
    alert.addButton ("Retry", 2);

    TextButton custom ("Custom");
    alert.addCustomComponent (&custom);
    custom.setBounds (5, 5, 50, 20);
    alert.setSize (500, 200);

    const std::pair<const char*, int> widths[] = { { "Ok", 80 }, { "Cancel", 100 }, { "Retry", 60 } };
    for (auto* child : alert.getChildren())
        if (auto* b = dynamic_cast<TextButton*> (child))
            for (const auto& [name, w] : widths)
                if (b->getName() == name)
                    b->setSize (w, 30);

    layoutAlertButtons (alert, true);

    const std::tuple<const char*, const char*, int> expected[] = {
        { "Ok", "OK", 180 }, { "Cancel", "CANCEL", 280 }, { "Retry", "RETRY", 400 }
    };

    for (auto* child : alert.getChildren())
    {
        auto* b = dynamic_cast<TextButton*> (child);
        if (b == nullptr || b == &custom)
            continue;

        for (const auto& [name, caption, x] : expected)
        {
            if (b->getName() != name)
                continue;

            EXPECT_EQ (b->getButtonText(), caption);
            EXPECT_EQ (b->getX(), x) << name;
            EXPECT_EQ (b->getY(), 150) << name;
            EXPECT_FALSE (b->isRegisteredForShortcut (KeyPress (KeyPress::returnKey)));
        }
    }

    EXPECT_EQ (custom.getBounds(), Rectangle<int> (5, 5, 50, 20));
    EXPECT_EQ (custom.getButtonText(), "Custom");
    alert.removeCustomComponent (0);
}

TEST_F (WendlebryLookAndFeelTest, LabelFontFollowsItsText)
{
    Label label;
    label.setSize (100, 40);

    label.setText ("Plain", dontSendNotification);
    EXPECT_EQ (lf.getLabelFont (label), jostBookFont().withHeight (20.0f));

    label.setFont (jostMediumFont());
    EXPECT_EQ (lf.getLabelFont (label), jostMediumFont().withHeight (20.0f));

    label.setText (String::fromUTF8 ("\xe4\xb8\xad"), dontSendNotification);
    const auto font = lf.getLabelFont (label);
    EXPECT_EQ (font.getTypefaceName(), appFontTypefaceName);
    EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.1f);

    label.setText ({}, dontSendNotification);   // empty counts as plain
    EXPECT_EQ (lf.getLabelFont (label), jostMediumFont().withHeight (20.0f));
}

TEST_F (WendlebryLookAndFeelTest, TooltipWidthFollowsTheTextLength)
{
    EXPECT_EQ (lf.getTooltipBounds ("abcd", { 10, 20 }, {}), Rectangle<int> (10, 20, 30, 25));
    EXPECT_EQ (lf.getTooltipBounds ("abc", { 0, 0 }, {}).getWidth(), 22);
}

TEST_F (WendlebryLookAndFeelTest, ArrowPathsPointTheWayAsked)
{
    const auto up = createArrowPath (0, 0.0f, 0.0f, 20.0f, 20.0f, Justification::centred);
    EXPECT_EQ (up.getBounds(), Rectangle<float> (6.0f, 7.5f, 8.0f, 5.0f));
    EXPECT_TRUE (up.contains (10.0f, 8.5f));     // apex at the top
    EXPECT_FALSE (up.contains (7.0f, 8.0f));

    const auto down = createArrowPath (2, 0.0f, 0.0f, 20.0f, 20.0f, Justification::centred);
    EXPECT_TRUE (down.getBounds().expanded (0.01f).contains (up.getBounds()));
    EXPECT_TRUE (down.contains (10.0f, 11.5f));  // apex at the bottom
    EXPECT_FALSE (down.contains (7.0f, 12.0f));

    EXPECT_EQ (createArrowPath (0, 0.0f, 0.0f, 20.0f, 20.0f, Justification::left).getBounds().getX(), 0.0f);
    EXPECT_EQ (createArrowPath (0, 0.0f, 0.0f, 20.0f, 20.0f, Justification::right).getBounds().getRight(), 20.0f);
    EXPECT_EQ (createArrowPath (0, 0.0f, 0.0f, 4.0f, 3.0f, Justification::centred).getBounds(),
               Rectangle<float> (0.0f, 0.0f, 4.0f, 3.0f));
}

TEST_F (WendlebryLookAndFeelTest, FileRowShowsTheNameWithoutExtension)
{
    // Drawn alone, the row shows what drawing the expected name alone shows.
    struct List : public Component, public DirectoryContentsDisplayComponent
    {
        List() : DirectoryContentsDisplayComponent (contents) {}
        int getNumSelectedFiles() const override { return 0; }
        File getSelectedFile (int) const override { return {}; }
        void deselectAllFiles() override {}
        void scrollToTop() override {}
        void setSelectedFile (const File&) override {}
        TimeSliceThread thread { "list" };
        DirectoryContentsList contents { nullptr, thread };
    } list;
    list.setColour (DirectoryContentsDisplayComponent::textColourId, white);

    auto drawRow = [&] (const File& file, bool isDirectory)
    {
        Image image (Image::ARGB, 450, 24, true);
        Graphics g (image);
        lf.drawFileBrowserRow (g, 450, 24, file, file.getFileName(), nullptr, "1 KB", "today",
                               isDirectory, false, 0, list);
        return image;
    };

    auto drawText = [] (const String& text, const Font& font)
    {
        Image image (Image::ARGB, 450, 24, true);
        Graphics g (image);
        g.setColour (white);
        g.setFont (font);
        g.drawFittedText (text, 2, 0, 448, 24, Justification::centredLeft, 1);
        return image;
    };

    auto same = [] (const Image& a, const Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    const auto patches = File::getSpecialLocation (File::tempDirectory).getChildFile ("Patches");
    EXPECT_TRUE (same (drawRow (patches.getChildFile ("Clean.Tone.tarnw"), false),
                       drawText ("Clean.Tone", jostBookFont().withHeight (0.7f * 24))));
    EXPECT_TRUE (same (drawRow (patches.getChildFile ("My.Folder"), true),
                       drawText ("My", jostMediumFont().withHeight (0.8f * 24))));
    EXPECT_FALSE (same (drawRow (patches.getChildFile ("Clean.Tone.tarnw"), false),
                        drawText ("Clean", jostBookFont().withHeight (0.7f * 24))));
}

TEST_F (WendlebryLookAndFeelTest, AClosedAlertWindowHasTheWindowsBelowRepaintWhereItStood)
{
    // A desktop window below that notes what it paints.
    struct Below : Component
    {
        Below() { setOpaque (true); setBounds (100, 100, 400, 300); addToDesktop (0); setVisible (true); }
        void paint (Graphics& g) override { g.fillAll (Colours::black); painted = painted.getUnion (g.getClipBounds()); }
        Rectangle<int> painted;
    } below;

    // Wait for the first paint, then until the display is quiet, so that a
    // late expose of a loaded machine is not counted below.
    UiTestHelpers::waitFor ("the window's first paint", [&below] { return ! below.painted.isEmpty(); });
    UiTestHelpers::waitFor ("a quiet display", [&below]
    {
        below.painted = {};
        UiTestHelpers::catchUpWithDisplay (below);
        return below.painted.isEmpty();
    });

    // Taken off the desktop, so that no expose of the X server, only the
    // window's own repainter, can make the window below repaint.
    std::unique_ptr<AlertWindow> alert (lf.createAlertWindow ("Done", "Message", "Ok", {}, {},
                                                              MessageBoxIconType::InfoIcon, 1, nullptr));
    alert->removeFromDesktop();
    alert->setBounds (150, 120, 100, 50);
    alert->setVisible (true);
    UiTestHelpers::deliverPending();
    below.painted = {};

    alert = nullptr;
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&below] { return ! below.painted.isEmpty(); }));
    EXPECT_TRUE (below.painted.contains (Rectangle<int> (50, 20, 100, 50))) << below.painted.toString();
}
} // namespace wendlebryLookAndFeelTests
