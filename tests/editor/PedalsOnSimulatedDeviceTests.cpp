/*
 * Tests the delay and modulation pedals over SimulatedRig, where a simulated device answers across
 * the HID thread. Each control change must reach the device as exactly one patch parameter
 * message. Device reports must move the pedals without anything going back, and a patch the device
 * selects must not count as an edit. PedalsOnDevice plugs the device, sizes both pedals, starts
 * the rig and waits until the model is known, the patch list matches and a slot is selected. Every
 * later step calls settle() before counting what the device received.
 */
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"

#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

// The two tempo pedals on the device link as the program wires it, with the
// simulated amplifier at the other end of the HID thread.
namespace
{
    using Bytes = std::vector<int>;

    struct PedalsOnDevice
    {
        PedalsOnDevice()
        {
            device = rig.plug (18, 10);
            delay.setSize (160, 375);
            modulation.setSize (160, 375);
            rig.start();
            EXPECT_TRUE (SimulatedRig::waitUntil ([this] {
                return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device)
                       && rig.connection.getCurrentSlot() != 0;
            }));
            // Lets the start-up reports and their posted messages finish, so the counts taken
            // afterwards hold only the test's own traffic.
            settle();
        }

        // Waits until the connection has worked every report the device
        // sent and the messages that posted.
        void settle()
        {
            EXPECT_TRUE (rig.waitForReportsHandled());
        }

        // The head of each message the device got since `from`.
        std::vector<Bytes> receivedSince (size_t from, int headLength) const
        {
            // Keeps only the first headLength bytes of each message, so trailing bytes are not
            // compared; each message must be at least that long.
            std::vector<Bytes> heads;
            const auto all = device->received();
            for (size_t i = from; i < all.size(); ++i)
                heads.emplace_back (all[i].message.begin(), all[i].message.begin() + headLength);
            return heads;
        }

        SimulatedRig rig;
        std::shared_ptr<sim::SimulatedDevice> device;
        // The pedals are declared after rig, so they are built on its connection once the rig
        // exists.
        FXPedalDelay delay { rig.connection };
        FXPedalModulation modulation { rig.connection };
    };
}

TEST (PedalsOnSimulatedDevice, ControlsSendTheirExactMessagesAndNothingElse)
{
    PedalsOnDevice t;

    // Values that differ from what the pedals show, so each change is a change.
    const auto other = [] (const juce::Slider& knob, int value) { return (int) knob.getValue() == value ? value - 1 : value; };
    const auto feedback = other (t.delay.feedbackKnob, 20);
    const auto time = other (t.delay.timeKnob, 300);
    const auto speed = other (t.modulation.speedKnob, 99);
    const auto type = t.modulation.selectedType() == 3 ? 2 : 3;
    const auto delayOn = t.delay.footSwitch.getToggleState() ? 0 : 1;

    struct Case { const char* what; std::function<void()> act; Bytes head; };
    // Each head is 0x03, the parameter id, 0, the value's byte count and then the value. A delay
    // time of 300 goes as two bytes, low first: 44, then 1.
    const Case cases[] = {
        { "delay feedback", [&] { t.delay.feedbackKnob.setValue (feedback, juce::sendNotificationSync); }, { 0x03, 24, 0, 1, feedback } },
        { "delay time", [&] { t.delay.timeKnob.setValue (time, juce::sendNotificationSync); },
          { 0x03, 27, 0, 2, time & 0xff, time >> 8 } },
        { "delay switch", [&] { t.delay.footSwitch.triggerClick(); }, { 0x03, 16, 0, 1, delayOn } },
        { "modulation type", [&] { t.modulation.typeSelector.setSelectedItemIndex (type, juce::sendNotificationSync); },
          { 0x03, 18, 0, 1, type } },
        { "modulation speed", [&] { t.modulation.speedKnob.setValue (speed, juce::sendNotificationSync); }, { 0x03, 22, 0, 1, speed } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = t.device->receivedCount();
        c.act();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.device->receivedCount() > before; }));
        t.settle();
        const auto got = t.receivedSince (before, (int) c.head.size());
        // Exactly one message per change; any further message would show up here.
        ASSERT_EQ (got.size(), 1u);
        EXPECT_EQ (got[0], c.head);
    }

    EXPECT_EQ (t.device->patchValue (24), feedback);
    // Parameter 27 holds the low byte of the delay time and parameter 28 the high byte.
    EXPECT_EQ (t.device->patchValue (27) + 256 * t.device->patchValue (28), time);
    EXPECT_EQ (t.device->patchValue (18), type);
}

TEST (PedalsOnSimulatedDevice, DeviceReportsMoveThePedalsAndNothingGoesBack)
{
    // Reports of feedback (24), delay type (23), the delay switch (16), modulation type (18) and
    // speed (22) must move the pedals. The wait checks the shown type texts and the knob values.
    PedalsOnDevice t;
    const auto before = t.device->receivedCount();

    t.device->turnKnob (24, 9);
    t.device->turnKnob (23, 2);
    t.device->turnKnob (16, t.delay.footSwitch.getToggleState() ? 0 : 1);
    t.device->turnKnob (18, 3);
    t.device->turnKnob (22, 64);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        return t.delay.feedbackKnob.getValue() == 9.0 && t.delay.typeSelector.getText() == "TAPE"
               && t.modulation.typeSelector.getText() == "TREMOLO" && t.modulation.speedKnob.getValue() == 64.0;
    }));
    EXPECT_EQ (t.delay.footSwitch.getToggleState(), t.device->patchValue (16) != 0);
    t.settle();

    // No report was echoed back to the device.
    EXPECT_EQ (t.device->receivedCount(), before);
}

TEST (PedalsOnSimulatedDevice, APatchChangedOnTheDeviceIsNotAnEdit)
{
    PedalsOnDevice t;

    // An edit first, so that the change back is seen.
    t.modulation.knob21.setValue (t.modulation.knob21.getValue() == 5.0 ? 6 : 5, juce::sendNotificationSync);
    // The edit marks the patch edited, so the later change to slot 5 has a flag to clear.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.rig.connection.isPatchEdited(); }));
    t.settle();
    const auto before = t.device->receivedCount();

    // The device selects slot 5 and reports its sound: every pedal value differs.
    t.device->sendRaw ({ 0x02, 6, 5 });
    std::vector<std::uint8_t> sound (64, 0);
    // A 64-byte report in which the value for parameter id sits at byte 3 + id.
    sound[0] = 0x03; sound[1] = 1; sound[3] = 43;
    // The delay time is 0x58 + 2 × 256 = 600, from ids 27 and 28.
    const std::pair<int, int> values[] = { { 15, t.modulation.footSwitch.getToggleState() ? 0 : 1 },
                                           { 16, t.delay.footSwitch.getToggleState() ? 0 : 1 },
                                           { 18, t.modulation.selectedType() == 1 ? 2 : 1 },
                                           { 23, t.delay.selectedType() == 3 ? 1 : 3 },
                                           { 19, 11 }, { 20, 33 }, { 21, 44 }, { 22, 55 },
                                           { 24, 17 }, { 26, 66 }, { 27, 0x58 }, { 28, 2 } };
    for (auto [id, value] : values)
        sound[(size_t) (3 + id)] = (std::uint8_t) value;
    t.device->sendRaw (sound);

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        return t.rig.connection.getCurrentSlot() == 5 && t.delay.timeKnob.getValue() == 600.0
               && t.modulation.knob21.getValue() == 44.0;
    }));
    t.settle();

    EXPECT_EQ ((int) *t.modulation.selectedType(), (int) sound[3 + 18]);
    EXPECT_EQ ((int) *t.delay.selectedType(), (int) sound[3 + 23]);
    EXPECT_EQ (t.delay.footSwitch.getToggleState(), sound[3 + 16] != 0);
    EXPECT_EQ (t.modulation.footSwitch.getToggleState(), sound[3 + 15] != 0);
    // The device's own patch change clears both the edited flag and the Value the interface
    // observes.
    EXPECT_FALSE (t.rig.connection.isPatchEdited());
    EXPECT_FALSE ((bool) t.rig.connection.getPatchEditedValue().getValue());
    EXPECT_EQ (t.device->receivedCount(), before);
}
