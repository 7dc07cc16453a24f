#include "app/ui/MainComponent.h"
#include "base/UiStrings.h"
#include "patches/model/PatchFileOperations.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/FakeViewSources.h"
#include "rigs/PixelProbe.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// The main component with a simulated product 1 connected and the side panel
// open, drawn into a picture. It is written as PNG for a person to look at:
// into PELLMARCH_SHOTS_DIR when that is set, else into "shots" beside the
// test binary.
TEST (TopBarScreenshot, TopBarAndOpenSidePanelWithAnAmplifier)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    SimulatedRig rig;
    rig.plug (1, 60);
    FakeViewSources fake;
    MainComponent main (fake.makeFor (rig.connection));
    main.setSize (1250, 700);

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getCurrentSlot() != 0
                                                       && main.sidePanelContent.versionValue.getText().isNotEmpty(); }));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return main.topBar.patchLabel.getText() == rig.connection.getCurrentPatchName(); }));

    main.sidePanel.showOrHide (true);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return main.sidePanel.getX() == 1250 - 310; }));
    FakeViewSources::pump();

    const auto picture = main.createComponentSnapshot (main.getLocalBounds(), true, 1.0f);

    // The bar's red bottom line, the white patch label, the panel's red left edge.
    EXPECT_TRUE (PixelProbe::isReddish (picture.getPixelAt (100, 49)));
    EXPECT_TRUE (PixelProbe::isWhitish (picture.getPixelAt (main.topBar.patchLabel.getX() + 3, 25)));
    EXPECT_TRUE (PixelProbe::isReddish (picture.getPixelAt (940, 300)));

    EXPECT_TRUE (PixelProbe::keep (picture, "g3-top-bar-side-panel.png"));

    main.sidePanel.showOrHide (false);
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
}

// A patch name holding a line break, drawn on one line by the top bar, and
// the "already exists" box with the name between its quotation marks:
// written as PNG for a person to look at (same place as above).
TEST (TopBarScreenshot, ATwoLineNameAndTheAlreadyExistsBox)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    SimulatedRig rig;
    auto device = rig.plug (1, 60);
    FakeViewSources fake;
    MainComponent main (fake.makeFor (rig.connection));
    main.setSize (1250, 700);

    rig.start();
    // Once the names are read, none read later can replace the one set here.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getCurrentSlot() != 0 && rig.patchListMatches (*device); }));
    AmpConnectionTestSeam::setPatchName (rig.connection, rig.connection.getCurrentSlot(), "Two\nLines");
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return main.topBar.patchLabel.getText() == "Two Lines"; }));
    FakeViewSources::pump();

    EXPECT_TRUE (PixelProbe::keep (main.createComponentSnapshot ({ 0, 0, 1250, 50 }, true, 1.0f), "r4-top-bar-two-line-name.png"));

    std::unique_ptr<juce::AlertWindow> box (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        TRANS (UiStrings::patchAlreadyExists), PatchFileOperations::alreadyExistsText (UiStrings::aPatchNamed, "Clean Lead.tarnw"),
        TRANS (UiStrings::overwrite).toUpperCase(), TRANS (UiStrings::cancel), {}, juce::MessageBoxIconType::WarningIcon, 2, nullptr));
    EXPECT_TRUE (PixelProbe::keep (box->createComponentSnapshot (box->getLocalBounds(), true, 1.0f), "r4-patch-already-exists.png"));
}
