#include "editor/AmpSettings.h"

#include "base/Capitals.h"
#include "base/Crc16Xmodem.h"
#include "base/Resources.h"
#include "device/state/AmpConnection.h"
#include "editor/FootSettings.h"
#include "editor/NoiseToggles.h"
#include "editor/model/FootSwitchPacking.h"
#include "device/state/DeviceTable.h"
#include "base/UiStrings.h"
#include "editor/model/AmpLists.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampSettingsDialogsTests
{

namespace
{
    void pump() { UiTestHelpers::deliverPending(); }

    // Runs `look` on each alert window that runs modally, then clicks the
    // button with the caption (none when it is empty). Its timer also runs
    // inside the windows' own modal loops.
    struct WhenShown : private juce::Timer
    {
        WhenShown (juce::String captionToClick, std::function<void (juce::AlertWindow&)> lookAt)
            : caption (std::move (captionToClick)), look (std::move (lookAt))
        {
            startTimer (20);
        }

        ~WhenShown() override { stopTimer(); }

        void timerCallback() override
        {
            auto* alert = UiTestHelpers::currentModalAlert();
            if (alert == nullptr || (seen != nullptr && seen.getComponent() == alert))
                return;
            seen = alert;
            ++shown;
            look (*alert);
            if (caption.isNotEmpty())
                UiTestHelpers::clickAlertButton (*alert, caption);
        }

        juce::String caption;
        std::function<void (juce::AlertWindow&)> look;
        juce::Component::SafePointer<juce::AlertWindow> seen;
        int shown = 0;
    };

    NoiseToggles* togglesOf (juce::AlertWindow& window)
    {
        for (int i = 0; i < window.getNumCustomComponents(); ++i)
            if (auto* panel = dynamic_cast<NoiseToggles*> (window.getCustomComponent (i)))
                return panel;
        return nullptr;
    }

    std::vector<RecordingSender::Sent> sentWith (const OfflineConnection& link, std::uint8_t opcode)
    {
        std::vector<RecordingSender::Sent> found;
        for (const auto& s : link.sender.all())
            if (s.message[0] == opcode)
                found.push_back (s);
        return found;
    }

    // A product-18 amplifier of range 40 with a sound and a reported block.
    struct ManualModeRig
    {
        ManualModeRig()
        {
            // The device reported the whole sound it plays.
            std::array<unsigned char, 43> sound {};
            for (int id = 1; id <= 43; ++id)
                sound[(size_t) id - 1] = (unsigned char) (100 + id);
            DeviceReports::patchValues (link.connection, 1, 43, sound.data());
            link.connection.getSystemParams().setValue (10, 40, false);
            for (int i = 0; i < 20; ++i)
                reported[(size_t) i] = (std::uint8_t) (200 + i);
            std::fill (reported.begin() + 14, reported.end(), 0);
            reported[15] = 1;   // voice 2's gate on
            AmpConnectionTestSeam::setGlobalBlock (link.connection, reported.data());
        }

        OfflineConnection link { 18, 40 };
        std::array<std::uint8_t, 20> reported {};
    };
}

TEST (ManualModeDialog, SaveSendsTheGlobalBlockWithTheCurrentSound)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    ManualModeRig rig;

    std::array<bool, 6> shownStates {};
    WhenShown answer ({}, [&] (juce::AlertWindow& window)
    {
        auto* panel = togglesOf (window);
        ASSERT_NE (panel, nullptr);
        shownStates = panel->states();
        panel->toggles[0].setToggleState (true, juce::dontSendNotification);   // voice 1's gate on

        // Pictured once the switches have slid, then saved.
        juce::Component::SafePointer<juce::AlertWindow> safe (&window);
        juce::Timer::callAfterDelay (400, [safe]
        {
            if (safe == nullptr)
                return;
            EXPECT_TRUE (PixelProbe::keep (safe->createComponentSnapshot (safe->getLocalBounds()), "e4-manual-mode-dialog.png"));
            UiTestHelpers::clickAlertButton (*safe, TRANS ("Save").toUpperCase());
        });
    });
    AmpSettings::launchManualSettingsAlert (rig.link.connection);
    EXPECT_EQ (answer.shown, 1);
    EXPECT_EQ (shownStates, (std::array<bool, 6> { false, true, false, false, false, false }));

    auto expected = rig.reported;
    expected[2] = 111;    // Resonance at k = 2 for range 40
    expected[5] = 112;    // Presence at 3 + k
    expected[9] = 138;
    expected[10] = 139;
    expected[11] = 104;
    expected[12] = 105;
    expected[13] = 106;
    const std::uint8_t gates[6] { 1, 1, 0, 0, 0, 0 };
    std::copy (std::begin (gates), std::end (gates), expected.begin() + 14);

    const auto sent = sentWith (rig.link, 0xB2);
    ASSERT_EQ (sent.size(), 1u);
    const auto& m = sent[0].message;
    EXPECT_EQ (m[3], 20);
    EXPECT_TRUE (std::equal (expected.begin(), expected.end(), m.begin() + 4));
    const int crc = crc16Xmodem (expected.data(), (unsigned int) expected.size());
    EXPECT_EQ (m[1], (crc >> 8) & 0xff);
    EXPECT_EQ (m[2], crc & 0xff);
    EXPECT_EQ (rig.link.connection.getGlobalBlock(), expected);
}

TEST (ManualModeDialog, CancelOrUnplugSendsNothing)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    {
        ManualModeRig rig;
        WhenShown answer (TRANS ("Cancel").toUpperCase(), [] (juce::AlertWindow& window)
        {
            togglesOf (window)->toggles[3].setToggleState (true, juce::dontSendNotification);
        });
        AmpSettings::launchManualSettingsAlert (rig.link.connection);
        EXPECT_EQ (answer.shown, 1);
        EXPECT_TRUE (sentWith (rig.link, 0xB2).empty());
        EXPECT_EQ (rig.link.connection.getGlobalBlock(), rig.reported);
    }
    {
        // Unplugged while it is open: it closes by itself, and a Save that
        // could not be pressed in time is not sent.
        ManualModeRig rig;
        WhenShown unplug ({}, [&] (juce::AlertWindow&) { rig.link.connection.disconnected(); });
        AmpSettings::launchManualSettingsAlert (rig.link.connection);
        EXPECT_EQ (unplug.shown, 1);
        EXPECT_TRUE (sentWith (rig.link, 0xB2).empty());
        // The block of the device that went away is forgotten.
        EXPECT_EQ (rig.link.connection.getGlobalBlock(), (std::array<std::uint8_t, 20> {}));
    }
}

// The six gate switches name the voices as the amp panel's voice selector
// does: the voice list's English names, each in the user's language and in
// capitals. Pictured in each language for a person to look at.
TEST (ManualModeDialog, VoiceSwitchesNameTheVoicesInTheUsersLanguage)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    struct RestoreEnglish { ~RestoreEnglish() { installLanguage (1); } } restore;

    const struct { int index; const char* name; const char* firstVoice; const char* secondVoice; } languages[] = {
        { 1, "English",    "CLEAN WARM",    "CLEAN BRIGHT" },
        { 2, "Spanish",    "LIMPIO C\xc3\x81LIDO", "LIMPIO BRILLANTE" },
        { 3, "French",     "CLAIR CHAUD",   "CLAIR BRILLANT" },
        { 4, "Portuguese", "LIMPO QUENTE",  "LIMPO BRILHANTE" },
    };

    for (const auto& language : languages)
    {
        installLanguage (language.index);
        const auto& voices = ampVoices();
        ASSERT_EQ (voices.size(), 6);

        NoiseToggles panel ({});
        for (int i = 0; i < voices.size(); ++i)
            EXPECT_EQ (panel.toggles[(size_t) i].getButtonText(), inCapitals (juce::translate (voices[i])))
                << language.name << " voice " << i;
        EXPECT_EQ (panel.toggles[0].getButtonText(), juce::String::fromUTF8 (language.firstVoice)) << language.name;
        EXPECT_EQ (panel.toggles[1].getButtonText(), juce::String::fromUTF8 (language.secondVoice)) << language.name;

        // The same names in the dialog itself.
        ManualModeRig rig;
        juce::StringArray shown;
        WhenShown answer ({}, [&] (juce::AlertWindow& window)
        {
            auto* toggles = togglesOf (window);
            ASSERT_NE (toggles, nullptr);
            for (auto& toggle : toggles->toggles)
                shown.add (toggle.getButtonText());

            juce::Component::SafePointer<juce::AlertWindow> safe (&window);
            const auto shot = juce::String ("manual-mode-voices-") + language.name + ".png";
            juce::Timer::callAfterDelay (400, [safe, shot]
            {
                if (safe == nullptr)
                    return;
                EXPECT_TRUE (PixelProbe::keep (safe->createComponentSnapshot (safe->getLocalBounds()), shot));
                UiTestHelpers::clickAlertButton (*safe, TRANS ("Cancel").toUpperCase());
            });
        });
        AmpSettings::launchManualSettingsAlert (rig.link.connection);
        EXPECT_EQ (answer.shown, 1) << language.name;
        juce::StringArray expected;
        for (auto& toggle : panel.toggles)
            expected.add (toggle.getButtonText());
        EXPECT_EQ (shown, expected) << language.name;
        EXPECT_TRUE (sentWith (rig.link, 0xB2).empty()) << language.name;
    }
}

TEST (FootSettings, SwitchChoicesPackIntoTwoParameters)
{
    OfflineConnection link (48, 80);
    FootSettings panel (link.connection);
    const auto first = link.sentCount();

    struct Step { juce::ComboBox& box; int index; int expectedFirst, expectedSecond; std::vector<int> sends; };
    const auto sent29and30 = [&] (size_t from)
    {
        std::vector<int> values;
        const auto all = link.sender.all();
        for (size_t i = from; i < all.size(); ++i)
        {
            EXPECT_EQ (all[i].message[0], 0x08);
            values.push_back (all[i].message[1] * 1000 + all[i].message[4]);
        }
        return values;
    };

    const Step steps[] = {
        { panel.switchBox1, 9, 9, 9, { 29 * 1000 + 0x99 } },   // the looper takes both
        { panel.switchBox2, 1, 0, 1, { 29 * 1000 + 0x01 } },   // leaving it takes the first back to 0
        { panel.switchBox1, 2, 2, 1, { 29 * 1000 + 0x21 } },
        { panel.switchBox2, 5, 2, 5, { 29 * 1000 + 0x25 } },
    };
    for (const auto& s : steps)
    {
        const auto from = link.sentCount();
        s.box.setSelectedItemIndex (s.index, juce::sendNotificationSync);
        EXPECT_EQ (panel.switchBox1.getSelectedItemIndex(), s.expectedFirst) << s.index;
        EXPECT_EQ (panel.switchBox2.getSelectedItemIndex(), s.expectedSecond) << s.index;
        EXPECT_EQ (sent29and30 (from), s.sends) << s.index;
    }

    // The third and fourth never offer the looper.
    EXPECT_EQ (panel.switchBox3.getNumItems(), 9);
    EXPECT_EQ (panel.switchBox1.getNumItems(), 10);
    const auto from = link.sentCount();
    panel.switchBox3.setSelectedItemIndex (6, juce::sendNotificationSync);
    panel.switchBox4.setSelectedItemIndex (8, juce::sendNotificationSync);
    EXPECT_EQ (sent29and30 (from), (std::vector<int> { 30 * 1000 + 0x60, 30 * 1000 + 0x68 }));
    EXPECT_GT (link.sentCount(), first);
}

TEST (FootSettings, ShowsTheDeviceValuesAndSendsNothingWithoutAModel)
{
    OfflineConnection link (48, 80);
    link.connection.getSystemParams().setValue (29, 0x9F, false);
    link.connection.getSystemParams().setValue (30, 0x68, false);
    FootSettings panel (link.connection);
    EXPECT_EQ (panel.switchBox1.getSelectedItemIndex(), 9);
    EXPECT_EQ (panel.switchBox2.getSelectedId(), 0);      // 15 names no function
    EXPECT_EQ (panel.switchBox3.getSelectedItemIndex(), 6);
    EXPECT_EQ (panel.switchBox4.getSelectedItemIndex(), 8);

    link.connection.disconnected();
    const auto before = link.sentCount();
    panel.switchBox3.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (link.sentCount(), before);
}
// While the dialog is open the device may report its switches again (set on
// the amplifier, or by another program): the boxes follow each report of
// their own byte, and a choice in one box sends its pair's byte with the
// other switch as the device holds it, also when the report has not yet
// reached the boxes. For every product with the five-button footcontroller,
// and both of its bytes.
TEST (FootSettings, FollowsTheDeviceWhileOpenAndKeepsTheSwitchNotChosen)
{
    using Packing = FootSwitchPacking;
    const auto products = []
    {
        std::vector<const ProductRecord*> found;
        for (const auto& record : DeviceTable::productRecords())
            if (record.traits.hasFootSwitchModes)
                found.push_back (&record);
        return found;
    }();
    ASSERT_FALSE (products.empty());

    struct Pair { int id; int highBox, lowBox; };
    const Pair pairs[] = { { Packing::firstPairId, 0, 1 }, { Packing::secondPairId, 2, 3 } };

    // What the device holds, what it reports while the dialog is open, the
    // box then chosen, its entry, and the byte that must go out.
    struct Case { const char* what; int held, reported; bool high; int chosen; int sent; bool reportShownFirst; };
    const Case cases[] = {
        { "second switch chosen after a report", 0x00, 0x25, false, 1, 0x21, true },
        { "first switch chosen after a report", 0x00, 0x25, true, 7, 0x75, true },
        { "chosen before the report reached the boxes", 0x00, 0x25, false, 1, 0x21, false },
        { "chosen before the report, first switch", 0x33, 0x68, true, 0, 0x08, false },
    };

    for (const auto* product : products)
    {
        ASSERT_FALSE (product->pickerChoices.empty());
        for (const auto& pair : pairs)
        {
            for (const auto& c : cases)
            {
                const auto where = juce::String (c.what) + ", product " + juce::String (product->productId) + ", id "
                                   + juce::String (pair.id);
                OfflineConnection link (product->productId, product->pickerChoices.front().rangeId);
                const unsigned char held = (unsigned char) c.held;
                DeviceReports::systemValues (link.connection, pair.id, 1, &held);
                pump();

                FootSettings panel (link.connection);
                juce::ComboBox* boxes[] = { &panel.switchBox1, &panel.switchBox2, &panel.switchBox3, &panel.switchBox4 };
                auto& high = *boxes[pair.highBox];
                auto& low = *boxes[pair.lowBox];
                EXPECT_EQ (high.getSelectedItemIndex(), c.held / 16) << where;
                EXPECT_EQ (low.getSelectedItemIndex(), c.held & 15) << where;

                const unsigned char reported = (unsigned char) c.reported;
                DeviceReports::systemValues (link.connection, pair.id, 1, &reported);
                if (c.reportShownFirst)
                {
                    pump();
                    EXPECT_EQ (high.getSelectedItemIndex(), c.reported / 16) << where;
                    EXPECT_EQ (low.getSelectedItemIndex(), c.reported & 15) << where;
                }

                const auto from = link.sentCount();
                (c.high ? high : low).setSelectedItemIndex (c.chosen, juce::sendNotificationSync);
                const auto all = link.sender.all();
                ASSERT_EQ (all.size(), from + 1) << where;
                const auto& m = all.back().message;
                EXPECT_EQ ((std::vector<int> { m[0], m[1], m[2], m[3], m[4] }),
                           (std::vector<int> { 0x08, pair.id, 0, 1, c.sent })) << where;
                EXPECT_EQ (high.getSelectedItemIndex(), c.sent / 16) << where;
                EXPECT_EQ (low.getSelectedItemIndex(), c.sent & 15) << where;

                // The other pair's byte was never touched.
                for (const auto& other : pairs)
                    if (other.id != pair.id)
                        EXPECT_EQ (link.connection.getSystemValue (other.id), 0) << where;
            }
        }
    }
}

// The manual-mode dialog's switches follow the device's block while it is
// open: a switch the device changed shows the device's state, one the user
// set and the device left alone keeps the user's; Save sends what is shown.
// Without the device's sound on this link nothing is stored: the tone
// settings would be values nobody chose.
TEST (ManualModeDialog, SwitchesFollowTheDeviceAndNoSoundIsNotStored)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    {
        ManualModeRig rig;
        std::array<bool, 6> afterReport {};
        WhenShown answer ({}, [&] (juce::AlertWindow& window)
        {
            auto* panel = togglesOf (window);
            ASSERT_NE (panel, nullptr);
            panel->toggles[0].setToggleState (true, juce::dontSendNotification);   // the user: voice 1 on

            auto block = rig.reported;
            block[15] = 0;    // the device: voice 2 off, voice 6 on
            block[19] = 1;
            DeviceReports::feed (rig.link.connection, { 0xB1, 0, 0, 20 }, block.data(), 20);
            pump();
            afterReport = panel->states();
            UiTestHelpers::clickAlertButton (window, TRANS ("Save").toUpperCase());
        });
        AmpSettings::launchManualSettingsAlert (rig.link.connection);
        EXPECT_EQ (answer.shown, 1);
        EXPECT_EQ (afterReport, (std::array<bool, 6> { true, false, false, false, false, true }));
        const auto sent = sentWith (rig.link, 0xB2);
        ASSERT_EQ (sent.size(), 1u);
        const std::uint8_t gates[6] { 1, 0, 0, 0, 0, 1 };
        EXPECT_TRUE (std::equal (std::begin (gates), std::end (gates), sent[0].message.begin() + 4 + 14));
    }
    {
        // Plugged in again: the device has not reported the sound it plays.
        ManualModeRig rig;
        DeviceReports::linkOpened (rig.link.connection, 18);
        std::vector<juce::String> told;
        auto hooks = AmpConnection::Hooks {};
        hooks.tellIncomplete = [&told] (const juce::String& title, const juce::String&) { told.push_back (title); };
        rig.link.connection.setHooks (hooks);
        EXPECT_FALSE (AmpSettings::saveManualSettings (rig.link.connection, {}));
        EXPECT_TRUE (sentWith (rig.link, 0xB2).empty());
        EXPECT_EQ (told, (std::vector<juce::String> { TRANS (UiStrings::soundNotReceived) }));
    }
}
} // namespace ampSettingsDialogsTests
