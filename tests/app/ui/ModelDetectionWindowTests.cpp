#include "base/UiStrings.h"
#include "app/ui/ModelDetectionWindow.h"
#include "device/link/DeviceMessages.h"
#include "device/state/DeviceTable.h"
#include "device/state/ModelDetectionMemory.h"
#include "rigs/DeviceReports.h"
#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

// These tests open real windows: they need a display (the suite runs under Xvfb).

namespace
{
    // Acts on the modal alert from inside its modal loop, as a user would:
    // the test body itself is suspended below that loop while it runs.
    class AlertDriver : private juce::Timer
    {
    public:
        using Step = std::function<void (juce::AlertWindow&, int alertNumber)>;

        explicit AlertDriver (Step stepToRun) : step (std::move (stepToRun)) { startTimer (10); }
        ~AlertDriver() override { stopTimer(); }

        int alertsSeen() const { return count; }

    private:
        void timerCallback() override
        {
            auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
            if (alert == nullptr || alert == current)
                return;

            current = alert;
            ++count;
            step (*alert, count);
        }

        Step step;
        juce::Component::SafePointer<juce::AlertWindow> current;
        int count = 0;
    };

    juce::ComboBox& modelBoxOf (juce::AlertWindow& alert)
    {
        auto* box = dynamic_cast<juce::ComboBox*> (alert.getCustomComponent (0));
        EXPECT_NE (box, nullptr);
        return *box;
    }

    void pick (juce::AlertWindow& alert, int itemId)
    {
        modelBoxOf (alert).setSelectedId (itemId, juce::sendNotificationSync);
    }

    void pressOk (juce::AlertWindow& alert)
    {
        ASSERT_EQ (alert.getNumButtons(), 1);
        for (auto* child : alert.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                button->triggerClick();
    }

    juce::String modelName (const AmpConnection& connection)
    {
        const auto* model = connection.getModelRecord();
        return model != nullptr ? model->modelName : juce::String();
    }
}

TEST (ModelDetectionWindow, APickIdentifiesTheModelAndAReplugNeedsNoWindow)
{
    SimulatedRig rig;
    rig.hooks.detectModel = makeModelDetectionHook();
    auto device = rig.plug (1, 77);      // a range no model of product 1 has

    AlertDriver driver ([] (juce::AlertWindow& alert, int)
    {
        EXPECT_TRUE (alert.getName().equalsIgnoreCase (UiStrings::cannotDetectModelTitle)) << alert.getName();
        EXPECT_EQ (alert.getWidth(), 825);
        EXPECT_EQ (alert.getHeight(), 575);

        auto& box = modelBoxOf (alert);
        EXPECT_EQ (box.getNumItems(), 12);
        EXPECT_EQ (box.getTextWhenNothingSelected(), "Select Device Model");
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE (box.getItemText (i).startsWith ("Greymantle")) << i;

        pick (alert, 6);                 // "QX:15VXT"
        pressOk (alert);
    });

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return modelName (rig.connection) == "QX:15VXT"; }));
    EXPECT_EQ (rig.connection.getSystemValue (10), 15);
    EXPECT_EQ (driver.alertsSeen(), 1);

    // Plugged in again, still reporting the unknown range: the earlier pick
    // identifies it without asking.
    device->unplug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() == nullptr; }));
    device->replug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return modelName (rig.connection) == "QX:15VXT"; }));
    EXPECT_EQ (driver.alertsSeen(), 1);
}

TEST (ModelDetectionWindow, ClosingWithoutAPickIsNotAPick)
{
    SimulatedRig rig;
    rig.hooks.detectModel = makeModelDetectionHook();
    auto device = rig.plug (16, 42);

    AlertDriver driver ([] (juce::AlertWindow& alert, int number)
    {
        EXPECT_EQ (modelBoxOf (alert).getNumItems(), 4);
        if (number == 2)
            pick (alert, 4);             // "QX:Cell 40 V1 Head", range 41
        pressOk (alert);
    });

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 1
                                                       && juce::Component::getCurrentlyModalComponent() == nullptr
                                                       && rig.connection.getSystemValue (10) == 0; }));
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);
    EXPECT_EQ (rig.connection.getProductId(), 16);     // the device stays open to identify

    // The device reports its range again: asked again, and this time a pick.
    device->changeSetting (10, 42);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return modelName (rig.connection) == "QX:Cell Stereo 40 Head"; }));
    EXPECT_EQ (driver.alertsSeen(), 2);
    EXPECT_EQ (rig.connection.getSystemValue (10), 41);
}

TEST (ModelDetectionWindow, LosingTheDeviceClosesTheWindow)
{
    SimulatedRig rig;
    rig.hooks.detectModel = makeModelDetectionHook();
    auto device = rig.plug (1, 77);

    AlertDriver driver ([&] (juce::AlertWindow& alert, int number)
    {
        if (number == 1)
        {
            // While the link thread waits on the window, the loss is noticed
            // by the next write from another thread.
            device->unplug();
            requestPatchName (*rig.hid, 1);
            return;
        }
        pressOk (alert);
    });

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 1
                                                       && juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);

    // Nothing was picked, so a new plug-in asks again.
    device->replug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 2; }));
}

TEST (ModelDetectionWindow, TheWindowHearsTheConnectionLoseItsDevice)
{
    // Run on the message thread, with no link thread waiting and watching:
    // only the window's own listening to the connection can close it. A
    // message of the connection that is not a loss leaves it open.
    DeviceTable table;
    AmpConnection connection (table);
    DeviceReports::linkOpened (connection, 1);
    bool openAfterAnnouncement = false, openAfterLoss = false;

    // Posted after the connection's change message, so it runs after it.
    const auto checkAfterMessages = [] (juce::AlertWindow& alert, bool& stillOpen, bool close)
    {
        juce::Component::SafePointer<juce::AlertWindow> shown (&alert);
        juce::MessageManager::callAsync ([shown, &stillOpen, close]
        {
            stillOpen = shown != nullptr && shown->isCurrentlyModal();
            if (stillOpen && close)
                pressOk (*shown);
        });
    };

    AlertDriver driver ([&] (juce::AlertWindow& alert, int)
    {
        pick (alert, 6);
        connection.sendChangeMessage();
        checkAfterMessages (alert, openAfterAnnouncement, false);
        juce::MessageManager::callAsync ([&, shown = juce::Component::SafePointer<juce::AlertWindow> (&alert)]
        {
            DeviceReports::linkLost (connection);
            if (shown != nullptr)
                checkAfterMessages (*shown, openAfterLoss, true);
        });
    });

    ModelDetectionWindow window (connection);
    window.runAndApply();

    EXPECT_TRUE (openAfterAnnouncement);
    EXPECT_FALSE (openAfterLoss);
    EXPECT_EQ (connection.getModelRecord(), nullptr);
}

TEST (ModelDetectionWindow, AnUnpluggedDeviceClosesTheWindowWithoutAnyWrite)
{
    // Nothing is written while the window is open and the link thread, the
    // only reader, waits in it: the look at the device list notices the
    // device going, the window closes with nothing picked and identification
    // fails.
    SimulatedRig rig;
    rig.hooks.detectModel = makeModelDetectionHook ([&rig] { return rig.hid->checkDeviceStillPresent(); });
    auto device = rig.plug (1, 77);

    AlertDriver driver ([&] (juce::AlertWindow& alert, int number)
    {
        if (number == 1)
            device->unplug();
        else
            pressOk (alert);
    });

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 1
                                                       && juce::Component::getCurrentlyModalComponent() == nullptr
                                                       && ! rig.hid->isConnected(); }));
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);

    device->replug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 2; }));
}

TEST (ModelDetectionWindow, StoppingTheLinkThreadClosesTheWindowAndAppliesNothing)
{
    SimulatedRig rig;
    rig.hooks.detectModel = makeModelDetectionHook();
    auto device = rig.plug (1, 77);
    bool stopped = false;

    AlertDriver driver ([&] (juce::AlertWindow& alert, int)
    {
        pick (alert, 7);                 // picked but never confirmed
        // Shutdown stops the link thread first, from the message thread.
        stopped = rig.hid->stopThread (TestTime::limitMs());
    });

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 1
                                                       && juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_TRUE (stopped);
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);
    EXPECT_EQ (rig.connection.getSystemValue (10), 77);
}

TEST (ModelDetectionWindow, AWindowThatOutlivesTheConnectionLeavesItAlone)
{
    // Shutdown run from inside the window's modal loop (a termination
    // signal): the link thread is stopped and the connection deleted before
    // the window has closed.
    auto rig = std::make_unique<SimulatedRig>();
    rig->hooks.detectModel = makeModelDetectionHook();
    rig->plug (1, 77);

    AlertDriver driver ([&] (juce::AlertWindow& alert, int)
    {
        pick (alert, 6);
        rig->hid->stopThread (TestTime::limitMs());
        rig.reset();
        pressOk (alert);
    });

    rig->start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return driver.alertsSeen() == 1
                                                       && juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_EQ (rig, nullptr);
}

TEST (ModelDetectionWindow, ARememberedPickAppliesWithoutAWindow)
{
    SimulatedRig rig;
    auto memory = std::make_shared<ModelDetectionMemory>();
    memory->remember (48, 160);
    rig.hooks.detectModel = [memory] (AmpConnection& c) { showModelDetectionWindow (c, memory); };
    rig.plug (48, 99);

    AlertDriver driver ([] (juce::AlertWindow& alert, int) { pressOk (alert); });
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return modelName (rig.connection) == "QX:Cell Stereo 150"; }));
    EXPECT_EQ (driver.alertsSeen(), 0);
    EXPECT_EQ (rig.connection.getSystemValue (10), 160);
}
