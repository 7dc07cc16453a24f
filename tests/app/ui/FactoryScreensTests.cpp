#include "app/ui/MainComponent.h"
#include "support/BrellmorTest.h"
#include "support/DovaneTest.h"
#include "rigs/FakeViewSources.h"
#include "rigs/ModalScript.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace factoryScreensTests
{

using namespace UiTestHelpers;

namespace
{
    using Id = MainComponent::ViewId;
}

// The test screens exist with a connection, stay hidden until their flag is
// set, and then cover the whole component, above the top bar.
TEST (FactoryScreens, HiddenUntilTheirFlagIsSetThenCoverEverything)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection link (128, 10);
    FakeViewSources fake;
    MainComponent main (fake.makeFor (link.connection));
    main.setSize (1250, 700);

    EXPECT_NE (dynamic_cast<BrellmorTest*> (&main.view (Id::brellmorTest)), nullptr);
    EXPECT_NE (dynamic_cast<DovaneTest*> (&main.view (Id::dovaneTest)), nullptr);

    for (auto id : { Id::brellmorTest, Id::dovaneTest })
    {
        EXPECT_FALSE (main.isFactoryScreenShown (id));
        EXPECT_FALSE (main.view (id).isVisible());
        link.connection.sendChangeMessage();
        UiTestHelpers::deliverPending();
        EXPECT_FALSE (main.view (id).isVisible()) << "a connection change never shows a factory screen";

        main.setFactoryScreenShown (id, true);
        EXPECT_TRUE (main.view (id).isVisible());
        EXPECT_EQ (main.view (id).getBounds(), main.getLocalBounds());
        if (id == Id::brellmorTest)
        {
            // The one-channel screen draws only its controls: above its rows
            // the component's dark ground shows, not the top bar's logo and
            // buttons or the live view below.
            const auto picture = PixelProbe::snapshot (main);
            EXPECT_LE (PixelProbe::lightestIn (picture, { 0, 0, main.getWidth(), 100 }), 0x30);
            PixelProbe::keep (picture, "factory-screen-brellmor.png");
        }
        // Above the top bar and every view; only the side panel, which
        // slides in over everything, stays above it.
        EXPECT_GT (main.getIndexOfChildComponent (&main.view (id)), main.getIndexOfChildComponent (&main.topBar));
        for (auto other : { Id::notConnected, Id::ampPanel, Id::patches })
            EXPECT_GT (main.getIndexOfChildComponent (&main.view (id)), main.getIndexOfChildComponent (&main.view (other)));

        main.setSize (900, 600);
        EXPECT_EQ (main.view (id).getBounds(), main.getLocalBounds());

        main.setFactoryScreenShown (id, false);
        EXPECT_FALSE (main.view (id).isVisible());
        main.setSize (1250, 700);
    }
}

TEST (FactoryScreens, CantConnectRunsTheTroubleshooter)
{
    ScopedAppLookAndFeel lookAndFeel;
    FakeViewSources fake;
    MainComponent main (fake.make());

    ModalScript script ({ { "TROUBLESHOOTING", ModalScript::click ("YES") },
                          { "STEP 1", [&fake] (juce::AlertWindow&) { fake.connection.sendChangeMessage(); } } });
    main.notConnectedView().getTroubleshootButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return script.finished() && ModalScript::topAlert() == nullptr; }));
}
} // namespace factoryScreensTests
