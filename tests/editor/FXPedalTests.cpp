/*
 * Tests the shared FXPedal frame through the delay and modulation pedals at 160 by 375. The tests
 * check the positions of the body, title, selector, switch, tap button and knobs, and how the
 * switch moves aside once the system list arrives. They also check two-line hyphenated type names,
 * the icon fading while the effect is off, and the PedalSwitch look and feel. A last test saves a
 * picture of each pedal on each family of amplifier. iconPixel paints only the pedal itself, not
 * its children, and samples its icon area to give the icon a single colour.
 */
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"

#include "base/SvgIcons.h"
#include "rigs/PedalHarness.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/PedalSwitch.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace fXPedalTests
{

using namespace PedalHarness;

namespace
{
    // The most opaque pixel of the pedal's own drawing (children left out)
    // inside its icon, away from the outlines and the type name.
    juce::Colour iconPixel (FXPedal& pedal)
    {
        // The image starts cleared and fully transparent, so any alpha found comes only from the
        // pedal's own painting. The inner block destroys the Graphics before any pixel is read.
        juce::Image image (juce::Image::ARGB, pedal.getWidth(), pedal.getHeight(), true);
        {
            juce::Graphics g (image);
            pedal.paint (g);
        }

        // Shrinking the body by 8 and growing the name's bounds by 4 keeps outline strokes and
        // type-name text out of the sample. Each pixel is tested at its centre, x + 0.5 and y +
        // 0.5.
        const auto body = pedal.getLayout().body.reduced (8.0f);
        const auto name = pedal.getTypeNameOutline().getBounds().expanded (4.0f);
        juce::Colour best;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const juce::Point<float> p ((float) x + 0.5f, (float) y + 0.5f);
                if (! body.contains (p) || name.contains (p) || ! pedal.getIconOutline().contains (p))
                    continue;
                const auto c = image.getPixelAt (x, y);
                // Strictly greater, so the first of several equally opaque pixels wins. If no
                // pixel qualifies, the result stays the default transparent colour.
                if (c.getAlpha() > best.getAlpha())
                    best = c;
            }
        return best;
    }
}

TEST (FXPedal, LaysOutTheEffectsRowPedal)
{
    Fixture<FXPedalDelay> t (18, 10);
    auto& p = t.pedal;

    EXPECT_EQ (p.getBodyOutline().getBounds(), juce::Rectangle<float> (4, 88, 152, 283));
    EXPECT_EQ (p.title.getBounds(), juce::Rectangle<int> (0, 0, 160, 34));
    EXPECT_EQ (p.title.getText(), "DELAY");
    EXPECT_EQ (p.typeSelector.getBounds(), juce::Rectangle<int> (10, 34, 140, 30));
    // The switch spans 21 to 59, so its centre is 40, and the tap button takes x 120.
    EXPECT_EQ (p.footSwitch.getBounds(), juce::Rectangle<int> (21, 310, 38, 38));   // centre (40, 329): tap shown
    EXPECT_EQ (p.tapButton.getBounds().getCentre(), juce::Point<int> (120, 329));
    EXPECT_EQ (p.getLayout().iconBox, juce::Rectangle<float> (0, 241.5f, 160, 145.5f));
    // The 0.01 shrink allows for float rounding on the icon outline's edges.
    EXPECT_TRUE (p.getLayout().iconBox.contains (p.getIconOutline().getBounds().reduced (0.01f)));

    EXPECT_EQ (p.feedbackKnob.getBounds(), juce::Rectangle<int> (8, 85, 80, 85));
    EXPECT_EQ (p.levelKnob.getBounds().getCentre(), juce::Point<int> (112, 127));
    EXPECT_EQ (p.timeKnob.getBounds().getCentre(), juce::Point<int> (80, 202));
    EXPECT_EQ (p.feedbackKnob.getName(), "F'BACK");
    EXPECT_EQ (p.getAccentColour(), juce::Colour (0xfff7a600));
}

// Until the first system-list message the tap button shows while the foot
// switch stays in the middle; the message moves the switch aside.
TEST (FXPedal, TheFootSwitchMovesAsideForTheTapOnlyOnceTheSettingIsRead)
{
    // Each row pairs a factory with an accessor that casts to the same concrete type that row's
    // factory builds, to reach its tap button.
    struct Row { const char* what; std::function<std::unique_ptr<FXPedal> (AmpConnection&)> make; std::function<juce::Component& (FXPedal&)> tap; };
    const Row rows[] = {
        { "delay", [] (AmpConnection& c) { return std::make_unique<FXPedalDelay> (c); },
                   [] (FXPedal& p) -> juce::Component& { return static_cast<FXPedalDelay&> (p).tapButton; } },
        { "modulation", [] (AmpConnection& c) { return std::make_unique<FXPedalModulation> (c); },
                        [] (FXPedal& p) -> juce::Component& { return static_cast<FXPedalModulation&> (p).tapButton; } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // A bare OfflineConnection, unlike the fixture, has not yet had any system-list message.
        OfflineConnection link (18, 10);
        auto pedal = row.make (link.connection);
        pedal->setSize (160, 375);

        EXPECT_TRUE (row.tap (*pedal).isVisible());
        EXPECT_EQ (pedal->footSwitch.getBounds().getCentre(), juce::Point<int> (80, 329));

        // A JUCE change message is delivered asynchronously, so the pump that follows is needed
        // before the switch moves.
        link.connection.getSystemParams().sendChangeMessage();
        pump();
        EXPECT_TRUE (row.tap (*pedal).isVisible());
        EXPECT_EQ (pedal->footSwitch.getBounds().getCentre(), juce::Point<int> (40, 329));
    }
}

TEST (FXPedal, HyphenatedTypeNamesTakeTwoLines)
{
    Fixture<FXPedalModulation> t (18, 10);

    // Type 3, TREMOLO, fits on one line. Type 1, CHORUS-FLANGER, splits at the hyphen.
    t.deviceReports ({ { 18, 3 } });
    const auto oneLine = t.pedal.getTypeNameOutline().getBounds();
    t.deviceReports ({ { 18, 1 } });
    ASSERT_EQ (t.pedal.typeSelector.getText(), "CHORUS-FLANGER");
    const auto twoLines = t.pedal.getTypeNameOutline().getBounds();

    EXPECT_GT (twoLines.getHeight(), 1.6f * oneLine.getHeight());
    // Two lines must stay within 75% of the 160-pixel width, which is 120 pixels.
    EXPECT_LE (twoLines.getWidth(), 0.75f * 160.0f);
    // Centred on the body, hanging from 35 pixels below its centre.
    const auto body = t.pedal.getLayout().body;
    for (const auto& r : { oneLine, twoLines })
    {
        EXPECT_NEAR (r.getCentreX(), body.getCentreX(), 0.5f);
        EXPECT_NEAR (r.getY(), body.getCentreY() + 35.0f, 0.5f);
    }
}

TEST (FXPedal, IconFadesWhileTheEffectIsOff)
{
    Fixture<FXPedalDelay> t (18, 10);
    const juce::Colour accent (0xfff7a600);

    t.deviceReports ({ { 16, 0 } });
    const auto off = iconPixel (t.pedal);
    t.deviceReports ({ { 16, 1 } });
    const auto on = iconPixel (t.pedal);

    // Off, the icon draws at about 77 of 255 alpha, roughly 30% opacity. On, it is fully opaque in
    // the accent colour.
    EXPECT_NEAR (off.getAlpha(), 77, 3);
    EXPECT_EQ (on.getAlpha(), 255);
    EXPECT_TRUE (PixelProbe::isNear (on, accent)) << on.toDisplayString (true);
    // With its alpha restored, the faded pixel is still the accent hue, within a tolerance of 20.
    EXPECT_TRUE (PixelProbe::isNear (off.withAlpha (1.0f), accent, 20)) << off.toDisplayString (true);
}

TEST (FXPedal, FootSwitchDrawing)
{
    PedalSwitch style;
    juce::TextButton button;
    button.setLookAndFeel (&style);
    button.setSize (38, 38);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::white);

    struct Case { bool on; juce::Colour centre; };
    // Off, the centre shows the disc colour. On, it shows buttonOnColourId, set to white above.
    const Case cases[] = { { false, juce::Colour (PedalSwitch::discColour) }, { true, juce::Colours::white } };
    for (const auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = PixelProbe::snapshot (button);
        EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (19, 19), c.centre)) << c.on;
        // Between the hexagon and the inner disc the grey disc shows.
        EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (19, 5), juce::Colour (PedalSwitch::discColour))) << c.on;
        // Outside the disc nothing is drawn.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << c.on;
    }
    // Detaching the style before the scope ends leaves the button holding no pointer to a
    // destroyed look and feel.
    button.setLookAndFeel (nullptr);

    // In a 36-pixel square at (1, 1) the centre is 19, and a top corner at radius 16 puts the top
    // edge at 3.
    const auto hexagon = PedalSwitch::hexagon ({ 1, 1, 36, 36 }, 38);
    EXPECT_NEAR (hexagon.getBounds().getY(), 19.0f - 16.0f, 0.01f);   // a corner at the top, radius 16
    EXPECT_FLOAT_EQ (PedalSwitch::innerInset (true), 8.0f);
    EXPECT_FLOAT_EQ (PedalSwitch::innerInset (false), 7.0f);
}

// Each pedal on each amplifier family, drawn as in the program on the main
// window's near-black, kept as pedal-<delay|modulation>-<product>.png in
// the shots folder for a person to look at. Every picture shows the
// accent-coloured icon, white outlines and the type name.
TEST (FXPedal, PicturesOfEachPedalOnEachFamily)
{
    // The application's look and feel makes the pictures match the running program.
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    struct Case { int product, range; int delayType, modulationType; };
    // The type values differ between families so the pictures show several types. On product 48,
    // modulation type 2 is OCTAVER.
    const Case cases[] = { { 1, 15, 0, 1 }, { 16, 10, 1, 2 }, { 17, 10, 2, 1 }, { 18, 10, 3, 3 }, { 32, 10, 2, 1 }, { 48, 80, 0, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.product);
        Fixture<FXPedalDelay> delay (c.product, c.range);
        Fixture<FXPedalModulation> modulation (c.product, c.range);
        // Each pedal's switch and values are set so that the effect draws in its on state.
        delay.deviceReports ({ { 16, 1 }, { 23, c.delayType }, { 24, 20 }, { 26, 90 }, { 27, 0xf4 }, { 28, 1 } });
        modulation.deviceReports ({ { 15, 1 }, { 18, c.modulationType }, { 19, 12 }, { 20, 0 }, { 21, 70 }, { 22, 40 } });

        for (auto [pedal, name] : { std::pair<FXPedal*, const char*> { &delay.pedal, "delay" },
                                    std::pair<FXPedal*, const char*> { &modulation.pedal, "modulation" } })
        {
            juce::Image shot (juce::Image::ARGB, pedal->getWidth(), pedal->getHeight(), true);
            {
                juce::Graphics g (shot);
                // The near-black fill goes down first, so transparent areas look as they do on the
                // main window.
                g.fillAll (juce::Colour (0xff231f20));
                g.drawImageAt (PixelProbe::snapshot (*pedal), 0, 0);
            }
            EXPECT_TRUE (PixelProbe::anyInArea (shot, pedal->getLayout().iconBox.toNearestInt(),
                                                [pedal] (juce::Colour px) { return PixelProbe::isNear (px, pedal->getAccentColour(), 30); }))
                << name;
            EXPECT_TRUE (PixelProbe::isWhitish (shot.getPixelAt (pedal->getWidth() / 2, 89))) << name;   // body's top edge
            EXPECT_FALSE (pedal->getTypeNameOutline().isEmpty()) << name;
            // Written as pedal-<name>-<product>.png.
            PixelProbe::keep (shot, juce::String ("pedal-") + name + "-" + juce::String (c.product) + ".png");
        }
    }
}
} // namespace fXPedalTests
