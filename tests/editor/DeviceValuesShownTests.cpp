#include "rigs/AmpEditorRig.h"
#include "rigs/DeviceReports.h"
#include "base/UiStrings.h"
#include "device/state/SystemValues.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace deviceValuesShownTests
{

// What a guitarist sees of the amplifier's editor when the device reports
// its values: each control read back as it is drawn (a knob's position and
// value text, the lit entry of a selector knob, the selected text of a choice
// box and the type name on a pedal's body), at its ends, its middle and,
// where a byte can hold more than the list, one value beyond it; nothing
// goes back to the device. Switches, names, the tuner and the board are in
// DeviceSwitchesShownTests.cpp.
using namespace AmpEditorRig;

namespace
{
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
// After a pull and a re-plug, nothing of the earlier link's sound shows: the
// panel and the pedals stand as at a first connection (no type chosen, every
// switch off, every knob at its start) until the device reports its sound,
// and each report then shows as it would on a first connection. The save of
// the current sound, which is refused meanwhile, agrees with the screen.
TEST (DeviceValuesShown, AReplugShowsNoEarlierSoundUntilTheDeviceReportsItsOwn)
{
    // What the amp side shows of the sound, control by control.
    const auto shownSound = [] (AmpEditor& e)
    {
        juce::StringArray shown;
        for (int k = 0; k < AmpPanelRules::knobCount; ++k)
            shown.add ("panel knob " + juce::String (k) + " at " + juce::String (e.panel->knob ((Knob) k).getValue()));
        shown.add ("bank " + juce::String ((int) e.panel->bankButton.getToggleState()));
        shown.add ("vxt " + juce::String ((int) e.panel->vxtButton.getToggleState()));

        for (auto which : { Pedal::noiseGate, Pedal::modulation, Pedal::delay, Pedal::reverb, Pedal::distortion })
        {
            auto& p = e.row->pedal (which);
            const auto name = p.title.getText();
            shown.add (name + (p.isVisible() ? " shown" : " hidden") + ", type \"" + p.typeSelector.getText() + "\", switch "
                       + juce::String ((int) p.footSwitch.getToggleState()));
            for (auto* child : p.getChildren())
                if (auto* knob = dynamic_cast<juce::Slider*> (child))
                    shown.add (name + " " + knob->getName() + (knob->isVisible() ? " at " : " hidden at ")
                               + juce::String (knob->getValue()));
        }
        shown.add ("harmonic " + juce::String ((int) e.modulation().harmonicToggle.getToggleState()));
        shown.add ("modulation blink " + juce::String (e.modulation().tapButton.getRate()));
        shown.add ("delay blink " + juce::String (e.delay().tapButton.getRate()));
        return shown;
    };

    // A sound with every value away from 0: gain 90, the second or third
    // type of each pedal, every switch on.
    const auto soundOf = [] (int gain)
    {
        std::vector<int> sound (43, 20);
        sound[0] = 2;                 // voice
        sound[2 - 1] = gain;
        sound[14 - 1] = 1;            // VXT switch
        for (int id : { 15, 16, 17, 40 })
            sound[(size_t) id - 1] = 1;
        for (int id : { 18, 23, 29 })
            sound[(size_t) id - 1] = 2;
        return sound;
    };

    AmpEditor firstConnection (1, 60);
    AmpEditor e (1, 60);
    const auto atFirstConnection = shownSound (firstConnection);
    std::vector<juce::String> told;
    AmpConnection::Hooks hooks;
    hooks.tellIncomplete = [&told] (const juce::String& title, const juce::String&) { told.push_back (title); };
    e.link.connection.setHooks (hooks);

    e.patchValues (1, soundOf (90));
    ASSERT_TRUE (e.link.connection.holdsCurrentSound());
    EXPECT_EQ (e.panel->knob (Knob::gain).getValue(), 90.0);
    EXPECT_EQ (e.delay().typeSelector.getSelectedItemIndex(), 2);

    // Pulled, and plugged in again: the device names its model, and has not
    // yet reported the sound it plays.
    DeviceReports::linkLost (e.link.connection);
    pump();
    DeviceReports::linkOpened (e.link.connection, 1);
    e.setting (SystemValue::range.id, 60);
    ASSERT_NE (e.link.connection.getModelRecord(), nullptr);
    EXPECT_FALSE (e.link.connection.holdsCurrentSound());
    EXPECT_EQ (shownSound (e), atFirstConnection);
    EXPECT_EQ (e.delay().typeSelector.getText(), juce::String());

    e.link.connection.saveCurrentPatchToDevice();
    EXPECT_EQ (told, (std::vector<juce::String> { TRANS (UiStrings::soundNotReceived) }));

    // One value turned on the device, then the whole sound: each shows as on
    // a first connection, and no value of the earlier sound comes back.
    for (auto* editor : { &firstConnection, &e })
        editor->patchValue (2, 64);
    EXPECT_EQ (shownSound (e), shownSound (firstConnection));
    EXPECT_EQ (e.panel->knob (Knob::gain).getValue(), 64.0);
    EXPECT_NE (e.delay().typeSelector.getSelectedItemIndex(), 2);

    for (auto* editor : { &firstConnection, &e })
        editor->patchValues (1, soundOf (30));
    EXPECT_EQ (shownSound (e), shownSound (firstConnection));
    EXPECT_EQ (e.panel->knob (Knob::gain).getValue(), 30.0);
    EXPECT_EQ (e.delay().typeSelector.getSelectedItemIndex(), 2);
    EXPECT_TRUE (e.link.connection.holdsCurrentSound());

    // Nothing the device reported went back to it.
    for (const auto& sent : e.link.sender.all())
        EXPECT_NE (sent.message[0], 0x03) << "a patch value went back";
}
} // namespace deviceValuesShownTests
