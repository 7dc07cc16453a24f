/*
 * Lays out a panel of knobs, buttons, toggle switches, a progress bar, a combo box and a title,
 * and creates an alert window through the application's look-and-feel. Both are snapshotted and
 * drawn side by side into one RGB picture. Two probed pixels must be near the look-and-feel's red
 * and green. The picture is written as PNG only when the environment variable names a file.
 */
#include <gtest/gtest.h>

#include "base/AppFonts.h"
#include "base/SvgIcons.h"
#include "widgets/AnimatedToggleButton.h"
#include "widgets/ButtonWithIcon.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace lookAndFeelScreenshotTests
{

using namespace juce;

// Paints an alert window and a set of controls in the application's
// look-and-feel into one picture. With PELLMARCH_SCREENSHOT set to a file
// name, the picture is written there as PNG for a person to look at.
TEST (LookAndFeelScreenshot, AlertAndControlsPaint)
{
    // Keeps the application's look-and-feel in place for the whole test; lf creates the alert
    // window below.
    UiTestHelpers::ScopedAppLookAndFeel scoped;
    auto& lf = scoped.get();

    // The members are constructed before the constructor body runs, so the body can add them and
    // set them up.
    struct Panel : public Component
    {
        Panel()
        {
            for (auto* c : std::initializer_list<Component*> { &gain, &treble, &off, &on, &save, &plain,
                                                               &switchOff, &switchOn, &bar, &combo, &title })
                addAndMakeVisible (c);

            gain.setName ("Gain");
            treble.setName ("Treble");
            for (auto* knob : { &gain, &treble })
            {
                knob->setSliderStyle (Slider::RotaryHorizontalVerticalDrag);
                knob->setTextBoxStyle (Slider::NoTextBox, true, 0, 0);
                knob->setRange (0.0, 10.0);
            }
            gain.setValue (7.0);
            treble.setValue (3.0);

            on.setToggleState (true, dontSendNotification);
            switchOff.setButtonText ("Show Randomise Buttons");
            switchOn.setButtonText ("Show FX Tap Buttons");
            switchOn.setToggleStateAnimated (true);
            combo.addItemList ({ "Clean Warm", "Crunch" }, 1);
            combo.setTextWhenNothingSelected ("Voice");
            title.setText ("Amp Settings", dontSendNotification);
            title.setFont (jostMediumFont());
        }

        // Fills the background with the colour the look-and-feel gives for windows, so the
        // snapshot has no transparent areas.
        void paint (Graphics& g) override { g.fillAll (findColour (ResizableWindow::backgroundColourId)); }

        // Everything fits in 560 x 360. The right column ends at 270 + 260 = 530.
        void resized() override
        {
            title.setBounds (20, 10, 300, 30);
            gain.setBounds (20, 50, 110, 120);
            treble.setBounds (140, 50, 110, 120);
            off.setBounds (20, 190, 110, 36);
            on.setBounds (140, 190, 110, 36);
            save.setBounds (20, 240, 230, 44);
            plain.setBounds (20, 300, 230, 36);
            switchOff.setBounds (270, 60, 260, 30);
            switchOn.setBounds (270, 100, 260, 30);
            combo.setBounds (270, 150, 200, 32);
            bar.setBounds (270, 200, 260, 24);
        }

        // Declared before bar, which is built from it, so it is constructed first.
        double progress = 0.62;
        Slider gain, treble;
        TextButton off { "Cancel" }, on { "Upgrade" };
        ButtonWithIcon save { getIcons().saveIcon, "Save Current Patch" };
        TextButton plain { "Load Patch" };
        AnimatedToggleButton switchOff, switchOn;
        ProgressBar bar { progress };
        ComboBox combo;
        Label title;
    } panel;

    panel.setSize (560, 360);
    // The switch was set with animation in the constructor. The message loop is pumped until its
    // slide position reads 0, and the result of pumpUntil is not checked.
    UiTestHelpers::pumpUntil ([&] { return panel.switchOn.getSlidePosition() == 0.0f; });

    // The unique_ptr owns the raw pointer that createAlertWindow returns. The third button text is
    // empty, and the window gets two buttons and no associated component.
    std::unique_ptr<AlertWindow> alert (lf.createAlertWindow ("New Firmware Available!",
                                                              "Current FW Version: 1.2.0\nLatest FW Version: 1.3.1",
                                                              "Upgrade", "Cancel", {},
                                                              MessageBoxIconType::QuestionIcon, 2, nullptr));
    alert->setSize (440, 190);
    layoutAlertButtons (*alert, true);

    const auto controls = panel.createComponentSnapshot (panel.getLocalBounds());
    const auto box = alert->createComponentSnapshot (alert->getLocalBounds());

    // 560 columns hold the panel; the alert is drawn at x 570 and is 440 wide, so it ends at 1010,
    // inside the 1020 columns. At y 80 it is 190 tall and ends at 270, inside 360 rows.
    Image picture (Image::RGB, 560 + 460, 360, true);
    {
        Graphics g (picture);
        g.fillAll (Colour (0xff3a3637));
        g.drawImageAt (controls, 0, 0);
        g.drawImageAt (box, 570, 80);
    }

    // A few pixels in the expected colours: the red "on" button and the
    // green border of a question.
    EXPECT_TRUE (UiTestHelpers::near (picture.getPixelAt (145, 208), Colour (WendlebryLookAndFeel::red)));
    // The alert is drawn at (570, 80), so (571, 175) is its second column at mid height (95 of
    // 190), on its left border. (145, 208) lies inside the "on" button's bounds, 140 to 250 and
    // 190 to 226.
    EXPECT_TRUE (UiTestHelpers::near (picture.getPixelAt (571, 80 + 95), Colour (WendlebryLookAndFeel::green)));

    const auto target = SystemStats::getEnvironmentVariable ("PELLMARCH_SCREENSHOT", {});

    // With the variable unset or empty, nothing is written.
    if (target.isNotEmpty())
    {
        EXPECT_TRUE (PixelProbe::writePng (picture, File (target)));
    }
}
} // namespace lookAndFeelScreenshotTests
