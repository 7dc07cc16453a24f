#include "editor/AmpPanel.h"
#include "editor/AmpSettings.h"
#include "editor/FXComponent.h"
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"
#include "editor/FXPedalTuner.h"
#include "editor/FXPedalTwoKnob.h"
#include "editor/OrlanComponent.h"
#include "widgets/VoiceSelectKnob.h"
#include "widgets/model/VoiceSelectLayout.h"
#include "support/OfflineConnection.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

// What a guitarist sees of the amplifier's editor when the device reports
// its values: every view of the amp side (the panel, the row of pedals with
// the tuner, the settings page) on one connection, the reports handed to the
// connection as the HID thread hands them, and each control read back as it
// is drawn: the lit entry of a selector knob, the selected text of a choice
// box and the type name on a pedal's body, a knob's position and value text,
// a switch's state, names and visibility. Each control is tried at its ends,
// its middle and, where a byte can hold more than the list, one value beyond
// it; nothing goes back to the device.
namespace
{
    using Pedal = EffectsRowRules::Pedal;
    using Knob = AmpPanelRules::Knob;

    void pump (int ms = 30)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    struct AmpEditor
    {
        AmpEditor (int productId, int rangeId, std::optional<VersionNumber> firmware = {})
            : link (productId, rangeId)
        {
            if (firmware)
                link.connection.setFirmwareVersion (firmware->major, firmware->minor, firmware->revision);

            panel = std::make_unique<AmpPanel> (link.connection);
            row = std::make_unique<FXComponent> (link.connection);
            page = std::make_unique<AmpSettings> (link.connection);
            panel->setSize (940, 214);
            row->setSize (1000, 430);
            page->setSize (270, 445);

            link.connection.sendChangeMessage();
            link.connection.getSystemParams().sendChangeMessage();
            pump();
            first = link.sentCount();
        }

        ~AmpEditor()
        {
            page = nullptr;
            row = nullptr;
            panel = nullptr;
            pump();
        }

        // One report as the device sends it, decoded on a thread of its own
        // as the HID thread decodes it; the views then hear the change
        // messages on the message thread.
        void report (const std::vector<int>& bytes)
        {
            DeviceMessage message {};
            for (size_t i = 0; i < bytes.size() && i < message.size(); ++i)
                message[i] = (std::uint8_t) bytes[i];
            std::thread hid ([this, &message] { link.connection.handleReport (message, (int) message.size()); });
            hid.join();
            pump();
        }

        // Patch values from `id` on, in one report; one system value.
        void patchValues (int id, const std::vector<int>& values)
        {
            std::vector<int> bytes { 0x03, id, 0, (int) values.size() };
            bytes.insert (bytes.end(), values.begin(), values.end());
            report (bytes);
        }
        void patchValue (int id, int value) { patchValues (id, { value }); }
        void setting (int id, int value) { report ({ 0x08, id, 0, 1, value }); }

        template <typename P>
        P& pedal (Pedal which) { return dynamic_cast<P&> (row->pedal (which)); }
        FXPedalModulation& modulation() { return pedal<FXPedalModulation> (Pedal::modulation); }
        FXPedalDelay& delay() { return pedal<FXPedalDelay> (Pedal::delay); }
        FXPedalTwoKnob& twoKnob (Pedal which) { return pedal<FXPedalTwoKnob> (which); }
        FXPedalTuner& tuner() { return pedal<FXPedalTuner> (Pedal::tuner); }

        size_t sentSinceStart() const { return link.sentCount() - first; }

        OfflineConnection link;
        std::unique_ptr<AmpPanel> panel;
        std::unique_ptr<FXComponent> row;
        std::unique_ptr<AmpSettings> page;
        size_t first = 0;
    };

    // The entry a selector knob lights, as its style draws it: translated,
    // in capitals; empty when it lights none.
    juce::String litEntry (juce::Slider& selector)
    {
        auto* style = dynamic_cast<VoiceSelectKnob*> (&selector.getLookAndFeel());
        if (style == nullptr)
            return "(not a selector)";
        const auto index = VoiceSelectLayout::selectedIndex (selector.getValue(), style->variant.voiceValueCountsFromZero,
                                                             style->names.size());
        return index < 0 ? juce::String() : juce::translate (style->names[index]).toUpperCase();
    }

    // The text a slider's value box shows (its child label).
    juce::String valueBoxText (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        return "(no value box)";
    }

    // Every rotary knob of the amp side by a short name.
    juce::Slider& knobNamed (AmpEditor& e, const juce::String& name)
    {
        static const std::pair<const char*, Knob> panelKnobs[] = {
            { "gain", Knob::gain }, { "volume", Knob::volume }, { "bass", Knob::bass }, { "middle", Knob::middle },
            { "treble", Knob::treble }, { "ksh", Knob::ksh }, { "resonance", Knob::resonance }, { "presence", Knob::presence },
            { "voice", Knob::voice }, { "vxt", Knob::vxt },
        };
        for (auto [text, knob] : panelKnobs)
            if (name == text)
                return e.panel->knob (knob);

        if (name == "modulation 19")   return e.modulation().knob19;
        if (name == "modulation 20")   return e.modulation().knob20;
        if (name == "modulation 21")   return e.modulation().knob21;
        if (name == "speed")           return e.modulation().speedKnob;
        if (name == "feedback")        return e.delay().feedbackKnob;
        if (name == "delay level")     return e.delay().levelKnob;
        if (name == "time")            return e.delay().timeKnob;
        if (name == "reverb size")     return e.twoKnob (Pedal::reverb).firstKnob;
        if (name == "reverb level")    return e.twoKnob (Pedal::reverb).secondKnob;
        if (name == "blend")           return e.twoKnob (Pedal::distortion).firstKnob;
        if (name == "distortion gain") return e.twoKnob (Pedal::distortion).secondKnob;
        if (name == "sens")            return e.twoKnob (Pedal::noiseGate).firstKnob;
        if (name == "amount")          return e.twoKnob (Pedal::noiseGate).secondKnob;
        if (name == "line out")        return e.page->lineOutKnob;
        ADD_FAILURE() << "no knob " << name;
        return e.panel->knob (Knob::gain);
    }

    // A value that differs from v, reported first so that each case moves
    // its control.
    int otherThan (int v) { return v == 1 ? 2 : 1; }
}

//==============================================================================
// Rotary knobs of the panel, the pedals and the settings page: where the
// knob stands and the text its value popup (or value box) shows.
TEST (DeviceValuesShown, KnobsStandAtTheDevicesValueAndReadItsText)
{
    struct Case
    {
        int product, range;
        const char* knob;
        int id;
        std::vector<int> bytes;   // the values of ids id, id + 1, ... in one report
        double stands;
        const char* text;
        int voice = -1;           // reported first when not -1
    };

    std::vector<Case> cases;

    // The amplifier's knobs of 0 to 127 read from 0.0 to 10.0; a byte beyond
    // the range holds the knob at its end.
    const std::pair<const char*, int> ampKnobs[] = { { "gain", 2 }, { "volume", 3 }, { "bass", 4 }, { "middle", 5 },
                                                     { "treble", 6 }, { "ksh", 7 }, { "resonance", 11 }, { "presence", 12 } };
    for (auto [knob, id] : ampKnobs)
        for (auto [value, stands, text] : { std::make_tuple (0, 0.0, "0.0"), std::make_tuple (1, 1.0, "0.1"),
                                            std::make_tuple (64, 64.0, "5.0"), std::make_tuple (127, 127.0, "10.0"),
                                            std::make_tuple (200, 127.0, "10.0") })
            cases.push_back ({ 18, 40, knob, id, { value }, stands, text });

    // Pedal knobs: 0 to 127, or 0 to 31 for the short ones, on the same scale.
    const std::tuple<int, const char*, int, bool, int> pedalKnobs[] = {
        { 18, "modulation 19", 19, true, -1 }, { 1, "modulation 20", 20, false, -1 }, { 18, "modulation 21", 21, false, -1 },
        { 18, "speed", 22, false, -1 }, { 18, "feedback", 24, true, -1 }, { 18, "delay level", 26, false, -1 },
        { 18, "reverb size", 30, true, -1 }, { 18, "reverb level", 32, false, -1 }, { 32, "blend", 30, true, 10 },
        { 32, "distortion gain", 32, false, 10 }, { 18, "sens", 38, false, -1 }, { 18, "amount", 39, false, -1 },
    };
    for (auto [product, knob, id, isShort, voice] : pedalKnobs)
    {
        const auto range = product == 1 ? 15 : (product == 32 ? 10 : 40);
        const auto rows = isShort ? std::vector<std::tuple<int, double, const char*>> { { 0, 0.0, "0.0" }, { 16, 16.0, "5.2" },
                                                                                       { 31, 31.0, "10.0" }, { 40, 31.0, "10.0" } }
                                  : std::vector<std::tuple<int, double, const char*>> { { 0, 0.0, "0.0" }, { 64, 64.0, "5.0" },
                                                                                       { 127, 127.0, "10.0" }, { 255, 127.0, "10.0" } };
        for (auto [value, stands, text] : rows)
            cases.push_back ({ product, range, knob, id, { value }, stands, text, voice });
    }

    // The delay time: two bytes (low, then the high four bits) in one
    // report, shown in milliseconds within the product's range.
    const std::tuple<int, int, int, double, const char*> times[] = {
        { 18, 40, 100, 100.0, "100ms" }, { 18, 40, 550, 550.0, "550ms" }, { 18, 40, 1000, 1000.0, "1000ms" },
        { 18, 40, 50, 100.0, "100ms" }, { 18, 40, 4095, 1000.0, "1000ms" },
        { 1, 15, 2000, 2000.0, "2000ms" }, { 1, 15, 1500, 1500.0, "1500ms" }, { 1, 15, 4095, 2000.0, "2000ms" },
    };
    for (auto [product, range, ms, stands, text] : times)
        cases.push_back ({ product, range, "time", 27, { ms & 0xff, ms >> 8 }, stands, text });

    // The line-out level's value box, in decibels (firmware 1.4 of product 128).
    for (auto [value, text] : { std::make_pair (0, "-20.0 dB"), std::make_pair (127, "-5.1 dB"),
                                std::make_pair (170, "0.0 dB"), std::make_pair (255, "10.0 dB") })
        cases.push_back ({ 128, 10, "line out", 5, { value }, (double) value, text });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.knob) + " on product " + juce::String (c.product) + " at "
                      + juce::String (c.bytes[0]) + (c.bytes.size() > 1 ? "/" + juce::String (c.bytes[1]) : juce::String()));
        const bool onSettingsPage = juce::String (c.knob) == "line out";
        AmpEditor e (c.product, c.range, onSettingsPage ? std::optional<VersionNumber> (VersionNumber { 1, 4, 0 }) : std::nullopt);
        if (c.voice >= 0)
            e.patchValue (1, c.voice);

        auto& knob = knobNamed (e, c.knob);
        ASSERT_TRUE (knob.isVisible());

        const auto report = [&] (const std::vector<int>& bytes) {
            if (onSettingsPage) e.setting (c.id, bytes[0]); else e.patchValues (c.id, bytes);
        };
        report (std::vector<int> (c.bytes.size(), otherThan (c.bytes[0])));
        report (c.bytes);

        EXPECT_EQ (knob.getValue(), c.stands);
        // The settings page shows the level in its value box; the other
        // knobs in their value popups.
        EXPECT_EQ (onSettingsPage ? valueBoxText (knob) : knob.getTextFromValue (knob.getValue()), c.text);
        EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
    }
}

//==============================================================================
// Selector knobs of the panel (voice and VXT valve): the entry they light.
TEST (DeviceValuesShown, SelectorKnobsLightTheDevicesEntry)
{
    struct Case { int product, range; const char* knob; int id, value; const char* lit; int bankOn; };
    const Case cases[] = {
        // Voices count from 0; a byte beyond the list shows modulo the bank's six.
        { 16, 40, "voice", 1, 0, "CLEAN WARM", -1 },
        { 16, 40, "voice", 1, 2, "CRUNCH", -1 },
        { 16, 40, "voice", 1, 5, "OD2", -1 },
        { 16, 40, "voice", 1, 6, "CLEAN WARM", -1 },
        { 16, 40, "voice", 1, 255, "SUPER CRUNCH", -1 },
        // Product 32's second bank lights with Bank on.
        { 32, 10, "voice", 1, 0, "CLEAN WARM", 0 },
        { 32, 10, "voice", 1, 5, "OD2", 0 },
        { 32, 10, "voice", 1, 6, "ACOUSTIC 1", 1 },
        { 32, 10, "voice", 1, 9, "AC SIM 2", 1 },
        { 32, 10, "voice", 1, 11, "BASS 2", 1 },
        { 32, 10, "voice", 1, 12, "ACOUSTIC 1", 1 },
        // The VXT valve counts from 0 and holds at its last entry beyond it.
        { 1, 15, "vxt", 8, 0, "EL84", -1 },
        { 1, 15, "vxt", 8, 2, "EL34", -1 },
        { 1, 15, "vxt", 8, 5, "KT88", -1 },
        { 1, 15, "vxt", 8, 6, "KT88", -1 },
        { 1, 148, "vxt", 8, 3, "KT66", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.knob) + " on product " + juce::String (c.product) + " at " + juce::String (c.value));
        AmpEditor e (c.product, c.range);
        auto& knob = knobNamed (e, c.knob);
        ASSERT_TRUE (knob.isVisible());

        e.patchValue (c.id, otherThan (c.value));
        e.patchValue (c.id, c.value);

        EXPECT_EQ (litEntry (knob), c.lit);
        if (c.bankOn >= 0)
        {
            EXPECT_TRUE (e.panel->bankButton.isVisible());
            EXPECT_EQ (e.panel->bankButton.getToggleState(), c.bankOn == 1);
        }
        EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
    }
}

//==============================================================================
// Choice boxes: the pedals' type selectors (with the type name drawn on the
// body) and the settings page's boxes show the entry at the device's value,
// and nothing for a value the list has no entry for.
TEST (DeviceValuesShown, ChoiceBoxesShowTheDevicesEntryAndNothingBeyondTheList)
{
    enum Source { patch, system };
    struct Case { int product, range; const char* box; Source source; int id, value; const char* text; int voice = -1; };
    const Case cases[] = {
        { 18, 40, "modulation", patch, 18, 0, "PHASER" },
        { 18, 40, "modulation", patch, 18, 1, "CHORUS-FLANGER" },
        { 18, 40, "modulation", patch, 18, 2, "ENVELOPE" },
        { 18, 40, "modulation", patch, 18, 3, "TREMOLO" },
        { 18, 40, "modulation", patch, 18, 4, "" },
        { 1, 15, "modulation", patch, 18, 1, "FLANGER" },
        { 1, 15, "modulation", patch, 18, 2, "CHORUS" },
        { 48, 80, "modulation", patch, 18, 1, "CHORUS-FLANGER" },
        { 48, 80, "modulation", patch, 18, 2, "OCTAVER" },
        { 32, 10, "modulation", patch, 18, 1, "FLANGER", 9 },
        { 32, 10, "modulation", patch, 18, 1, "ENVELOPE", 10 },
        { 32, 10, "modulation", patch, 18, 2, "CHORUS", 11 },
        { 18, 40, "delay", patch, 23, 0, "LINEAR" },
        { 18, 40, "delay", patch, 23, 1, "ANALOGUE" },
        { 18, 40, "delay", patch, 23, 3, "MULTI" },
        { 18, 40, "delay", patch, 23, 4, "" },
        { 16, 40, "reverb", patch, 29, 0, "ROOM" },
        { 16, 40, "reverb", patch, 29, 2, "SPRING" },
        { 16, 40, "reverb", patch, 29, 3, "PLATE" },
        { 16, 40, "reverb", patch, 29, 255, "" },
        { 32, 10, "distortion", patch, 29, 0, "DRIVE", 10 },
        { 32, 10, "distortion", patch, 29, 3, "FUZZ", 10 },
        { 32, 10, "distortion", patch, 29, 4, "", 10 },

        { 1, 100, "noise gate", system, 26, 0, "Off" },
        { 1, 100, "noise gate", system, 26, 1, "Low" },
        { 1, 100, "noise gate", system, 26, 2, "High" },
        { 1, 100, "noise gate", system, 26, 3, "" },
        { 1, 100, "midi", system, 13, 0, "1" },
        { 1, 100, "midi", system, 13, 8, "9" },
        { 1, 100, "midi", system, 13, 16, "All Channels" },
        { 1, 100, "midi", system, 13, 17, "" },
        { 18, 40, "foot mode", system, 28, 0, "Default Mode" },
        { 18, 40, "foot mode", system, 28, 1, "Alternative Mode" },
        { 18, 40, "foot mode", system, 28, 2, "" },
        { 48, 80, "footswitch mode", system, 28, 0, "Patch Toggle Mode" },
        { 48, 80, "footswitch mode", system, 28, 2, "Looper Mode" },
        { 48, 80, "footswitch mode", system, 28, 3, "" },
        { 18, 40, "patch one", system, 29, 0, "" },
        { 18, 40, "patch one", system, 29, 1, "Clean Warm" },
        { 18, 40, "patch one", system, 29, 6, "OD2" },
        { 18, 40, "patch one", system, 29, 7, "" },
        { 32, 10, "patch one", system, 29, 7, "Acoustic 1" },
        { 32, 10, "patch two", system, 30, 12, "Bass 2" },
        { 32, 10, "patch two", system, 30, 13, "" },
        { 16, 40, "patch two", system, 30, 4, "Super Crunch" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.box) + " on product " + juce::String (c.product) + " at " + juce::String (c.value));
        AmpEditor e (c.product, c.range);
        if (c.voice >= 0)
            e.patchValue (1, c.voice);

        FXPedal* pedal = nullptr;
        juce::ComboBox* box = nullptr;
        const juce::String name (c.box);
        if (name == "modulation")           pedal = &e.modulation();
        else if (name == "delay")           pedal = &e.delay();
        else if (name == "reverb")          pedal = &e.row->pedal (Pedal::reverb);
        else if (name == "distortion")      pedal = &e.row->pedal (Pedal::distortion);
        else if (name == "noise gate")      box = &e.page->noiseGateBox;
        else if (name == "midi")            box = &e.page->midiChannelBox;
        else if (name == "foot mode")       box = &e.page->footControllerModeBox;
        else if (name == "footswitch mode") box = &e.page->footSwitchModeBox;
        else if (name == "patch one")       box = &e.page->patchOneBox;
        else if (name == "patch two")       box = &e.page->patchTwoBox;
        if (pedal != nullptr)
        {
            box = &pedal->typeSelector;
            EXPECT_TRUE (pedal->isVisible());
        }
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isVisible());

        const auto report = [&] (int value) { if (c.source == patch) e.patchValue (c.id, value); else e.setting (c.id, value); };
        report (otherThan (c.value));
        report (c.value);

        EXPECT_EQ (box->getText(), c.text);
        if (pedal != nullptr)
        {
            EXPECT_EQ (pedal->getTypeNameOutline().isEmpty(), juce::String (c.text).isEmpty()) << "the type name on the body";
        }
        EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
    }
}

//==============================================================================
// Switches: the pedals' foot switches, the panel's VXT button, the tuner's
// switch, the modulation's harmonic toggle and the settings page's toggles
// are on exactly for the values their controls read as on.
TEST (DeviceValuesShown, SwitchesAreOnExactlyForTheValuesThatMeanOn)
{
    enum Source { patch, system };
    struct Case { int product, range; const char* control; Source source; int id; std::vector<std::pair<int, bool>> values; };
    const std::vector<std::pair<int, bool>> nonZeroIsOn { { 0, false }, { 1, true }, { 255, true }, { 0, false } };
    const std::vector<Case> cases = {
        { 1, 15, "vxt button", patch, 14, nonZeroIsOn },
        { 18, 40, "modulation switch", patch, 15, nonZeroIsOn },
        { 18, 40, "delay switch", patch, 16, nonZeroIsOn },
        { 18, 40, "reverb switch", patch, 17, nonZeroIsOn },
        { 18, 40, "noise gate switch", patch, 40, nonZeroIsOn },
        // The harmonic toggle of product 18's tremolo is on unless the value is 1.
        { 18, 40, "harmonic", patch, 20, { { 1, false }, { 0, true }, { 1, false }, { 127, true } } },
        { 18, 40, "tuner switch", system, 17, nonZeroIsOn },
        { 1, 100, "effects loop", system, 14, nonZeroIsOn },
        { 1, 100, "line in emulated", system, 15, nonZeroIsOn },
        { 1, 100, "usb in emulated", system, 16, nonZeroIsOn },
        { 1, 100, "usb in power amp", system, 25, nonZeroIsOn },
        { 1, 100, "line in power amp", system, 27, nonZeroIsOn },
        { 1, 100, "noise reduction", system, 28, nonZeroIsOn },
        { 18, 40, "speaker mute", system, 41, nonZeroIsOn },
        // Stereo widening reads on from 64 (the device writes 100 or 25).
        { 1, 100, "stereo", system, 32, { { 25, false }, { 100, true }, { 63, false }, { 64, true }, { 0, false }, { 255, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.control) + " on product " + juce::String (c.product));
        AmpEditor e (c.product, c.range);
        if (juce::String (c.control) == "harmonic")
            e.patchValue (18, 3);   // the tremolo, whose harmonic mode product 18 offers

        const juce::String name (c.control);
        juce::Button* button = nullptr;
        if (name == "vxt button")             button = &e.panel->vxtButton;
        else if (name == "modulation switch") button = &e.modulation().footSwitch;
        else if (name == "delay switch")      button = &e.delay().footSwitch;
        else if (name == "reverb switch")     button = &e.row->pedal (Pedal::reverb).footSwitch;
        else if (name == "noise gate switch") button = &e.row->pedal (Pedal::noiseGate).footSwitch;
        else if (name == "harmonic")          button = &e.modulation().harmonicToggle;
        else if (name == "tuner switch")      button = &e.tuner().footSwitch;
        else if (name == "effects loop")      button = &e.page->effectsLoopToggle;
        else if (name == "line in emulated")  button = &e.page->lineInEmulatedToggle;
        else if (name == "usb in emulated")   button = &e.page->usbInEmulatedToggle;
        else if (name == "usb in power amp")  button = &e.page->usbInPowerAmpToggle;
        else if (name == "line in power amp") button = &e.page->lineInPowerAmpToggle;
        else if (name == "noise reduction")   button = &e.page->noiseReductionToggle;
        else if (name == "speaker mute")      button = &e.page->speakerMuteToggle;
        else if (name == "stereo")            button = &e.page->broadfieldStereoToggle;
        ASSERT_NE (button, nullptr);
        EXPECT_TRUE (button->isVisible());

        for (auto [value, on] : c.values)
        {
            SCOPED_TRACE (value);
            if (c.source == patch) e.patchValue (c.id, value); else e.setting (c.id, value);
            EXPECT_EQ (button->getToggleState(), on);
        }
        EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
    }
}

//==============================================================================
// The modulation pedal's knobs take the names and the visibility of the
// effect the device reports.
TEST (DeviceValuesShown, ModulationKnobsAreNamedAndShownForTheDevicesEffect)
{
    struct Case
    {
        int product, range, type, knob20Value;
        const char* knob19;
        const char* knob20;   // nullptr: hidden
        const char* knob21;
        bool speedShown, harmonicShown;
        int voice = 0;
    };
    const Case cases[] = {
        { 18, 40, 0, 0, "MIX", nullptr, "DEPTH", true, false },
        { 18, 40, 1, 0, "MORPH", "DEPTH", "MIX", true, false },
        { 18, 40, 2, 0, "SENS.", nullptr, "DEPTH", false, false },
        { 18, 40, 3, 0, "XOVER", nullptr, "DEPTH", true, true },
        { 18, 40, 3, 1, "PITCH", nullptr, "DEPTH", true, true },
        { 48, 80, 2, 0, "PITCH", nullptr, "MIX", false, false },
        { 1, 15, 1, 0, "F'BACK", "MANUAL", "DEPTH", true, false },
        { 1, 15, 2, 0, "MIX", nullptr, "DEPTH", true, false },
        { 1, 15, 3, 0, "PITCH", nullptr, "DEPTH", true, false },
        // Product 32's bass voices turn its flanger into the envelope.
        { 32, 10, 1, 0, "F'BACK", "MANUAL", "DEPTH", true, false, 9 },
        { 32, 10, 1, 0, "SENS.", nullptr, "DEPTH", false, false, 10 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("type " + juce::String (c.type) + " on product " + juce::String (c.product));
        AmpEditor e (c.product, c.range);
        auto& m = e.modulation();
        e.patchValue (1, c.voice);

        // The effect and its knobs (ids 18 to 20) in one report, as after a
        // slot change.
        e.patchValues (18, { otherThan (c.type), 10, c.knob20Value == 1 ? 0 : 1 });
        e.patchValues (18, { c.type, 10, c.knob20Value });

        EXPECT_EQ (m.knob19.getName(), c.knob19);
        EXPECT_EQ (m.knob20.isVisible(), c.knob20 != nullptr);
        if (c.knob20 != nullptr)
        {
            EXPECT_EQ (m.knob20.getName(), c.knob20);
        }
        EXPECT_EQ (m.knob21.getName(), c.knob21);
        EXPECT_EQ (m.speedKnob.isVisible(), c.speedShown);
        EXPECT_EQ (m.tapButton.isVisible(), c.speedShown) << "the tap button goes with the speed";
        EXPECT_EQ (m.harmonicToggle.isVisible(), c.harmonicShown);
        EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
    }
}

//==============================================================================
// The tuner's dial: the note name, whether it reads in tune, and where the
// needle stands, for the notes and deviations the device reports.
TEST (DeviceValuesShown, TheTunerShowsTheDevicesNoteAndDeviation)
{
    // The needle's angle for a deviation byte at the dial's widest range,
    // held on the scale.
    const auto needle = [] (int deviationByte) {
        const auto cents = (float) (deviationByte - 50);
        return juce::jlimit (TunerRules::scaleStart, TunerRules::scaleEnd,
                             (cents / 100.0f + 0.5f) * 5.026547f + 3.7699115f);
    };

    struct Case { int note, deviation; const char* name; bool inTune; bool needleMoves; };
    const Case cases[] = {
        { 0, 50, "", false, false },       // no note: nothing to read
        { 1, 50, "E", true, false },
        { 6, 54, "A", true, true },
        { 6, 55, "A", false, true },
        { 6, 46, "A", true, true },
        { 6, 45, "A", false, true },
        { 12, 0, "D#", false, true },      // the left end
        { 12, 100, "D#", false, true },    // the right end
        { 3, 255, "F#", false, true },     // beyond the right end: held there
        { 13, 50, "", false, false },      // no such note
    };

    AmpEditor e (18, 40);
    auto& dial = e.tuner().tuner;
    EXPECT_FALSE (dial.noteLabel.isVisible());

    e.setting (17, 1);
    EXPECT_TRUE (e.tuner().footSwitch.getToggleState());
    EXPECT_TRUE (dial.noteLabel.isVisible());
    EXPECT_EQ (dial.minusLabel.getText(), "-50");
    EXPECT_EQ (dial.plusLabel.getText(), "+50");

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("note " + juce::String (c.note) + ", deviation " + juce::String (c.deviation));
        e.report ({ 0x09, c.note, c.deviation });

        EXPECT_EQ (dial.noteLabel.getText(), c.name);
        EXPECT_EQ (dial.isInTune(), c.inTune);
        const auto angle = TunerRules::needleAngle (dial.getSensitivity(), dial.getDeviationCents());
        EXPECT_NEAR (angle, c.needleMoves ? needle (c.deviation) : TunerRules::scaleTop, 1.0e-4f);
    }

    // Switched off on the device: the dial shows nothing.
    e.setting (17, 0);
    EXPECT_FALSE (e.tuner().footSwitch.getToggleState());
    EXPECT_FALSE (dial.noteLabel.isVisible());
    EXPECT_FALSE (dial.plusLabel.isVisible());
    EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
}

//==============================================================================
// The footcontroller's patch pickers show while the device's mode is the
// default one; a mode the list has no entry for leaves them as they were.
TEST (DeviceValuesShown, PatchPickersFollowTheDevicesFootcontrollerMode)
{
    AmpEditor e (18, 40);
    auto& page = *e.page;
    const auto pickersShown = [&page] {
        return page.patchOneBox.isVisible() && page.patchTwoBox.isVisible() && page.patchOneLabel.isVisible()
               && page.patchTwoLabel.isVisible();
    };
    const auto pickersHidden = [&page] {
        return ! page.patchOneBox.isVisible() && ! page.patchTwoBox.isVisible() && ! page.patchOneLabel.isVisible()
               && ! page.patchTwoLabel.isVisible();
    };

    e.setting (28, 1);
    EXPECT_TRUE (pickersHidden());
    e.setting (28, 2);
    EXPECT_TRUE (pickersHidden());
    e.setting (28, 0);
    EXPECT_TRUE (pickersShown());
    e.setting (28, 7);
    EXPECT_TRUE (pickersShown());

    // Each picker greys out the voice the other one holds.
    e.setting (29, 2);
    e.setting (30, 5);
    EXPECT_FALSE (page.patchTwoBox.isItemEnabled (2));
    EXPECT_FALSE (page.patchOneBox.isItemEnabled (5));
    EXPECT_TRUE (page.patchOneBox.isItemEnabled (2));
    EXPECT_EQ (e.sentSinceStart(), 0u) << "a device value went back";
}

//==============================================================================
// The board's view shows only what the user set: the device's reports move
// none of its controls and nothing is sent.
TEST (DeviceValuesShown, TheBoardKeepsWhatTheUserSetWhateverTheDeviceReports)
{
    OfflineConnection link (90, 0);
    OrlanComponent board (link.connection, false);
    board.setSize (880, 630);
    board.setVisible (true);
    link.connection.sendChangeMessage();
    pump();

    board.levelKnobs[2].setValue (-1.0, juce::sendNotificationSync);
    board.usbInToggles[1].setToggleState (true, juce::sendNotificationSync);
    pump();
    const auto sent = link.sentCount();

    for (int start : { 0, 11 })
    {
        DeviceMessage report {};
        report[0] = 0x03;
        report[1] = (std::uint8_t) start;
        report[3] = 12;
        for (int i = 0; i < 12; ++i)
            report[(size_t) (4 + i)] = (std::uint8_t) (start == 0 ? 1 : 255);
        std::thread hid ([&] { link.connection.handleReport (report, (int) report.size()); });
        hid.join();
        pump();
    }

    for (size_t k = 0; k < board.levelKnobs.size(); ++k)
    {
        SCOPED_TRACE ("knob " + juce::String ((int) k + 1));
        EXPECT_EQ (board.levelKnobs[k].getValue(), k == 2 ? -1.0 : 0.0);
        EXPECT_EQ (valueBoxText (board.levelKnobs[k]), k == 2 ? "-1 dB" : "0 dB");
    }
    for (size_t k = 0; k < board.usbInToggles.size(); ++k)
        EXPECT_EQ (board.usbInToggles[k].getToggleState(), k == 1);
    for (auto* group : { &board.balancedLeftToggles, &board.balancedRightToggles })
        for (auto& toggle : *group)
            EXPECT_FALSE (toggle.getToggleState());
    for (auto& toggle : board.balancedLowerToggles)
        EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (board.toAllToggle.getToggleState());
    EXPECT_EQ (link.sentCount(), sent);
}
