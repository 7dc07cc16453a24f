/*
 * Tests the amp settings page against an offline connection. The tests check the message each
 * control sends, which controls each product and range shows, device values moving controls
 * without sending anything back, the routing interlock, reconnects and disconnects, and the line
 * out knob with its save flow. PageTest builds a page on a connection, announces the product and
 * records how many messages were already sent, so that sent() returns only what the test itself
 * caused. AlertAnswerer closes modal alert windows from a timer. Each action goes through a helper
 * that pumps afterwards, so its effects are handled before the test checks them.
 */
#include "editor/AmpSettings.h"

#include "device/state/AmpConnection.h"
#include "editor/model/AmpLists.h"
#include "rigs/OfflineConnection.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampSettingsTests
{

namespace
{
    using Bytes = std::vector<int>;
    using Rules = AmpSettingsRules;

    // Every helper below calls this after acting, so anything the action left pending is handled
    // before the test looks at the page or at the sent messages.
    void pump() { UiTestHelpers::deliverPending(); }

    // An identified product whose page has heard the connection announce it.
    struct PageTest
    {
        explicit PageTest (int productId, int rangeId, std::optional<VersionNumber> firmware = {})
            : link (productId, rangeId)
        {
            // The firmware is set before the page exists and before the announcement, so the page
            // already sees the version when it first reacts to the product; the line out tests
            // depend on this.
            if (firmware)
                AmpConnectionTestSeam::setFirmwareVersion (link.connection, firmware->major, firmware->minor, firmware->revision);
            page = std::make_unique<AmpSettings> (link.connection);
            page->setSize (270, 445);
            // This announcement is what makes the page pick the controls for this product and
            // range.
            link.connection.sendChangeMessage();
            pump();
            // Messages sent while the page is set up fall before this mark, so sent() never
            // includes them.
            first = link.sentCount();
        }

        ~PageTest()
        {
            // The page is dropped first and its pending messages are delivered while the
            // connection it listens to still exists.
            page = nullptr;
            pump();
        }

        // Each message since the test began, as its header and payload
        // (bytes 0 to 3 + count).
        std::vector<Bytes> sent() const
        {
            std::vector<Bytes> out;
            const auto all = link.sender.all();
            for (size_t i = first; i < all.size(); ++i)
            {
                const auto& m = all[i].message;
                // Each message is cut to its header plus the count in byte 3, at most 20 payload
                // bytes. For example, {0x08, 26, 0, 1, 2} has a count of 1 and keeps 5 bytes, and
                // the save message has a count of 6 and keeps 10.
                out.push_back (Bytes (m.begin(), m.begin() + 4 + std::min<int> (m[3], 20)));
            }
            return out;
        }

        // Moves the mark to the current count, so a case in a loop checks only its own messages.
        void clearSent() { first = link.sentCount(); }

        // Values as the decoder writes them: with their change message.
        void deviceReports (std::initializer_list<std::pair<int, int>> values)
        {
            // Each value is stored without its own notification, and a single change message
            // follows for the whole batch. The cast keeps only values from 0 to 255 meaningful.
            for (auto [id, value] : values)
                link.connection.getSystemParams().setValue (id, (unsigned char) value, false);
            link.connection.getSystemParams().sendChangeMessage();
            pump();
        }

        void click (juce::Button& button)
        {
            // triggerClick flips a toggle, so repeated clicks on one button alternate between on
            // and off.
            button.triggerClick();
            pump();
        }

        void choose (juce::ComboBox& box, int id)
        {
            // The synchronous notification runs the box's listener, and any send it makes, before
            // the pump.
            box.setSelectedId (id, juce::sendNotificationSync);
            pump();
        }

        OfflineConnection link;
        std::unique_ptr<AmpSettings> page;
        size_t first = 0;
    };

    // Answers every alert window that runs modally by clicking the button
    // with that caption, after `look` has seen it. Its timer also runs
    // inside the windows' own modal loops.
    struct AlertAnswerer : private juce::Timer
    {
        explicit AlertAnswerer (juce::String captionToClick, std::function<void (juce::AlertWindow&)> lookAt = {})
            : caption (std::move (captionToClick)), look (std::move (lookAt))
        {
            // Polls every 20 ms. A timer also fires inside a nested modal loop, which is how this
            // object reaches a window that blocks the test.
            startTimer (20);
        }

        ~AlertAnswerer() override { stopTimer(); }

        void timerCallback() override
        {
            auto* alert = UiTestHelpers::currentModalAlert();
            // This skips the alert it is already answering, because that window can stay current
            // for a few ticks after its button is clicked, and it should be counted once. The
            // SafePointer becomes null once that window is deleted.
            if (alert == nullptr || (answering != nullptr && answering.getComponent() == alert))
                return;
            answering = alert;
            // The count goes up before `look` runs and before the click, so a test can wait for
            // it. `look` sees the window while it is still open.
            ++answered;
            if (look)
                look (*alert);
            UiTestHelpers::clickAlertButton (*alert, caption);
        }

        juce::String caption;
        std::function<void (juce::AlertWindow&)> look;
        juce::Component::SafePointer<juce::AlertWindow> answering;
        int answered = 0;
    };
}

// All cases share one page, so state carries over between them. The stereo widening toggle is
// clicked twice: the first click turns it on (three messages with 100) and the second turns it off
// (the same three with 25).
TEST (AmpSettings, EachSettingSendsItsMessage)
{
    PageTest t (1, 100);

    struct Case
    {
        const char* name;
        std::function<void (PageTest&)> act;
        std::vector<Bytes> sends;
    };
    // Most settings go out as {0x08, id, 0, 1, value}. The audio mode uses header 0x0F with id 40,
    // and a box choice sends one less than its item id, for example noise gate item 3 sends value
    // 2.
    const Case cases[] = {
        { "noise gate High", [] (PageTest& s) { s.choose (s.page->noiseGateBox, 3); }, { { 0x08, 26, 0, 1, 2 } } },
        { "audio mode mono", [] (PageTest& s) { s.choose (s.page->audioModeBox, 2); }, { { 0x0F, 40, 0, 1, 1 } } },
        { "MIDI all channels", [] (PageTest& s) { s.choose (s.page->midiChannelBox, 17); }, { { 0x08, 13, 0, 1, 16 } } },
        { "stereo widening on", [] (PageTest& s) { s.click (s.page->broadfieldStereoToggle); },
          { { 0x08, 33, 0, 1, 100 }, { 0x08, 34, 0, 1, 100 }, { 0x08, 32, 0, 1, 100 } } },
        { "stereo widening off", [] (PageTest& s) { s.click (s.page->broadfieldStereoToggle); },
          { { 0x08, 33, 0, 1, 25 }, { 0x08, 34, 0, 1, 25 }, { 0x08, 32, 0, 1, 25 } } },
        { "noise reduction", [] (PageTest& s) { s.click (s.page->noiseReductionToggle); }, { { 0x08, 28, 0, 1, 1 } } },
        { "line in to emulated", [] (PageTest& s) { s.click (s.page->lineInEmulatedToggle); }, { { 0x08, 15, 0, 1, 1 } } },
        { "USB in to emulated", [] (PageTest& s) { s.click (s.page->usbInEmulatedToggle); }, { { 0x08, 16, 0, 1, 1 } } },
        { "line in to power amp", [] (PageTest& s) { s.click (s.page->lineInPowerAmpToggle); }, { { 0x08, 27, 0, 1, 1 } } },
        { "USB in to power amp", [] (PageTest& s) { s.click (s.page->usbInPowerAmpToggle); }, { { 0x08, 25, 0, 1, 1 } } },
        { "effects loop", [] (PageTest& s) { s.click (s.page->effectsLoopToggle); }, { { 0x08, 14, 0, 1, 1 } } },
    };
    for (const auto& c : cases)
    {
        t.clearSent();
        c.act (t);
        EXPECT_EQ (t.sent(), c.sends) << c.name;
    }
}

// Product 17 uses the footcontroller box, not the footswitch one. Mode items 2 and 1 send 1 and 0
// on id 28. The patch boxes send their item id as it stands. Reamping shares 0x0F id 40 with the
// audio mode and sends 2 when on and 0 when off.
TEST (AmpSettings, FootcontrollerProductsSendModesPatchesAndReamping)
{
    PageTest t (17, 10);
    EXPECT_TRUE (t.page->footControllerModeBox.isVisible());
    EXPECT_FALSE (t.page->footSwitchModeBox.isVisible());

    t.choose (t.page->footControllerModeBox, 2);
    t.choose (t.page->footControllerModeBox, 1);
    t.choose (t.page->patchOneBox, 3);
    t.choose (t.page->patchTwoBox, 5);
    t.click (t.page->speakerMuteToggle);
    t.click (t.page->reampingToggle);
    t.click (t.page->reampingToggle);
    EXPECT_EQ (t.sent(), (std::vector<Bytes> { { 0x08, 28, 0, 1, 1 }, { 0x08, 28, 0, 1, 0 }, { 0x08, 29, 0, 1, 3 },
                                                { 0x08, 30, 0, 1, 5 }, { 0x08, 41, 0, 1, 1 }, { 0x0F, 40, 0, 1, 2 },
                                                { 0x0F, 40, 0, 1, 0 } }));

    // Each picker greys out the other's choice.
    EXPECT_FALSE (t.page->patchTwoBox.isItemEnabled (3));
    // After the choices above, patch one holds 3 and patch two holds 5.
    EXPECT_FALSE (t.page->patchOneBox.isItemEnabled (5));
    EXPECT_TRUE (t.page->patchOneBox.isItemEnabled (3));

    // Alternative mode hides both pickers and their labels.
    t.choose (t.page->footControllerModeBox, 2);
    for (auto* c : std::initializer_list<juce::Component*> { &t.page->patchOneBox, &t.page->patchTwoBox,
                                                             &t.page->patchOneLabel, &t.page->patchTwoLabel })
        EXPECT_FALSE (c->isVisible());
}

// Device value 1 on id 26 selects noise gate item 2, one more than the value. MIDI value 4 selects
// index 4. Value 64 on id 32 reads as widening on, and id 5 carries the line out knob's raw value.
TEST (AmpSettings, DeviceValuesMoveTheControlsAndNothingGoesBack)
{
    PageTest t (1, 100);
    t.deviceReports ({ { 26, 1 }, { 13, 4 }, { 28, 1 }, { 32, 64 }, { 15, 1 }, { 16, 0 }, { 25, 1 }, { 27, 1 },
                       { 14, 1 }, { 5, 170 } });
    EXPECT_EQ (t.page->noiseGateBox.getSelectedId(), 2);
    EXPECT_EQ (t.page->midiChannelBox.getSelectedItemIndex(), 4);
    EXPECT_TRUE (t.page->noiseReductionToggle.getToggleState());
    EXPECT_TRUE (t.page->broadfieldStereoToggle.getToggleState());
    EXPECT_TRUE (t.page->lineInEmulatedToggle.getToggleState());
    EXPECT_FALSE (t.page->usbInEmulatedToggle.getToggleState());
    EXPECT_TRUE (t.page->usbInPowerAmpToggle.getToggleState());
    EXPECT_TRUE (t.page->effectsLoopToggle.getToggleState());
    EXPECT_EQ (t.page->lineOutKnob.getValue(), 170.0);

    // 63 shows stereo widening off; a value without an item clears a box.
    t.deviceReports ({ { 32, 63 }, { 26, 7 } });
    EXPECT_FALSE (t.page->broadfieldStereoToggle.getToggleState());
    // Noise gate value 7 would be item 8, which the box lacks, so nothing is selected.
    EXPECT_EQ (t.page->noiseGateBox.getSelectedId(), 0);

    EXPECT_TRUE (t.sent().empty());
}

TEST (AmpSettings, ProductsShowTheirOwnControls)
{
    {
        // Product 144 keeps the page visible but shows none of its children.
        PageTest t (144, 0);
        EXPECT_TRUE (t.page->isVisible());
        for (auto* child : t.page->getChildren())
            EXPECT_FALSE (child->isVisible()) << child->getName();
    }
    {
        // Product 48 uses the footswitch box. Its item 3 sends 2 on id 28, the same id the
        // footcontroller mode uses.
        PageTest t (48, 80);
        EXPECT_EQ (t.page->footControllerModeLabel.getText(), "VK-31 FOOT CONTROLLER MODE");
        EXPECT_TRUE (t.page->footSwitchModeBox.isVisible());
        EXPECT_TRUE (t.page->footSettingsButton.isVisible());
        EXPECT_FALSE (t.page->patchOneBox.isVisible());
        EXPECT_FALSE (t.page->speakerMuteToggle.isVisible());
        t.choose (t.page->footSwitchModeBox, 3);
        EXPECT_EQ (t.sent(), (std::vector<Bytes> { { 0x08, 28, 0, 1, 2 } }));
    }
    {
        PageTest t (32, 10);
        EXPECT_EQ (t.page->patchOneBox.getNumItems(), 12);
        // The twelve items continue at index 6 with the second bank's voices.
        EXPECT_EQ (t.page->patchOneBox.getItemText (6), ampSecondBankVoices()[0]);
    }
    {
        PageTest t (16, 10);
        EXPECT_EQ (t.page->patchTwoBox.getNumItems(), 6);
        EXPECT_EQ (t.page->titleLabel.getText(), t.link.connection.getFamilyName().toUpperCase() + " SETTINGS");
    }
    {
        // Product 90 shows only the title.
        PageTest t (90, 0);
        EXPECT_TRUE (t.page->titleLabel.isVisible());
        int shown = 0;
        for (auto* child : t.page->getChildren())
            shown += child->isVisible() ? 1 : 0;
        EXPECT_EQ (shown, 1);
    }
}

TEST (AmpSettings, TheRoutingInterlockOfTwoModels)
{
    // Range 229 of product 1 has the interlock. With the effects loop and line in to emulated both
    // on, three routing toggles are disabled and USB in to power amp stays enabled.
    PageTest t (1, 229);
    t.deviceReports ({ { 14, 1 }, { 15, 1 } });
    for (auto* toggle : { &t.page->lineInEmulatedToggle, &t.page->lineInPowerAmpToggle, &t.page->usbInEmulatedToggle })
        EXPECT_FALSE (toggle->isEnabled());
    EXPECT_TRUE (t.page->usbInPowerAmpToggle.isEnabled());

    // Loop off: the three are enabled, line in to emulated goes off without a message.
    t.click (t.page->effectsLoopToggle);
    // Only the loop's message is sent. Line in to emulated is switched off on the page alone, with
    // no message of its own.
    EXPECT_EQ (t.sent(), (std::vector<Bytes> { { 0x08, 14, 0, 1, 0 } }));
    EXPECT_FALSE (t.page->lineInEmulatedToggle.getToggleState());
    for (auto* toggle : { &t.page->lineInEmulatedToggle, &t.page->lineInPowerAmpToggle, &t.page->usbInEmulatedToggle })
        EXPECT_TRUE (toggle->isEnabled());

    // Another range of the same product has no interlock.
    PageTest other (1, 100);
    other.deviceReports ({ { 14, 1 } });
    EXPECT_TRUE (other.page->lineInEmulatedToggle.isEnabled());
}

TEST (AmpSettings, ReconnectingResetsTheAudioModeWithoutSending)
{
    PageTest t (1, 100);
    // Audio mode item 3 is chosen and its message is cleared, so only what the reconnect sends is
    // checked.
    t.choose (t.page->audioModeBox, 3);
    t.clearSent();
    // A second announcement puts the audio mode back to item 1 without sending anything.
    t.link.connection.sendChangeMessage();
    pump();
    EXPECT_EQ (t.page->audioModeBox.getSelectedId(), 1);
    EXPECT_TRUE (t.sent().empty());

    // Gone: the page hides and a click sends nothing.
    t.link.connection.disconnected();
    pump();
    EXPECT_FALSE (t.page->isVisible());
    // Both changes are made directly, without the helpers, and are pumped once.
    t.page->noiseGateBox.setSelectedId (2, juce::sendNotificationSync);
    t.page->broadfieldStereoToggle.triggerClick();
    pump();
    EXPECT_TRUE (t.sent().empty());
}

TEST (AmpSettings, LineOutKnobAndItsSave)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    // Firmware 1.2.0 shows the line out knob and the save button, while 1.1.9 does not (see the
    // last test).
    PageTest t (128, 10, VersionNumber (1, 2, 0));
    ASSERT_TRUE (t.page->lineOutKnob.isVisible());
    ASSERT_TRUE (t.page->saveButton.isVisible());
    EXPECT_TRUE (t.page->requestBiasButton.isVisible());
    // Raw value 170 reads as 0.0 dB, the same value the device reported earlier.
    EXPECT_EQ (t.page->lineOutKnob.getTextFromValue (170.0), "0.0 dB");

    t.page->lineOutKnob.setValue (200.0, juce::sendNotificationSync);
    for (int id = 0; id < 5; ++id)
        t.link.connection.getSystemParams().setValue (id, (unsigned char) (10 + id), false);
    t.clearSent();

    // Save: the first six system values, stored; the button greys out for a
    // second, then the confirmation shows.
    juce::String confirmation;
    bool enabledWhenShown = false;
    AlertAnswerer answerer ("OK", [&] (juce::AlertWindow& box)
    {
        confirmation = box.getName();
        enabledWhenShown = t.page->saveButton.isEnabled();
    });
    t.click (t.page->saveButton);
    // The save message starts at id 0 with a count of 6 and carries 10 to 14, then the knob's 200.
    // This shows that the knob writes system value 5.
    EXPECT_EQ (t.sent(), (std::vector<Bytes> { { 0x08, 0, 1, 6, 10, 11, 12, 13, 14, 200 } }));
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! t.page->saveButton.isEnabled(); }));
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return answerer.answered == 1; }));
    EXPECT_EQ (confirmation.toUpperCase(), "SETTINGS SAVED SUCCESSFULLY!");
    // The button was enabled again when the confirmation appeared, so the box follows the end of
    // the greyed-out period.
    EXPECT_TRUE (enabledWhenShown);
    pump();
    EXPECT_FALSE (t.page->isSaveConfirmationPending());

    // A device report within the second enables the button at once: no box.
    t.click (t.page->saveButton);
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! t.page->saveButton.isEnabled(); }));
    // A device report while the button is grey ends the wait at once, and no confirmation box is
    // shown.
    t.deviceReports ({ { 3, 20 } });
    EXPECT_TRUE (t.page->saveButton.isEnabled());
    EXPECT_FALSE (t.page->isSaveConfirmationPending());

    // The link lost within the second: no box either, and no timer left.
    t.click (t.page->saveButton);
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! t.page->saveButton.isEnabled(); }));
    t.link.connection.disconnected();
    pump();
    // Still 1: losing the link while waiting cancels the confirmation, and no second box appears.
    EXPECT_EQ (answerer.answered, 1);
    EXPECT_FALSE (t.page->isSaveConfirmationPending());
}

TEST (AmpSettings, LineOutNeedsFirmwareOneTwo)
{
    // 1.1.9 falls just below 1.2.0 and hides both controls, while 2.0.0 shows the knob.
    PageTest old (128, 10, VersionNumber (1, 1, 9));
    EXPECT_FALSE (old.page->lineOutKnob.isVisible());
    EXPECT_FALSE (old.page->saveButton.isVisible());
    PageTest newer (128, 10, VersionNumber (2, 0, 0));
    EXPECT_TRUE (newer.page->lineOutKnob.isVisible());
}
} // namespace ampSettingsTests
