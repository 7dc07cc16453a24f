#include "base/AppIcon.h"
#include "base/SvgIcons.h"
#include "widgets/WindowIcons.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
    // The window's _NET_WM_ICON as the window manager reads it; empty when
    // the window has none.
    std::vector<unsigned long> iconProperty (unsigned long window)
    {
        std::vector<unsigned long> value;
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return value;

        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display, (Window) window, XInternAtom (display, "_NET_WM_ICON", False), 0, 1L << 24,
                                False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
            && data != nullptr)
        {
            // Xlib hands 32-bit items over as longs, sign-extended.
            if (format == 32)
                for (unsigned long i = 0; i < count; ++i)
                    value.push_back (reinterpret_cast<unsigned long*> (data)[i] & 0xffffffffUL);
            XFree (data);
        }
        XCloseDisplay (display);
        return value;
    }

    unsigned long windowOf (juce::Component& c)
    {
        return (unsigned long) (juce::pointer_sized_uint) c.getPeer()->getNativeHandle();
    }
}

TEST (AppIcon, DrawsTheLogoOnTheCardAtEverySize)
{
    const SvgIcons icons;
    const auto images = AppIcon::drawAll (icons.logoIcon);
    const auto files = AppIcon::pngFiles (images);
    ASSERT_EQ (images.size(), std::size (AppIcon::sizes));
    ASSERT_EQ (files.size(), std::size (AppIcon::sizes));

    for (size_t i = 0; i < images.size(); ++i)
    {
        const int size = AppIcon::sizes[i];
        SCOPED_TRACE (size);
        const auto& image = images[i];
        ASSERT_EQ (image.getWidth(), size);
        ASSERT_EQ (image.getHeight(), size);

        // Rounded corners are clear; the card is the splash screen's dark
        // ground; the logo's knob ring is white on it.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (size / 2, size / 15).getARGB(), 0xff231f20u);
        int white = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                white += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
        EXPECT_GT (white, size * size / 20);
        EXPECT_LT (white, size * size / 2);

        // The PNG files hold the same pictures.
        EXPECT_EQ (files[i].first, size);
        const auto decoded = juce::ImageFileFormat::loadFrom (files[i].second.getData(), files[i].second.getSize());
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), size);
        EXPECT_EQ (decoded.getPixelAt (size / 2, size / 2).getARGB(), image.getPixelAt (size / 2, size / 2).getARGB());
    }
}

TEST (WindowIcons, PropertyHoldsEachSizeThenItsPixelsAsArgb)
{
    juce::Image a (juce::Image::ARGB, 2, 1, true);
    a.setPixelAt (0, 0, juce::Colour (0xffff0000));
    a.setPixelAt (1, 0, juce::Colour (0x800000ff));
    juce::Image b (juce::Image::ARGB, 1, 2, true);
    b.setPixelAt (0, 1, juce::Colours::white);

    // Not premultiplied: the half-clear blue keeps its full blue.
    const auto halfBlue = (unsigned long) a.getPixelAt (1, 0).getARGB();
    EXPECT_EQ (halfBlue >> 24, 0x80u);
    EXPECT_GE (halfBlue & 0xff, 0xf0u);

    const std::vector<unsigned long> expected { 2, 1, 0xffff0000, halfBlue, 1, 2, 0x00000000, 0xffffffff };
    EXPECT_EQ (WindowIcons::propertyValue ({ a, b }), expected);
}

// Every top-level window gets the icon, the ones open at the start and the
// ones opened later; pop-ups (tooltips, menus) do not.
TEST (WindowIcons, MarksEveryTopLevelWindowButNotPopUps)
{
    const SvgIcons icons;
    const auto images = AppIcon::drawAll (icons.logoIcon);
    const auto expected = WindowIcons::propertyValue (images);

    juce::DocumentWindow first ("first", juce::Colours::black, juce::DocumentWindow::allButtons);
    first.setBounds (10, 10, 200, 100);
    first.setVisible (true);

    WindowIcons windowIcons (images);
    EXPECT_EQ (iconProperty (windowOf (first)), expected);

    juce::DocumentWindow second ("second", juce::Colours::black, juce::DocumentWindow::allButtons);
    second.setBounds (50, 50, 200, 100);
    second.setVisible (true);
    juce::Component popUp;
    popUp.setBounds (100, 100, 50, 20);
    popUp.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    popUp.setVisible (true);

    // Found when the display reports it, without a call.
    UiTestHelpers::waitFor ("the second window's icon", [&] { return iconProperty (windowOf (second)) == expected; });
    EXPECT_EQ (iconProperty (windowOf (second)), expected);
    EXPECT_TRUE (iconProperty (windowOf (popUp)).empty());

    // The sizes, as a window manager reads them.
    std::vector<int> sizes;
    for (size_t i = 0; i + 1 < expected.size(); i += 2 + expected[i] * expected[i + 1])
        sizes.push_back ((int) expected[i]);
    EXPECT_EQ (sizes, (std::vector<int> { 16, 24, 32, 48, 64, 128, 256 }));
}

// The program ends from a message. When the display has reported a window
// in the same pass of the event loop, the store's reading of its connection
// is already gathered to run after that message: it must find the store
// gone and read nothing (it once read a closed connection and crashed).
TEST (WindowIcons, EndsCleanlyWhenItsDisplayReportsInThePassThatEndsIt)
{
    const SvgIcons icons;
    const auto images = AppIcon::drawAll (icons.logoIcon);
    auto* other = XOpenDisplay (nullptr);
    ASSERT_NE (other, nullptr);

    for (int round = 0; round < 10; ++round)
    {
        auto store = std::make_unique<WindowIcons> (images);

        // A window made by another client is reported on the store's own
        // connection; the sync makes sure the display has sent the report.
        const auto window = XCreateSimpleWindow (other, DefaultRootWindow (other), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow (other, window);
        XSync (other, False);

        bool ended = false;
        juce::MessageManager::callAsync ([&] { store.reset(); ended = true; });
        UiTestHelpers::pumpUntil ([&] { return ended; });
        EXPECT_TRUE (ended);
        // The gathered callbacks of that pass have all run by now.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        XDestroyWindow (other, window);
        XSync (other, False);
    }
    XCloseDisplay (other);
}
