#include "app/ui/WendlebrySplashScreen.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

TEST (WendlebrySplashScreen, VersionTextShowsVersionAndBuildTime)
{
    const juce::Time built (2022, 4, 16, 16, 19);   // months count from 0
    EXPECT_EQ (WendlebrySplashScreen::versionText ("1.1.4", built), "v1.1.4 - 16 May 2022 16:19");
    EXPECT_EQ (WendlebrySplashScreen::versionText ("1.1.4", juce::Time (2023, 0, 3, 7, 5)), "v1.1.4 - 3 Jan 2023 07:05");
}

TEST (WendlebrySplashScreen, ShowsCentredOnTopAndDeletesItselfAfterItsTime)
{
    const auto image = WendlebrySplashScreen::loadImage();
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (700, 398));
    ASSERT_TRUE (image.hasAlphaChannel());
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    juce::Component::SafePointer<WendlebrySplashScreen> splash (
        new WendlebrySplashScreen ("www.example.com", area.withSizeKeepingCentre (1250, 700)));

    EXPECT_EQ (splash->getWidth(), 560);
    EXPECT_EQ (splash->getHeight(), 318);
    EXPECT_EQ (splash->getScreenBounds().getCentre(), area.getCentre());
    EXPECT_TRUE (splash->isAlwaysOnTop());
    EXPECT_TRUE (splash->isOnDesktop());
    EXPECT_FALSE (splash->isOpaque());        // the image has an alpha channel
    EXPECT_EQ (splash->getAddressLabel().getText(), "www.example.com");
    EXPECT_EQ (splash->getAddressLabel().getBounds(), juce::Rectangle<int> (280, 258, 250, 30));
    EXPECT_EQ (splash->getVersionLabel().getBounds(), juce::Rectangle<int> (280, 30, 250, 30));
    EXPECT_TRUE (splash->getVersionLabel().getText().startsWith ("v" JUCE_APPLICATION_VERSION_STRING " - "));

    // It asks the window manager for no keyboard focus: the user keeps typing
    // into the program they are in while this one starts. Read from the
    // display on a connection of the test's own, once the program's requests
    // have reached it.
    if (auto* display = XOpenDisplay (nullptr))
    {
        ASSERT_NE (splash->getPeer(), nullptr);
        const auto window = (Window) (juce::pointer_sized_uint) splash->getPeer()->getNativeHandle();
        auto takesNoInput = [&]
        {
            bool declined = false;
            if (auto* hints = XGetWMHints (display, window))
            {
                declined = (hints->flags & InputHint) != 0 && hints->input == False;
                XFree (hints);
            }
            return declined;
        };
        EXPECT_TRUE (UiTestHelpers::waitFor ("the splash's hints to say it takes no input", takesNoInput));
        XCloseDisplay (display);
    }

    splash->displayTime = juce::RelativeTime::hours (1.0);
    splash->startTimer (WendlebrySplashScreen::tickMs);
    splash->timerCallback();                       // a tick
    UiTestHelpers::deliverPending();
    EXPECT_NE (splash.getComponent(), nullptr);    // its time is not over

    splash->displayTime = juce::RelativeTime();

    UiTestHelpers::waitFor ("the next tick to close the splash", [&] { return splash == nullptr; });
    EXPECT_EQ (splash.getComponent(), nullptr);
}

TEST (WendlebrySplashScreen, ProgramEndingFirstDeletesIt)
{
    juce::Image image (juce::Image::RGB, 100, 50, true);
    juce::Component::SafePointer<WendlebrySplashScreen> splash (
        new WendlebrySplashScreen (image, {}, {}));
    EXPECT_TRUE (splash->isOpaque());
    juce::DeletedAtShutdown::deleteAll();       // what the framework does at exit
    EXPECT_EQ (splash.getComponent(), nullptr);
}
