// What a guitarist sees in the cabinet editors for each value the device can
// report: the values arrive as the device's own reports, handed to the
// connection as the HID thread hands them, and each control is read back as
// it is drawn (a value box's text, a selector's shown name, the lit entry of
// a selector knob, a switch's state, what is visible). Each control kind has
// one table (its ends, its middle and, where a byte can hold one, a value
// beyond its list); every view that has a control of that kind is checked
// against the same table. Nothing may go back to the device.
#include "cabsim/TorVanBrellmor.h"
#include "cabsim/TorVanDovane.h"
#include "cabsim/TorVanLiteComponent.h"
#include "cabsim/WindowManager.h"
#include "rigs/ChangeCounter.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "widgets/model/VoiceSelectLayout.h"

#include <gtest/gtest.h>

#include <functional>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace cabinetShownValuesTests
{

namespace
{
    class CabinetShownValues : public ::testing::Test
    {
    protected:
        void TearDown() override { WindowManager::deleteInstance(); }
    };

    constexpr int rangeOf (int productId) { return productId == 144 ? 0 : productId == 18 ? 40 : 21; }

    // One report as the device sends it, through the connection's entry for
    // what the HID thread reads; then the message loop delivers the changes.
    void deviceSends (AmpConnection& c, std::initializer_list<int> bytes)
    {
        DeviceMessage report {};
        size_t i = 0;
        for (auto b : bytes)
            report[i++] = (std::uint8_t) b;
        c.getMessager().decode (report, (int) report.size());
        ChangeCounter::pump();
    }

    void deviceReportsCabValue (AmpConnection& c, int id, int value)
    {
        deviceSends (c, { 0xA9, id, 0, 1, value });
    }

    //==========================================================================
    // Reading controls as they are drawn.

    // The text in a slider's value box; "<no box>" when it has none.
    juce::String boxText (juce::Slider& s)
    {
        for (auto* child : s.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        return "<no box>";
    }

    // What a selector shows: its item's text, or the prompt when none is chosen.
    juce::String shownText (juce::ComboBox& box)
    {
        return box.getText().isNotEmpty() ? box.getText() : box.getTextWhenNothingSelected();
    }

    juce::String onOff (const juce::Button& b) { return b.getToggleState() ? "on" : "off"; }

    // The entry whose dot a selector knob draws lit (white or red, the others
    // near-black); -1 for none, -2 for more than one.
    int litEntry (juce::Slider& knob, int entries)
    {
        const auto image = PixelProbe::snapshot (knob);
        const auto rotary = knob.getRotaryParameters();
        const auto layout = VoiceSelectLayout::compute (0.0f, 0.0f, (float) knob.getWidth(), (float) knob.getHeight(), entries,
                                                        (float) knob.valueToProportionOfLength (knob.getValue()),
                                                        rotary.startAngleRadians, rotary.endAngleRadians);
        int lit = -1;
        for (int i = 0; i < entries; ++i)
        {
            const auto p = layout.entries[(size_t) i].dot.toInt();
            const auto c = image.getPixelAt (p.x, p.y);
            if (PixelProbe::isWhitish (c) || PixelProbe::isReddish (c))
                lit = lit == -1 ? i : -2;
        }
        return lit;
    }

    // The name of the lit entry, in the order the selector lists them.
    std::function<juce::String()> litName (juce::Slider& knob, juce::StringArray names)
    {
        return [&knob, names] {
            const auto i = litEntry (knob, names.size());
            return i >= 0 ? names[i] : juce::String (i == -1 ? "<none lit>" : "<several lit>");
        };
    }

    //==========================================================================
    // The tables: for a control kind, each reported value and what the user
    // must see.
    struct Case { int value; juce::String shown; };
    using Table = std::vector<Case>;

    const Table channelLevel { { 0, "-12.0 dB" }, { 31, "-6.0 dB" }, { 63, "0.0 dB" }, { 127, "12.0 dB" }, { 200, "12.0 dB" } };
    const Table masterLevel { { 0, "-INF dB" }, { 104, "-0.2 dB" }, { 105, "0.0 dB" }, { 127, "6.0 dB" }, { 255, "6.0 dB" } };
    const Table pan { { 0, "1.0L" }, { 63, "0.0L" }, { 64, "0.0R" }, { 127, "1.0R" }, { 200, "1.0R" } };
    const Table toggle { { 0, "off" }, { 1, "on" }, { 0, "off" }, { 2, "on" } };
    const Table room { { 0, "Small Room" }, { 2, "Medium Room" }, { 5, "Large Room - Damped" }, { 6, "" } };
    const Table width { { 0, "Mono" }, { 1, "Stereo" }, { 2, "Wide" }, { 3, "Width" } };
    const Table eqBand { { 0, "-10.0" }, { 127, "0.0" }, { 51, "-6.0" }, { 255, "10.0" }, { 128, "0.0" } };
    const Table lowCut { { 0, "20 Hz" }, { 130, "188 Hz" }, { 255, "350 Hz" } };
    const Table highCut { { 0, "1.00 kHz" }, { 127, "10.46 kHz" }, { 255, "20.00 kHz" } };
    const Table valve { { 0, "6L6" }, { 1, "EL34" }, { 2, "EL84" }, { 5, "EL84" }, { 0, "6L6" } };
    const Table fiveSteps { { 0, "1" }, { 2, "3" }, { 4, "5" }, { 9, "5" }, { 0, "1" } };
    const Table drive { { 0, "0.0" }, { 64, "5.0" }, { 127, "10.0" }, { 200, "10.0" } };

    // One control of a view: its cabinet id, its table and how to read it.
    struct Control
    {
        juce::String name;
        int id;
        const Table* table;
        std::function<juce::String()> shown;
    };

    void checkControls (OfflineConnection& offline, const std::vector<Control>& controls)
    {
        const auto sentBefore = offline.sentCount();
        for (const auto& control : controls)
            for (const auto& c : *control.table)
            {
                SCOPED_TRACE (control.name + " (id " + juce::String (control.id) + ") = " + juce::String (c.value));
                deviceReportsCabValue (offline.connection, control.id, c.value);
                EXPECT_EQ (control.shown(), c.shown);
            }
        EXPECT_EQ (offline.sentCount(), sentBefore) << "a device value went back to the device";
    }

    // The level, solo and mute of a strip (an id below 0: the strip has no
    // such control the device sets).
    void addStrip (std::vector<Control>& controls, const juce::String& name, TorVanChannelStrip& strip, int levelId,
                   const Table& levelTable, int soloId, int muteId)
    {
        controls.push_back ({ name + " fader", levelId, &levelTable, [&strip] { return boxText (strip.fader); } });
        if (soloId >= 0)
            controls.push_back ({ name + " solo", soloId, &toggle, [&strip] { return onOff (strip.soloButton); } });
        if (muteId >= 0)
            controls.push_back ({ name + " mute", muteId, &toggle, [&strip] { return onOff (strip.muteButton); } });
    }

    void addRoom (std::vector<Control>& controls, RoomStrip& r)
    {
        addStrip (controls, "room", r, 57, channelLevel, 58, 59);
        controls.push_back ({ "room selector", 56, &room, [&r] { return shownText (r.roomSelector); } });
        controls.push_back ({ "width selector", 60, &width, [&r] { return shownText (r.widthSelector); } });
    }

    // The equaliser showing one channel: its four faders' boxes, its cut
    // knobs' texts, its switches.
    void addEqualiser (std::vector<Control>& controls, TorVanEQ& eq, const juce::String& name, int lowId, int lowMidId,
                       int highMidId, int highId, int lowCutId, int highCutId, int lowCutOnId, int highCutOnId, int bypassId)
    {
        const int bands[] { lowId, lowMidId, highMidId, highId };
        for (size_t i = 0; i < 4; ++i)
            controls.push_back ({ name + " band " + juce::String ((int) i), bands[i], &eqBand,
                                  [&eq, i] { return boxText (eq.bandFaders[i]); } });
        for (size_t i = 0; i < 2; ++i)
            controls.push_back ({ name + (i == 0 ? " low cut" : " high cut"), i == 0 ? lowCutId : highCutId,
                                  i == 0 ? &lowCut : &highCut,
                                  [&eq, i] { return eq.cutKnobs[i].getTextFromValue (eq.cutKnobs[i].getValue()); } });
        controls.push_back ({ name + " LO-CUT", lowCutOnId, &toggle, [&eq] { return onOff (eq.lowCutButton); } });
        controls.push_back ({ name + " HI-CUT", highCutOnId, &toggle, [&eq] { return onOff (eq.highCutButton); } });
        controls.push_back ({ name + " bypass", bypassId, &toggle, [&eq] { return onOff (eq.bypassButton); } });
    }

    template <typename View>
    struct Connected
    {
        explicit Connected (int productId) : offline (productId, rangeOf (productId))
        {
            view.setSize (1000, 700);
            offline.connection.sendChangeMessage();
            ChangeCounter::pump();
        }

        OfflineConnection offline;
        View view { offline.connection };
    };
}

//==============================================================================
// The one-channel view (product 144): power amp, cabinet strip, room, master
// and the master equaliser.
TEST_F (CabinetShownValues, OneChannelViewShowsEveryDeviceValueAsItsTextSays)
{
    Connected<TorVanBrellmor> p (144);
    auto& v = p.view;

    // What shows once the device is there.
    EXPECT_TRUE (v.powerAmp.isVisible());
    EXPECT_FALSE (v.cab.panSlider.isVisible());
    EXPECT_FALSE (v.cab.eqButton.isVisible());
    EXPECT_EQ (v.cab.cabButton.getButtonText(), juce::String ("Cab"));
    EXPECT_EQ (v.cab.micButton.getButtonText(), juce::String ("Mic"));
    // Before any report: what the connection holds (all zero), not the controls' own start.
    EXPECT_EQ (shownText (v.room.roomSelector), juce::String ("Small Room"));
    EXPECT_EQ (shownText (v.room.widthSelector), juce::String ("Mono"));
    EXPECT_EQ (boxText (v.cab.fader), juce::String ("-12.0 dB"));
    EXPECT_EQ (boxText (v.master.fader), juce::String ("-INF dB"));

    std::vector<Control> controls {
        { "valve", 9, &valve, litName (v.powerAmp.knobs[PowerAmp::valve], { "6L6", "EL34", "EL84" }) },
        { "resonance", 10, &fiveSteps, litName (v.powerAmp.knobs[PowerAmp::resonance], { "1", "2", "3", "4", "5" }) },
        { "presence", 11, &fiveSteps, litName (v.powerAmp.knobs[PowerAmp::presence], { "1", "2", "3", "4", "5" }) },
        { "drive", 8, &drive, [&v] { auto& k = v.powerAmp.knobs[PowerAmp::drive]; return k.getTextFromValue (k.getValue()); } },
    };
    addStrip (controls, "cab", v.cab, 3, channelLevel, 5, 6);
    addRoom (controls, v.room);
    // The master mute is the editor's own; the device never sets it.
    addStrip (controls, "master", v.master, 65, masterLevel, -1, -1);
    addEqualiser (controls, v.equaliser, "master EQ", 70, 73, 77, 81, 67, 83, 66, 82, 80);
    checkControls (p.offline, controls);

    // The master equaliser opens from the master strip's EQ button.
    v.master.eqButton.triggerClick();
    ChangeCounter::pump();
    EXPECT_EQ (v.equaliser.getChannel(), 3);
}

// The two-channel view (product 128): two cabinet strips with pan, room,
// master, and the equaliser on each of its three channels.
TEST_F (CabinetShownValues, TwoChannelViewShowsEveryDeviceValueAsItsTextSays)
{
    Connected<TorVanDovane> p (128);
    auto& v = p.view;

    EXPECT_TRUE (v.cabOne.panSlider.isVisible());
    EXPECT_TRUE (v.cabTwo.panSlider.isVisible());
    EXPECT_TRUE (v.cabOne.eqButton.isVisible());
    EXPECT_TRUE (v.cabTwo.isVisible());
    EXPECT_FALSE (v.equaliser.isVisible());
    EXPECT_EQ (v.cabOne.cabButton.getButtonText(), juce::String ("Cab One"));
    // Before any report: what the connection holds (all zero), not the controls' own start.
    EXPECT_EQ (shownText (v.room.roomSelector), juce::String ("Small Room"));
    EXPECT_EQ (v.cabOne.panSlider.getTextFromValue (v.cabOne.panSlider.getValue()), juce::String ("1.0L"));
    EXPECT_EQ (v.cabTwo.panSlider.getTextFromValue (v.cabTwo.panSlider.getValue()), juce::String ("1.0L"));

    std::vector<Control> controls;
    addStrip (controls, "cab one", v.cabOne, 3, channelLevel, 5, 6);
    controls.push_back ({ "cab one pan", 4, &pan, [&v] { return v.cabOne.panSlider.getTextFromValue (v.cabOne.panSlider.getValue()); } });
    addStrip (controls, "cab two", v.cabTwo, 31, channelLevel, 33, 34);
    controls.push_back ({ "cab two pan", 32, &pan, [&v] { return v.cabTwo.panSlider.getTextFromValue (v.cabTwo.panSlider.getValue()); } });
    addRoom (controls, v.room);
    addStrip (controls, "master", v.master, 65, masterLevel, -1, -1);
    checkControls (p.offline, controls);

    // Each equaliser as its EQ button opens it.
    struct Eq { juce::Button* button; int channel; std::vector<int> ids; };
    const Eq eqs[] {
        { &v.cabOne.eqButton, 1, { 14, 17, 21, 25, 11, 27, 10, 26, 18 } },
        { &v.cabTwo.eqButton, 2, { 42, 45, 49, 53, 39, 55, 38, 54, 46 } },
        { &v.master.eqButton, 3, { 70, 73, 77, 81, 67, 83, 66, 82, 74 } },
    };
    for (const auto& eq : eqs)
    {
        SCOPED_TRACE (eq.channel);
        eq.button->triggerClick();
        ChangeCounter::pump();
        ASSERT_EQ (v.equaliser.getChannel(), eq.channel);

        std::vector<Control> eqControls;
        const auto& i = eq.ids;
        addEqualiser (eqControls, v.equaliser, "EQ " + juce::String (eq.channel), i[0], i[1], i[2], i[3], i[4], i[5], i[6],
                      i[7], i[8]);
        checkControls (p.offline, eqControls);
    }
}

// The lite panel (product 18): its settings word as the device reports it.
TEST_F (CabinetShownValues, LitePanelShowsTheDevicesWordAsItsTextSays)
{
    OfflineConnection offline (18, rangeOf (18));
    auto& c = offline.connection;
    TorVanLiteComponent panel (c, false);
    panel.setSize (310, 700);
    c.sendChangeMessage();
    ChangeCounter::pump();

    struct Row { std::array<int, 4> word; juce::String cabinet, microphone, offAxis; int high, low, level; };
    const Row rows[] {
        { { 0x00, 0, 0, 0 }, "1x10 COMBO", "Dynamic ", "off", 0, 0, 0 },
        { { 0x54, 64, 63, 100 }, "2x12 CLOSED BACK", "Condenser ", "on", 64, 63, 100 },
        { { 0x28, 127, 127, 127 }, "4x12 OVERSIZED", "Ribbon ", "off", 127, 127, 127 },
        // Beyond the lists: no cabinet and no microphone chosen; beyond the knobs' travel: their end.
        { { 0x39, 200, 255, 128 }, "", "", "off", 127, 127, 127 },
        { { 0x45, 1, 2, 3 }, "4x12 CLASSIC", "Dynamic ", "on", 1, 2, 3 },
    };

    const auto sentBefore = offline.sentCount();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.word[0]);
        deviceSends (c, { 0xB0, 0, 0, 4, row.word[0], row.word[1], row.word[2], row.word[3] });
        EXPECT_EQ (shownText (panel.cabinetSelector), row.cabinet);
        EXPECT_EQ (shownText (panel.microphoneSelector), row.microphone);
        EXPECT_EQ (onOff (panel.offAxisButton), row.offAxis);
        EXPECT_EQ ((int) panel.highKnob.getValue(), row.high);
        EXPECT_EQ ((int) panel.lowKnob.getValue(), row.low);
        EXPECT_EQ ((int) panel.levelFader.getValue(), row.level);
    }
    EXPECT_EQ (offline.sentCount(), sentBefore);
}
} // namespace cabinetShownValuesTests
