#include "cabsim/CabStrip.h"
#include "cabsim/SelectionWindow.h"
#include "cabsim/TorvanCabSelectComponent.h"
#include "cabsim/TorvanCabSelectWindowComponent.h"
#include "cabsim/TorvanMicSelectComponent.h"
#include "cabsim/TorvanMicSelectWindowComponent.h"
#include "cabsim/WindowManager.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "rigs/ChangeCounter.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "widgets/StyleDrawing.h"
#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

#include <map>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace selectionWindowsTests
{

namespace
{
    // The engine pauses the windows through its hook, filled as the
    // application fills it.
    class SelectionWindows : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            TorVanCoeffs::setWindowsEnabledHook ([] (bool enabled)
            {
                if (auto* windows = WindowManager::getInstance())
                    windows->setWindowsEnabled (enabled);
            });
        }

        void TearDown() override
        {
            TorVanCoeffs::setWindowsEnabledHook ({});
            WindowManager::deleteInstance();
        }
    };

    // Declared after a test's connection: the windows the test opened listen
    // to it, so they go first, as the application deletes its windows first.
    struct WindowsGoFirst
    {
        ~WindowsGoFirst() { WindowManager::getInstance()->deleteWindows(); }
    };

    constexpr int rangeOf (int productId) { return productId == 144 ? 0 : 21; }

    using Bytes = std::vector<int>;
    Bytes cabValue (int id, int value) { return { 0xA9, id, 0, 1, value }; }

    // The 0xA9 messages the device got from index first on, as their first five bytes.
    std::vector<Bytes> cabValuesSince (const sim::SimulatedDevice& device, size_t first)
    {
        std::vector<Bytes> heads;
        const auto all = device.received();
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].message[0] == 0xA9)
                heads.push_back ({ 0xA9, all[i].message[1], all[i].message[2], all[i].message[3], all[i].message[4] });
        return heads;
    }

    // A plain left click on the chooser's own surface at a point.
    void clickAt (juce::Component& c, juce::Point<int> p)
    {
        const auto pos = p.toFloat();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), pos,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0, 0, 0, 0,
                                  &c, &c, juce::Time::getCurrentTime(), pos, juce::Time::getCurrentTime(), 1, false);
        c.mouseDown (e);
    }

    struct Plugged
    {
        explicit Plugged (int product)
        {
            device = rig.plug (product, rangeOf (product));
            rig.start();
            ok = SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); });
            rig.connection.getCoefficientEngine().setPauses (30, 10000);
        }

        // The windows a test opened listen to this rig's connection: they go
        // before it does, as the application deletes its windows first.
        ~Plugged() { WindowManager::getInstance()->deleteWindows(); }

        // Waits for the upload in flight and for the editor pause to end.
        bool uploadSettles (size_t uploadsBefore)
        {
            return SimulatedRig::waitUntil ([&] {
                const auto u = device->uploads();
                return u.size() > uploadsBefore && u.back().complete && ! rig.connection.getMessager().isUploading()
                       && ! rig.connection.getCoefficientEngine().isEditorPaused();
            });
        }

        SimulatedRig rig;
        std::shared_ptr<sim::SimulatedDevice> device;
        bool ok = false;
    };
}

//==============================================================================
// One choice, one upload: the cabinet value, then the whole filter set with a
// matching CRC; the editor pause ends only once the device has taken it all.
TEST_F (SelectionWindows, ACabinetChoiceSendsItsValueAndUploadsOnce)
{
    for (int product : { 128, 144 })
    {
        SCOPED_TRACE (product);
        WindowManager::getInstance()->deleteWindows();
        Plugged p (product);
        ASSERT_TRUE (p.ok);
        auto& c = p.rig.connection;
        const int channel = product == 128 ? 2 : 1;
        const int id = channel == 2 ? 28 : 0;

        TorvanCabSelectWindowComponent request (c, "Cabinet Two Selection Window", channel, { 0, 100 });
        auto* window = TorvanCabSelectWindowComponent::windowOf (channel);
        ASSERT_NE (window, nullptr);
        auto* chooser = dynamic_cast<TorvanCabSelectComponent*> (window->getContentComponent());
        ASSERT_NE (chooser, nullptr);

        const auto before = p.device->receivedCount();
        const auto uploadsBefore = p.device->uploads().size();
        const int pick = c.getCabValue (id) == 7 ? 8 : 7;
        clickAt (*chooser, chooser->getTile (pick).getCentre());

        EXPECT_FALSE (window->isEnabled());   // paused while the filters travel
        ASSERT_TRUE (p.uploadSettles (uploadsBefore));
        EXPECT_TRUE (window->isEnabled());
        ASSERT_TRUE (p.rig.waitForReportsHandled());

        const auto uploads = p.device->uploads();
        ASSERT_EQ (uploads.size(), uploadsBefore + 1);
        EXPECT_EQ (uploads.back().error, "");
        EXPECT_EQ (cabValuesSince (*p.device, before), std::vector<Bytes> { cabValue (id, pick) });
        EXPECT_EQ (chooser->getChosenCabinet(), pick);

        // The same cabinet again, by tile or button: nothing is sent.
        const auto after = p.device->receivedCount();
        clickAt (*chooser, chooser->getTile (pick).getCentre());
        chooser->getButton (pick).triggerClick();
        ASSERT_TRUE (p.rig.waitForReportsHandled());
        EXPECT_EQ (p.device->receivedCount(), after);
        EXPECT_EQ (p.device->uploads().size(), uploadsBefore + 1);

        PixelProbe::keep (PixelProbe::snapshot (*chooser), "cabinet-selection-" + juce::String (product) + ".png");
    }
}

TEST_F (SelectionWindows, MicrophoneAndAxisChoicesUploadOnceWithTheRememberedAxis)
{
    for (int product : { 128, 144 })
    {
        SCOPED_TRACE (product);
        WindowManager::getInstance()->deleteWindows();
        Plugged p (product);
        ASSERT_TRUE (p.ok);
        auto& c = p.rig.connection;

        TorvanMicSelectWindowComponent request (c, 1, { 0, 100 });
        auto* window = TorvanMicSelectWindowComponent::windowOf (1);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), juce::String (product == 144 ? "Microphone Selection Window" : "Microphone One Selection Window"));
        auto* chooser = dynamic_cast<TorvanMicSelectComponent*> (window->getContentComponent());
        ASSERT_NE (chooser, nullptr);

        const int pick = chooser->getSelectedMicrophone() == 3 ? 4 : 3;
        c.setMicAxis (1, pick, 1);

        struct Step { const char* what; std::function<void()> act; std::vector<Bytes> expected; };
        const std::vector<Step> steps {
            // A new microphone: its remembered axis, then the microphone.
            { "microphone by tile", [&] { clickAt (*chooser, chooser->getTile (pick).getCentre()); },
              { cabValue (2, 1), cabValue (1, pick) } },
            // AXIS off: the axis, then the microphone, one upload.
            { "axis off", [&] { chooser->axisButton.triggerClick(); }, { cabValue (2, 0), cabValue (1, pick) } },
            { "axis on", [&] { chooser->axisButton.triggerClick(); }, { cabValue (2, 1), cabValue (1, pick) } },
        };

        for (const auto& step : steps)
        {
            SCOPED_TRACE (step.what);
            const auto before = p.device->receivedCount();
            const auto uploadsBefore = p.device->uploads().size();
            step.act();
            ASSERT_TRUE (p.uploadSettles (uploadsBefore));
            ASSERT_TRUE (p.rig.waitForReportsHandled());

            const auto uploads = p.device->uploads();
            EXPECT_EQ (uploads.size(), uploadsBefore + 1);
            EXPECT_EQ (uploads.back().error, "");
            EXPECT_EQ (cabValuesSince (*p.device, before), step.expected);
        }

        EXPECT_EQ (c.getMicAxis (1, pick), 1);
        EXPECT_TRUE (chooser->isDrawnOffAxis (pick));
        EXPECT_TRUE (chooser->axisButton.getToggleState());
        EXPECT_EQ (p.device->cabinetValue (1), pick);

        PixelProbe::keep (PixelProbe::snapshot (*chooser), "microphone-selection-" + juce::String (product) + ".png");
    }
}

// The device reports the axis (and maybe the microphone) while the window is
// open: the picture then shows the device's microphone on the device's axis,
// exactly as a window opened on those values draws it, and nothing is sent.
TEST_F (SelectionWindows, TheMicrophonePictureFollowsTheAxisTheDeviceReports)
{
    OfflineConnection offline (128, 21);
    WindowsGoFirst windowsGoFirst;
    auto& c = offline.connection;

    struct Report { int channel, microphone, axis; };
    const Report reports[] { { 1, 0, 1 }, { 1, 0, 0 }, { 2, 4, 1 }, { 2, 2, 1 }, { 2, 2, 0 } };

    std::map<int, std::unique_ptr<TorvanMicSelectComponent>> open;
    for (int channel : { 1, 2 })
        open[channel] = std::make_unique<TorvanMicSelectComponent> (c, channel);

    for (const auto& r : reports)
    {
        SCOPED_TRACE ("channel " + juce::String (r.channel) + " microphone " + juce::String (r.microphone) + " axis " + juce::String (r.axis));
        const auto sent = offline.sentCount();
        const int micId = r.channel == 1 ? 1 : 29, axisId = r.channel == 1 ? 2 : 30;
        c.getCabinetParams().setValue (micId, (unsigned char) r.microphone, true);
        c.getCabinetParams().setValue (axisId, (unsigned char) r.axis, true);
        ChangeCounter::pump();

        auto& chooser = *open[r.channel];
        ASSERT_EQ (chooser.getSelectedMicrophone(), r.microphone);
        EXPECT_EQ (chooser.axisButton.getToggleState(), r.axis == 1);
        EXPECT_EQ (chooser.isDrawnOffAxis (r.microphone), r.axis == 1);

        TorvanMicSelectComponent openedNow (c, r.channel);
        const auto drawn = PixelProbe::snapshot (chooser);
        const auto expected = PixelProbe::snapshot (openedNow);
        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                differing += drawn.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << "the open window draws what a window opened now draws";
        EXPECT_EQ (offline.sentCount(), sent);

        PixelProbe::keep (drawn, "microphone-axis-reported-" + juce::String (r.channel) + "-" + juce::String (r.microphone)
                                     + "-" + juce::String (r.axis) + ".png");
    }
}

// Every cabinet caption is drawn either on one line at its full width or
// wrapped onto two; none is squeezed onto one narrowed line. The three that
// only just miss one line wrap at the window's first size, as their longer
// neighbours do.
TEST_F (SelectionWindows, CabinetCaptionsWrapRatherThanSqueeze)
{
    OfflineConnection offline (128, 21);
    WindowsGoFirst windowsGoFirst;
    TorvanCabSelectComponent chooser (offline.connection, 1);
    const auto font = StyleDrawing::bookFont (16.0f);
    const auto inked = [] (juce::Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 0x80; };

    for (const auto size : { juce::Point<int> (700, 525), juce::Point<int> (437, 328), juce::Point<int> (875, 656), juce::Point<int> (1050, 788) })
    {
        SCOPED_TRACE (size.toString());
        chooser.setSize (size.x, size.y);
        const auto image = PixelProbe::snapshot (chooser);

        for (int i = 1; i < TorvanCabSelectComponent::cabinetCount; ++i)
        {
            auto& button = chooser.getButton (i);
            const auto caption = button.getButtonText();
            SCOPED_TRACE (caption);
            const auto inner = button.getBounds().reduced (3);

            // Rows of ink, gathered into lines; and the ink's width.
            int lines = 0, left = inner.getRight(), right = inner.getX();
            bool inLine = false;
            for (int y = inner.getY(); y < inner.getBottom(); ++y)
            {
                bool any = false;
                for (int x = inner.getX(); x < inner.getRight(); ++x)
                    if (inked (image.getPixelAt (x, y)))
                    {
                        any = true;
                        left = juce::jmin (left, x);
                        right = juce::jmax (right, x + 1);
                    }
                lines += any && ! inLine ? 1 : 0;
                inLine = any;
            }

            ASSERT_TRUE (lines == 1 || lines == 2) << lines;
            if (lines == 1)
                EXPECT_GT ((float) (right - left), 0.9f * font.getStringWidthFloat (caption)) << "drawn squeezed onto one line";
            if (size.x == 700 && (caption == "1x10 Classic USA Combo" || caption == "2x12 Classic UK Combo" || caption == "4x12 Modern UK Neo"))
                EXPECT_EQ (lines, 2) << "wraps like its neighbours";
        }

        if (size.x == 700)
            PixelProbe::keep (image, "cabinet-captions-700.png");
    }
}

TEST_F (SelectionWindows, TheMicrophoneTileIsHitWhereItIsDrawn)
{
    OfflineConnection offline (128, 21);
    WindowsGoFirst windowsGoFirst;
    TorvanMicSelectComponent chooser (offline.connection, 1);

    for (int i = 0; i < TorvanMicSelectComponent::microphoneCount; ++i)
    {
        const auto tile = chooser.getTile (i);
        EXPECT_EQ (chooser.tileAt (tile.getTopLeft()), i);
        EXPECT_EQ (chooser.tileAt (tile.getTopLeft().translated (tile.getWidth() / 2, 5)), i);   // the top band is the tile's
        EXPECT_EQ (chooser.tileAt (tile.getBottomRight()), -1);
    }
}

TEST_F (SelectionWindows, TheStripsButtonsShowAndHideOneWindowEach)
{
    OfflineConnection offline (144, 0);
    WindowsGoFirst windowsGoFirst;
    auto& c = offline.connection;
    CabStrip strip (c, "CAB ONE", 1, false);
    strip.setSize (120, 600);
    c.sendChangeMessage();
    ChangeCounter::pump();

    struct Row { juce::Button* button; std::function<SelectionWindow*()> window; juce::String title; int w, h; };
    const Row rows[] {
        { &strip.micButton, [] { return TorvanMicSelectWindowComponent::windowOf (1); }, "Microphone Selection Window", 400, 475 },
        { &strip.cabButton, [] { return TorvanCabSelectWindowComponent::windowOf (1); }, "Cabinet Selection Window", 700, 525 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.title);
        EXPECT_EQ (row.window(), nullptr);

        strip.buttonClicked (row.button);
        auto* window = row.window();
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (window->isVisible());
        EXPECT_EQ (window->getName(), row.title);
        EXPECT_EQ (window->getWidth(), row.w);
        EXPECT_EQ (window->getHeight(), row.h);

        // The strip's toggle follows at the next system-list message.
        c.sendSystemChange();
        ChangeCounter::pump();
        EXPECT_TRUE (row.button->getToggleState());

        strip.buttonClicked (row.button);
        EXPECT_FALSE (window->isVisible());
        strip.buttonClicked (row.button);
        EXPECT_EQ (row.window(), window);   // the same window, shown again
        EXPECT_TRUE (window->isVisible());

        // Its close button hides it and tells the editor.
        ChangeCounter systemChanges (c.getSystemParams());
        window->closeButtonPressed();
        ChangeCounter::pump();
        EXPECT_FALSE (window->isVisible());
        EXPECT_GE (systemChanges.calls(), 1);
        EXPECT_EQ (row.window(), window);
    }
}

// Every window opens at its full first size, its top-left corner 100 pixels
// under the main window's, wherever the main window is (not
// half a default size up and to the left of that corner).
TEST_F (SelectionWindows, WindowsOpenBelowTheMainWindowsCornerAtTheirFirstSize)
{
    OfflineConnection offline (128, 21);
    WindowsGoFirst windowsGoFirst;
    auto& c = offline.connection;

    struct Row { juce::Point<int> main; int channel; };
    const Row rows[] { { { 335, 205 }, 1 }, { { 40, 60 }, 2 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.main.toString());
        WindowManager::deleteInstance();

        juce::Component mainWindow;
        mainWindow.setBounds ({ row.main.x, row.main.y, 800, 700 });
        mainWindow.addToDesktop (0);
        CabStrip strip (c, "CAB", row.channel, true);
        mainWindow.addAndMakeVisible (strip);
        strip.setBounds (0, 300, 200, 400);
        c.sendChangeMessage();
        ChangeCounter::pump();

        // Each button tells the connection which channel its window serves.
        c.setCabSelectChannel (3 - row.channel);
        c.setMicSelectChannel (3 - row.channel);
        strip.buttonClicked (&strip.cabButton);
        EXPECT_EQ (c.getCabSelectChannel(), row.channel);
        EXPECT_EQ (c.getMicSelectChannel(), 3 - row.channel);
        strip.buttonClicked (&strip.micButton);
        EXPECT_EQ (c.getMicSelectChannel(), row.channel);
        auto* cabWindow = TorvanCabSelectWindowComponent::windowOf (row.channel);
        auto* micWindow = TorvanMicSelectWindowComponent::windowOf (row.channel);
        ASSERT_TRUE (cabWindow != nullptr && micWindow != nullptr);
        ChangeCounter::pump();

        EXPECT_EQ (cabWindow->getBounds().toString(), juce::Rectangle<int> (row.main.x, row.main.y + 100, 700, 525).toString());
        EXPECT_EQ (micWindow->getBounds().toString(), juce::Rectangle<int> (row.main.x, row.main.y + 100, 400, 475).toString());

        PixelProbe::keep (PixelProbe::snapshot (*cabWindow), "selection-window-at-" + juce::String (row.main.x) + ".png");
        WindowManager::deleteInstance();
    }
}

// Losing the device closes an open selection window, and nothing more reaches
// the device from it.
TEST_F (SelectionWindows, UnplugClosesTheWindowsAndSendsNothingMore)
{
    Plugged p (128);
    ASSERT_TRUE (p.ok);
    auto& c = p.rig.connection;

    CabStrip strip (c, "CAB ONE", 1, true);
    strip.setSize (120, 600);
    strip.buttonClicked (&strip.cabButton);
    strip.buttonClicked (&strip.micButton);
    auto* cabWindow = TorvanCabSelectWindowComponent::windowOf (1);
    auto* micWindow = TorvanMicSelectWindowComponent::windowOf (1);
    ASSERT_TRUE (cabWindow != nullptr && micWindow != nullptr);
    ASSERT_TRUE (cabWindow->isVisible() && micWindow->isVisible());

    p.device->unplug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() == nullptr && ! cabWindow->isVisible() && ! micWindow->isVisible(); }));
    const auto after = p.device->receivedCount();

    auto* cabs = dynamic_cast<TorvanCabSelectComponent*> (cabWindow->getContentComponent());
    auto* mics = dynamic_cast<TorvanMicSelectComponent*> (micWindow->getContentComponent());
    ASSERT_TRUE (cabs != nullptr && mics != nullptr);
    clickAt (*cabs, cabs->getTile (5).getCentre());
    clickAt (*mics, mics->getTile (2).getCentre());
    strip.fader.setValue (3, juce::sendNotificationSync);
    ChangeCounter::pump();   // the link is gone: nothing of the device is left to wait for

    EXPECT_EQ (p.device->receivedCount(), after);
}
} // namespace selectionWindowsTests
