#include "widgets/DeviceInputGuard.h"

#include "device/state/AmpValues.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/DeviceBindings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace deviceInputGuardTests
{
namespace
{
using UiTestHelpers::deliverPending;

// A knob of the amp panel's kind on the desktop, sending GAIN through the
// connection as a view does and showing the device's value through its
// bindings; the guard answers the connection's mayEdit as the program's
// does. The mouse goes through the window's peer as the platform delivers it.
struct GainRig
{
    GainRig()
    {
        AmpConnection::Hooks hooks;
        hooks.mayEdit = [this] { return guard.mayEdit(); };
        offline.connection.setHooks (hooks);

        knob.setSliderStyle (juce::Slider::LinearVertical);
        knob.setRange (0.0, 127.0, 1.0);
        knob.onValueChange = [this] { offline.connection.setPatchParameter (AmpValue::gain.id, (unsigned char) knob.getValue()); };
        bindings.value (offline.connection.getPatchParams(), AmpValue::gain.id,
                        [this] (unsigned char v) { knob.setValue (v, juce::dontSendNotification); });

        // Out of the way of the windows other tests watch for repaints.
        window.setBounds (1020, 700, 60, 300);
        knob.setBounds (10, 10, 40, 280);
        window.addAndMakeVisible (knob);
        window.addToDesktop (0);
        window.setVisible (true);
        UiTestHelpers::waitFor ("the knob's window", [this] { return window.getPeer() != nullptr && window.isShowing(); });
        deliverPending();
    }

    ~GainRig() { window.removeFromDesktop(); }

    void mouse (int y, bool down)
    {
        const auto buttons = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 30.0f, (float) y }, buttons,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, ++time);
        deliverPending();
    }

    // Presses at y and drags to each of ys; the button stays down.
    void dragThrough (std::initializer_list<int> ys)
    {
        for (int y : ys)
            mouse (y, true);
    }

    // How many GAIN messages were sent (a new link's handshake is not one).
    size_t gains() const
    {
        size_t n = 0;
        for (const auto& sent : offline.sender.all())
            n += sent.message[0] == 0x03 && sent.message[1] == AmpValue::gain.id ? 1 : 0;
        return n;
    }

    OfflineConnection offline { 1, 15 };
    DeviceInputGuard guard { offline.connection, true };   // traced: it writes what it closes and drops
    juce::Component window;
    juce::Slider knob;
    DeviceBindings bindings;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// The same device back on a new link, identified again, as after a re-plug.
void replug (AmpConnection& connection)
{
    DeviceReports::linkLost (connection);
    DeviceReports::linkOpened (connection, 1);
    AmpConnectionTestSeam::identifyModel (connection, 15);
}
} // namespace

// A knob held through a pull and a re-plug sends nothing more to the device
// plugged in again, shows the device's value once let go, and a drag begun
// afterwards sends as always. The same holds for a device that takes over
// without a pull being seen in between (another link opened).
TEST (DeviceInputGuard, AHeldDragSendsNothingOnceItsDeviceWentAndAFreshOneSends)
{
    for (const bool pulledFirst : { true, false })
    {
        SCOPED_TRACE (pulledFirst ? "pulled and plugged in again" : "another link opened");
        ScopedLogCapture log;
        GainRig rig;

        rig.mouse (280, false);
        rig.dragThrough ({ 280, 260, 240, 220 });
        const auto beforePull = rig.gains();
        ASSERT_GT (beforePull, 0u) << "the drag before the pull sent nothing";

        if (pulledFirst)
            replug (rig.offline.connection);
        else
        {
            DeviceReports::linkOpened (rig.offline.connection, 1);
            AmpConnectionTestSeam::identifyModel (rig.offline.connection, 15);
        }
        deliverPending();
        ASSERT_NE (rig.offline.connection.getModelRecord(), nullptr);
        // What the list holds for the device on the new link (none of the
        // earlier device's sound).
        const auto deviceGain = rig.offline.connection.getPatchValue (AmpValue::gain.id);

        rig.dragThrough ({ 200, 180, 160 });
        EXPECT_EQ (rig.gains(), beforePull) << "the held drag sent to the device connected since";
        EXPECT_EQ (rig.offline.connection.getPatchValue (AmpValue::gain.id), deviceGain) << "the dropped edit was stored";
        EXPECT_NE ((int) rig.knob.getValue(), (int) deviceGain);

        rig.mouse (160, false);
        deliverPending();
        EXPECT_EQ (rig.gains(), beforePull) << "the release sent";
        EXPECT_EQ ((int) rig.knob.getValue(), (int) deviceGain) << "the knob did not show the device's value once let go";
        EXPECT_EQ (log.countContaining ("An edit of a press begun for a device that went is not sent"), 1);

        // A fresh drag sends each step, the last one the knob's value.
        rig.dragThrough ({ 150, 130, 110 });
        rig.mouse (110, false);
        ASSERT_GT (rig.gains(), beforePull) << "the fresh drag sent nothing";
        const auto sent = rig.offline.sender.all();
        const auto& last = sent.back().message;
        EXPECT_EQ (last[0], 0x03);
        EXPECT_EQ (last[1], AmpValue::gain.id);
        EXPECT_EQ (last[4], (std::uint8_t) rig.knob.getValue());
    }
}

// Edits while no press is held, and from other threads, are never judged.
TEST (DeviceInputGuard, EditsWithoutAHeldPressAlwaysGo)
{
    ScopedLogCapture log;
    GainRig rig;
    replug (rig.offline.connection);
    deliverPending();

    const auto before = rig.offline.sentCount();
    rig.offline.connection.setPatchParameter (AmpValue::gain.id, 40);
    EXPECT_EQ (rig.offline.sentCount(), before + 1);

    std::atomic<bool> fromThread { false };
    std::thread ([&] { fromThread = rig.guard.mayEdit(); }).join();
    EXPECT_TRUE (fromThread.load());
}

// An open drop-down closes, choosing nothing, when its device goes; one
// opened afterwards is left alone, whatever the connection announces then.
// What is asserted is what the guard did: its line in the log, written for
// each menu it closes. Whether a menu stays open is not the guard's alone:
// the framework closes a menu as soon as another window on the display
// (another test's, on a shared display) holds the focus. So each menu is
// opened and the connection's change handed to the guard at once, before
// the message loop runs again: the menu is then open when the guard judges,
// wherever the focus is.
TEST (DeviceInputGuard, AnOpenMenuClosesChoosingNothingWhenItsDeviceGoes)
{
    ScopedLogCapture log;
    GainRig rig;
    auto& connection = rig.offline.connection;
    const juce::String closedLine = "The device went while a menu was open; the menu closes, choosing nothing";

    int result = -1;
    juce::PopupMenu menu;
    menu.addItem (1, "Tremolo");
    menu.addItem (2, "Envelope");
    const auto open = [&]
    {
        result = -1;
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&rig.knob), [&result] (int r) { result = r; });
        ASSERT_GT (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "no menu opened";
    };

    open();
    DeviceReports::linkLost (connection);
    connection.dispatchPendingMessages();
    EXPECT_EQ (log.countContaining (closedLine), 1) << "the menu open when the device went was not closed by the guard";
    UiTestHelpers::waitFor ("the closed menu's answer", [&result] { return result != -1; });
    EXPECT_EQ (result, 0);

    // The same device back, identified again; every announcement delivered.
    DeviceReports::linkOpened (connection, 1);
    AmpConnectionTestSeam::identifyModel (connection, 15);
    deliverPending();
    ASSERT_NE (connection.getModelRecord(), nullptr);

    // A menu opened for the device now connected: a further announcement
    // of the same device closes nothing, nor does any message still to come.
    open();
    connection.sendSynchronousChangeMessage();
    EXPECT_EQ (log.countContaining (closedLine), 1) << "the guard closed a menu opened for the device now connected";
    deliverPending();
    EXPECT_EQ (log.countContaining (closedLine), 1) << "the guard closed a menu opened for the device now connected";

    juce::PopupMenu::dismissAllActiveMenus();
    UiTestHelpers::waitFor ("the menu dismissed", [&result] { return result != -1; });
}
} // namespace deviceInputGuardTests
