#include "editor/OrlanComponent.h"
#include "rigs/AmpEditorRig.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace deviceSwitchesShownTests
{

// What a guitarist sees of the amplifier's editor when the device reports
// its values: the switches of the panel, the pedals and the settings page,
// the modulation's knob names and visibility, the tuner's dial, the
// footcontroller's patch pickers, and the board, which keeps what the user
// set. Nothing goes back to the device.
using namespace AmpEditorRig;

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
        std::thread hid ([&] { link.connection.getMessager().decode (report, (int) report.size()); });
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
} // namespace deviceSwitchesShownTests
