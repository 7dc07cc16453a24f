/*
 * Drives the TorVanEQ section against a simulated device, an offline connection or a bare
 * connection, and checks each way values travel. A control move sends exactly one
 * cabinet-parameter message, and the device stores it. A device report moves the control and sends
 * nothing back. A preset sends its values in a fixed order and leaves out the bypass. Further
 * tests cover enabling under bypass and the filter switches, per-channel preset memory, titles,
 * the slider menu, typed values, layout, dismiss, drawing, the preset hint's fit and band names
 * across languages. Most steps call ChangeCounter::pump so queued change notices reach the section
 * before the checks run.
 */
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "cabsim/TorVanEQ.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/ProductRules.h"
#include "device/link/Protocol.h"
#include "rigs/ChangeCounter.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torVanEQTests
{

namespace
{
    using Control = EqualiserModel::Control;
    using Bytes = std::array<std::uint8_t, 5>;

    // The header and value of every cabinet-parameter message the device got
    // from the index on.
    std::vector<Bytes> cabMessagesSince (const sim::SimulatedDevice& device, size_t first)
    {
        // Keeps only cabinet-parameter messages received at index first or later, so a test sees
        // only what its own step caused; each kept entry holds the first five bytes.
        std::vector<Bytes> out;
        const auto all = device.received();
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].message[0] == DeviceOpcodes::MSG_CAB_PARAMS)
                out.push_back ({ all[i].message[0], all[i].message[1], all[i].message[2], all[i].message[3], all[i].message[4] });
        return out;
    }

    Bytes cabMessage (int id, int value)
    {
        // The message shape the tests expect: opcode, parameter id, 0, 1, then the value, each
        // cast to a byte.
        return { DeviceOpcodes::MSG_CAB_PARAMS, (std::uint8_t) id, 0, 1, (std::uint8_t) value };
    }

    // A connected simulator of one product with its patches read.
    struct Connected
    {
        // Plugs in a simulator of the product and starts the rig. It then waits until a model
        // record exists and the connection's patch list matches the device's. identified stays
        // false if either wait fails, and each test asserts it before going on.
        Connected (int product, int range)
        {
            device = rig.plug (product, range);
            rig.start();
            identified = SimulatedRig::waitUntil ([this] {
                return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device);
            });
            identified = identified && rig.waitForReportsHandled();
        }

        SimulatedRig rig;
        std::shared_ptr<sim::SimulatedDevice> device;
        bool identified = false;
    };

    struct Channel { int product, range, channel; };
    // The four channels that have an equaliser, given as product, range and channel: channels 1 to
    // 3 of product 128, and channel 3 of product 144.
    const Channel everyEqualiser[] { { 128, 21, 1 }, { 128, 21, 2 }, { 128, 21, 3 }, { 144, 0, 3 } };

    juce::String nameOf (const Channel& c)
    {
        return "product " + juce::String (c.product) + " channel " + juce::String (c.channel);
    }

    int idOf (Control control, const Channel& c)
    {
        // Looks up the control's parameter id for the row's channel under the product's traits,
        // then dereferences the result.
        return *EqualiserModel::parameterId (control, c.channel, ProductRules::traits (c.product));
    }

    void clickAndWait (juce::Button& button)
    {
        // triggerClick posts the click as a message, so the pump lets the click and the notices it
        // raises run before the caller checks anything.
        button.triggerClick();
        ChangeCounter::pump();
    }

    std::vector<juce::Slider*> slidersOf (TorVanEQ& eq)
    {
        // Kept in the same order as sliderControls, so index i of one pairs with index i of the
        // other; reordering either list breaks the tests that zip them.
        return { &eq.bandFaders[0], &eq.bandFaders[1], &eq.bandFaders[2], &eq.bandFaders[3], &eq.cutKnobs[0], &eq.cutKnobs[1] };
    }

    constexpr Control sliderControls[] { Control::low, Control::lowMid, Control::highMid, Control::high,
                                         Control::lowCut, Control::highCut };

    struct EnabledState { bool faders, switches, lowCutKnob, highCutKnob; };

    EnabledState enabledOf (const TorVanEQ& eq)
    {
        // faders stays true only if all four band faders are enabled. The two cut switches are
        // expected to agree, so the low-cut switch's state stands for both.
        bool faders = true;
        for (const auto& f : eq.bandFaders)
            faders = faders && f.isEnabled();
        EXPECT_EQ (eq.lowCutButton.isEnabled(), eq.highCutButton.isEnabled());
        return { faders, eq.lowCutButton.isEnabled(), eq.cutKnobs[0].isEnabled(), eq.cutKnobs[1].isEnabled() };
    }

    void expectEnabled (const TorVanEQ& eq, EnabledState expected)
    {
        const auto e = enabledOf (eq);
        EXPECT_EQ (e.faders, expected.faders);
        EXPECT_EQ (e.switches, expected.switches);
        EXPECT_EQ (e.lowCutKnob, expected.lowCutKnob);
        EXPECT_EQ (e.highCutKnob, expected.highCutKnob);
        // These never follow the bypass.
        EXPECT_TRUE (eq.bypassButton.isEnabled());
        EXPECT_TRUE (eq.presetBox.isEnabled());
    }

    juce::String titleOf (TorVanEQ& eq)
    {
        // The title label is child 0, as ChildrenAndLayout checks; a non-label child gives an
        // empty string.
        auto* label = dynamic_cast<juce::Label*> (eq.getChildComponent (0));
        return label != nullptr ? label->getText() : juce::String();
    }

    void setCab (AmpConnection& c, int id, int value)
    {
        // Puts a value straight into the connection's cabinet list with the flag true, as a device
        // report would arrive; callers pump afterwards so the section sees it.
        c.getCabinetParams().setValue (id, (unsigned char) value, true);
    }
}

//==============================================================================
// Against the simulated device: every fader, knob and switch of each of the
// three equalisers sends exactly one cabinet-parameter message with its id
// and value, and the device stores it; nothing uploads filters.
TEST (TorVanEQ, EveryControlSendsItsCabinetParameter)
{
    for (const auto& row : everyEqualiser)
    {
        SCOPED_TRACE (nameOf (row));
        Connected link (row.product, row.range);
        ASSERT_TRUE (link.identified);
        auto& device = *link.device;

        TorVanEQ eq (link.rig.connection);
        eq.setSize (1000, 300);
        eq.setChannel (row.channel);
        // Counted before any move, so the final check can show that no filter upload happened.
        const auto uploadsBefore = device.uploads().size();

        // Sliders: the value as the slider holds it, a step of 1.
        const auto sliders = slidersOf (eq);
        for (size_t i = 0; i < sliders.size(); ++i)
        {
            SCOPED_TRACE (sliders[i]->getName());
            // The slider's step of 1 removes the added 0.4 before anything is sent. So 200.4 must
            // reach the device as exactly 200, 0.4 as 0, and 255.4 as 255 at the top of the byte
            // range.
            for (int value : { 200, 0, 255 })
            {
                const auto before = device.receivedCount();
                sliders[i]->setValue (value + 0.4, juce::sendNotificationSync);
                // Exactly one message per move; a repeated or extra message fails the vector
                // compare.
                EXPECT_EQ (cabMessagesSince (device, before), std::vector<Bytes> { cabMessage (idOf (sliderControls[i], row), value) });
                EXPECT_EQ (device.cabinetValue (idOf (sliderControls[i], row)), value);
            }
        }

        // Switches: on then off. The bypass is read back through the cabinet
        // list's message it sends, which must send nothing more.
        const std::pair<juce::Button*, Control> switches[] {
            { &eq.lowCutButton, Control::lowCutOn }, { &eq.highCutButton, Control::highCutOn }, { &eq.bypassButton, Control::bypass } };
        for (const auto& [button, control] : switches)
        {
            SCOPED_TRACE (button->getButtonText());
            // Each switch starts off, so the two clicks send 1 and then 0, leaving it off for the
            // next switch.
            for (int value : { 1, 0 })
            {
                const auto before = device.receivedCount();
                clickAndWait (*button);
                EXPECT_EQ (cabMessagesSince (device, before), std::vector<Bytes> { cabMessage (idOf (control, row), value) });
                EXPECT_EQ (device.cabinetValue (idOf (control, row)), value);
                EXPECT_EQ (button->getToggleState(), value == 1);
            }
        }

        // No control move, including the bypass, may cause a filter upload.
        EXPECT_EQ (device.uploads().size(), uploadsBefore);
    }
}

// The device moves a control (its own knob, or a patch it loads): the
// section shows the value and sends nothing back.
TEST (TorVanEQ, DeviceReportMovesTheControlAndSendsNothingBack)
{
    for (const auto& row : everyEqualiser)
    {
        SCOPED_TRACE (nameOf (row));
        Connected link (row.product, row.range);
        ASSERT_TRUE (link.identified);
        auto& device = *link.device;
        auto& c = link.rig.connection;

        TorVanEQ eq (c);
        eq.setSize (1000, 300);
        eq.setChannel (row.channel);
        // Counted after setup, so any echo of the reports below would show up as new received
        // messages.
        const auto before = device.receivedCount();

        const int sliderValues[] { 10, 60, 190, 250, 77, 33 };
        for (size_t i = 0; i < std::size (sliderControls); ++i)
            device.sendRaw ({ DeviceOpcodes::MSG_CAB_PARAMS, (std::uint8_t) idOf (sliderControls[i], row), 0, 1, (std::uint8_t) sliderValues[i] });
        for (auto control : { Control::lowCutOn, Control::highCutOn, Control::bypass })
            device.sendRaw ({ DeviceOpcodes::MSG_CAB_PARAMS, (std::uint8_t) idOf (control, row), 0, 1, 1 });

        // Waits on the bypass, the last report sent, until the connection holds it and the button
        // shows it; waitForReportsHandled then lets any pending notices finish.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getCabValue (idOf (Control::bypass, row)) == 1
                                                        && eq.bypassButton.getToggleState(); }));
        ASSERT_TRUE (link.rig.waitForReportsHandled());

        const auto sliders = slidersOf (eq);
        for (size_t i = 0; i < sliders.size(); ++i)
            EXPECT_EQ ((int) sliders[i]->getValue(), sliderValues[i]) << sliders[i]->getName();
        EXPECT_TRUE (eq.lowCutButton.getToggleState());
        EXPECT_TRUE (eq.highCutButton.getToggleState());
        // With bypass on, every fader, switch and knob is disabled, even though both cut filters
        // were switched on.
        expectEnabled (eq, { false, false, false, false });

        // Moving controls from reports must not send anything back to the device.
        EXPECT_EQ (device.receivedCount(), before);
    }
}

// Only channels 1 and 2 and the master are equalisers; the one-channel
// product's master bypass is its own id, and the two-channel product's
// master bypass is never read from the pedal's.
TEST (TorVanEQ, MasterBypassIsReadFromTheProductsOwnId)
{
    struct Row { int product, range; int set74, set80; bool shown; };
    // set74 and set80 are written to cabinet ids 74 and 80, and shown is the bypass state expected
    // on channel 3. Product 128 follows only id 74, and product 144 only id 80, so a row that sets
    // the other id to 1 must leave the button off.
    const Row rows[] { { 128, 21, 1, 0, true }, { 128, 21, 0, 1, false }, { 144, 0, 0, 1, true }, { 144, 0, 1, 0, false } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.product) + " " + juce::String (row.set74) + juce::String (row.set80));
        // No device here, so setCab writes the values into the connection directly.
        OfflineConnection offline (row.product, row.range);
        auto& c = offline.connection;
        TorVanEQ eq (c);
        eq.setChannel (3);
        setCab (c, 74, row.set74);
        setCab (c, 80, row.set80);
        ChangeCounter::pump();
        EXPECT_EQ (eq.bypassButton.getToggleState(), row.shown);
    }
}

//==============================================================================
TEST (TorVanEQ, PresetSendsItsValuesInOrderAndNeverTheBypass)
{
    struct Row { Channel where; int presetId; };
    // Channels 2 and 3 of product 128 and channel 3 of product 144, each with a different preset
    // id.
    const Row rows[] { { { 128, 21, 2 }, 3 }, { { 144, 0, 3 }, 8 }, { { 128, 21, 3 }, 1 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (nameOf (row.where) + " preset " + juce::String (row.presetId));
        Connected link (row.where.product, row.where.range);
        ASSERT_TRUE (link.identified);
        auto& device = *link.device;
        auto& c = link.rig.connection;

        TorVanEQ eq (c);
        eq.setSize (1000, 300);
        eq.setChannel (row.where.channel);
        // The device's bypass before the preset; it must come out unchanged.
        const auto bypassBefore = device.cabinetValue (idOf (Control::bypass, row.where));
        const auto uploadsBefore = device.uploads().size();
        // Both counters start before the choice, so they count only its effects.
        ChangeCounter patchValues (c.getPatchParams());
        ChangeCounter patchList (c.getPatchList());
        const auto before = device.receivedCount();

        // Selecting an id with a synchronous notification runs the section's handler before the
        // next line.
        eq.presetBox.setSelectedId (row.presetId, juce::sendNotificationSync);

        // Ids in the box count from 1, and makePreset counts from 0, hence the minus one.
        const auto p = *EqualiserModel::makePreset (row.presetId - 1);
        const auto& w = row.where;
        // The fixed order is the four bands from low to high, then the two filter switches, then
        // the two cut frequencies; the bypass is absent.
        const std::vector<Bytes> expected {
            cabMessage (idOf (Control::low, w), p.low), cabMessage (idOf (Control::lowMid, w), p.lowMid),
            cabMessage (idOf (Control::highMid, w), p.highMid), cabMessage (idOf (Control::high, w), p.high),
            cabMessage (idOf (Control::lowCutOn, w), p.lowCutOn ? 1 : 0), cabMessage (idOf (Control::highCutOn, w), p.highCutOn ? 1 : 0),
            cabMessage (idOf (Control::lowCut, w), p.lowCutFrequency), cabMessage (idOf (Control::highCut, w), p.highCutFrequency),
        };
        // Checked before any wait, so all eight messages must go out during the synchronous
        // selection.
        EXPECT_EQ (cabMessagesSince (device, before), expected);

        ASSERT_TRUE (link.rig.waitForReportsHandled());
        // After the reports settle, nothing beyond the eight preset messages was sent.
        EXPECT_EQ (device.receivedCount(), before + expected.size());
        EXPECT_EQ (device.cabinetValue (idOf (Control::bypass, w)), bypassBefore);
        EXPECT_EQ (device.uploads().size(), uploadsBefore);

        // The sound changed; the patch list did not, so the menu keeps the preset.
        EXPECT_GE (patchValues.calls(), 1);
        EXPECT_EQ (patchList.calls(), 0);
        EXPECT_EQ (eq.presetBox.getSelectedId(), row.presetId);
        EXPECT_EQ (eq.rememberedPreset (w.channel), row.presetId);

        // The controls show the preset.
        const int bands[] { p.low, p.lowMid, p.highMid, p.high };
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ ((int) eq.bandFaders[i].getValue(), bands[i]);
        EXPECT_EQ ((int) eq.cutKnobs[0].getValue(), p.lowCutFrequency);
        EXPECT_EQ ((int) eq.cutKnobs[1].getValue(), p.highCutFrequency);
        EXPECT_EQ (eq.lowCutButton.getToggleState(), p.lowCutOn);
        EXPECT_EQ (eq.highCutButton.getToggleState(), p.highCutOn);
    }
}

// Bypass disables everything but itself and the preset menu; a preset chosen
// under bypass leaves every knob disabled, and clearing the bypass enables
// each knob whose filter is on.
TEST (TorVanEQ, BypassRules)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    TorVanEQ eq (c);
    eq.setSize (1000, 300);
    eq.setChannel (1);

    struct Step { const char* what; std::function<void()> act; EnabledState expected; };
    // Each step acts, then gives the expected enabled flags as faders, switches, low-cut knob and
    // high-cut knob. Across the steps, a knob is enabled only while its filter is on and bypass is
    // off. The first step reads the starting values, where both filters are off. Preset 3 turns
    // both filters on under bypass, and that shows only once bypass clears.
    const Step steps[] {
        { "both filters off", [&] { c.sendCabinetChange(); ChangeCounter::pump(); }, { true, true, false, false } },
        { "low cut on", [&] { clickAndWait (eq.lowCutButton); }, { true, true, true, false } },
        { "bypass on", [&] { clickAndWait (eq.bypassButton); }, { false, false, false, false } },
        { "a preset with both filters on under bypass",
          [&] { eq.presetBox.setSelectedId (3, juce::sendNotificationSync); ChangeCounter::pump(); }, { false, false, false, false } },
        { "a cabinet-list message", [&] { c.sendCabinetChange(); ChangeCounter::pump(); }, { false, false, false, false } },
        { "bypass off", [&] { clickAndWait (eq.bypassButton); }, { true, true, true, true } },
        { "high cut off", [&] { clickAndWait (eq.highCutButton); }, { true, true, true, false } },
        { "the device bypasses", [&] { setCab (c, 18, 1); ChangeCounter::pump(); }, { false, false, false, false } },
        { "the device clears it", [&] { setCab (c, 18, 0); ChangeCounter::pump(); }, { true, true, true, false } },
    };

    // The steps share one section and connection and must run in order; each expectation depends
    // on the state the earlier steps left.
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        expectEnabled (eq, step.expected);
    }

    EXPECT_TRUE (eq.bypassButton.isEnabled());
    // Id 18 is what the last two steps set to bypass channel 1 of product 128, and the final step
    // left it at 0.
    EXPECT_EQ (c.getCabValue (18), 0);
}

//==============================================================================
TEST (TorVanEQ, PresetMemoryIsKeptPerChannel)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    TorVanEQ eq (c);
    eq.setSize (1000, 300);

    eq.setChannel (1);
    // Channel 1 remembers preset 4.
    eq.presetBox.setSelectedId (4, juce::sendNotificationSync);
    eq.setChannel (2);
    c.sendCabinetChange();
    ChangeCounter::pump();
    // Channel 2 has no remembered preset, and a cabinet-list message shows that as id 0, nothing
    // selected.
    EXPECT_EQ (eq.presetBox.getSelectedId(), 0);

    eq.presetBox.setSelectedId (6, juce::sendNotificationSync);
    ChangeCounter::pump();

    // A patch-list message on channel 2 forgets only channel 2's preset.
    c.sendPatchListChange();
    ChangeCounter::pump();
    EXPECT_EQ (eq.presetBox.getSelectedId(), 0);
    EXPECT_EQ (eq.rememberedPreset (2), 0);
    EXPECT_EQ (eq.rememberedPreset (1), 4);

    eq.setChannel (1);
    EXPECT_EQ (eq.presetBox.getSelectedId(), 0);   // not before the next cabinet-list message
    c.sendCabinetChange();
    ChangeCounter::pump();
    // Only the cabinet-list message restores channel 1's remembered preset 4 into the box.
    EXPECT_EQ (eq.presetBox.getSelectedId(), 4);
}

TEST (TorVanEQ, SetChannelChangesTheTitleButNotTheValues)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    TorVanEQ eq (c);
    // A new section starts on channel 0 and titles itself as the master.
    EXPECT_EQ (eq.getChannel(), 0);
    EXPECT_EQ (titleOf (eq), "Master EQ");

    // Ids 14 and 42 are the low bands of channels 1 and 2, as the rows below show: 200 appears on
    // channel 1 and 50 on channel 2.
    setCab (c, 14, 200);
    setCab (c, 42, 50);
    ChangeCounter::pump();
    EXPECT_EQ (eq.bandFaders[0].getValue(), 0.0);   // channel 0 reads nothing

    struct Row { int channel; const char* title; double low; };
    const Row rows[] { { 1, "Cab One EQ", 200.0 }, { 2, "Cab Two EQ", 50.0 }, { 3, "Master EQ", 0.0 } };
    // shown carries the previous row's value, because setChannel leaves the fader as it was until
    // the next cabinet-list message. Channel 3 reads 0 because only ids 14 and 42 were written.
    double shown = 0.0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.channel);
        eq.setChannel (row.channel);
        EXPECT_EQ (titleOf (eq), row.title);
        EXPECT_EQ (eq.bandFaders[0].getValue(), shown);
        c.sendCabinetChange();
        ChangeCounter::pump();
        EXPECT_EQ (eq.bandFaders[0].getValue(), row.low);
        shown = row.low;
    }
}

// Before a model is identified, messages are ignored and moves send nothing.
TEST (TorVanEQ, WithoutAModelNothingIsReadOrSent)
{
    DeviceTable table;
    // A bare table and connection with no model record, so nothing is ever identified.
    AmpConnection connection { table };
    TorVanEQ eq (connection);
    eq.setChannel (1);

    // The preset is chosen first; its low band is 127, and the fader keeps that value.
    eq.presetBox.setSelectedId (5, juce::sendNotificationSync);
    connection.getCabinetParams().setValue (14, 3, true);
    connection.sendPatchListChange();
    ChangeCounter::pump();

    EXPECT_EQ (eq.rememberedPreset (1), 5);   // no patch-list message cleared it
    EXPECT_EQ ((int) eq.bandFaders[0].getValue(), 127);   // the preset's, not the list's 3

    eq.bandFaders[1].setValue (9, juce::sendNotificationSync);
    // The id checked for the second band fader stays 0, because nothing is sent without a model.
    EXPECT_EQ (connection.getCabValue (17), 0);
}

//==============================================================================
TEST (TorVanEQ, SliderMenu)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    TorVanEQ eq (c);
    eq.setSize (1000, 300);
    eq.setChannel (1);

    // Every slider starts at 3, so a zeroing item shows up as a change to 127.
    for (auto* s : slidersOf (eq))
        s->setValue (3, juce::sendNotificationSync);

    // Walks the menu's items to the given index and runs that item's action: 0 is Set Value, 1 is
    // Zero Fader and 2 is Zero All EQ Faders.
    const auto trigger = [&] (juce::Slider& slider, int item)
    {
        const auto& menu = eq.buildSliderMenu (slider);
        juce::PopupMenu::MenuItemIterator it (menu);
        for (int i = 0; i <= item; ++i)
            ASSERT_TRUE (it.next());
        it.getItem().action();
        ChangeCounter::pump();
    };

    {
        const auto& menu = eq.buildSliderMenu (eq.bandFaders[0]);
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().text);
        EXPECT_EQ (texts, juce::StringArray ({ "Set Value", "Zero Fader", "Zero All EQ Faders" }));
    }

    // "Zero Fader" on a knob sets and sends raw 127 (about 10.46 kHz).
    trigger (eq.cutKnobs[1], 1);
    // Id 27 is the id the high-cut knob on channel 1 writes.
    EXPECT_EQ (c.getCabValue (27), 127);
    EXPECT_EQ (eq.cutKnobs[1].getTextFromValue (eq.cutKnobs[1].getValue()), "10.46 kHz");

    // "Zero All EQ Faders" leaves the knobs alone.
    trigger (eq.bandFaders[2], 2);
    for (int id : { 14, 17, 21, 25 })
        EXPECT_EQ (c.getCabValue (id), 127) << id;
    // Id 11 keeps the 3 every slider was given, so the zero-all item left the knobs alone.
    EXPECT_EQ (c.getCabValue (11), 3);

    // "Set Value" opens a fader's value box for typing; a knob has none. The
    // editor takes the keyboard focus, so the section must be on screen.
    eq.addToDesktop (0);
    eq.setVisible (true);
    // Finds the slider's value box as its Label child and asks whether it is being edited; a
    // slider with no Label gives false.
    const auto valueBoxEditing = [] (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
                return box->isBeingEdited();
        return false;
    };
    EXPECT_FALSE (valueBoxEditing (eq.bandFaders[0]));
    trigger (eq.bandFaders[0], 0);
    EXPECT_TRUE (valueBoxEditing (eq.bandFaders[0]));
    trigger (eq.cutKnobs[0], 0);
    // The low-cut knob has no text box, so Set Value has nothing to open.
    EXPECT_EQ (eq.cutKnobs[0].getTextBoxPosition(), juce::Slider::NoTextBox);
    eq.removeFromDesktop();
}

TEST (TorVanEQ, TypedValuesAndTextsOfTheSliders)
{
    OfflineConnection offline (144, 0);
    TorVanEQ eq (offline.connection);
    eq.setSize (1000, 300);

    struct Row { juce::Slider& slider; const char* typed; int kept; const char* shown; };
    // Each row types a text, then checks the raw value kept and the text shown for it. On the
    // faders, raw 128 reads 0.0, 166 reads 3.0 and 255 reads 10.0, so a typed 40 stops at 255, and
    // none gives 128. On the knobs, typed values clamp too: 0 shows 20 Hz, and 30 kHz becomes raw
    // 255, shown as 20.00 kHz.
    const Row rows[] {
        { eq.bandFaders[0], "3 dB", 166, "3.0" },
        { eq.bandFaders[3], "3", 166, "3.0" },
        { eq.bandFaders[1], "none", 128, "0.0" },
        { eq.bandFaders[2], "40", 255, "10.0" },
        { eq.cutKnobs[0], "188 Hz", 130, "188 Hz" },
        { eq.cutKnobs[0], "0", 0, "20 Hz" },
        { eq.cutKnobs[1], "10.46k", 127, "10.46 kHz" },
        { eq.cutKnobs[1], "30 kHz", 255, "20.00 kHz" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        row.slider.setValue (row.slider.getValueFromText (row.typed));
        EXPECT_EQ ((int) row.slider.getValue(), row.kept);
        EXPECT_EQ (row.slider.getTextFromValue (row.slider.getValue()), row.shown);
    }

    // The high cut's middle is raw 40.
    EXPECT_NEAR (eq.cutKnobs[1].proportionOfLengthToValue (0.5), 40.0, 1.0e-6);
    // The low cut's middle is the plain midpoint of 0 to 255, while the high cut's middle is
    // pulled down to raw 40.
    EXPECT_NEAR (eq.cutKnobs[0].proportionOfLengthToValue (0.5), 127.5, 1.0e-6);
}

TEST (TorVanEQ, ChildrenAndLayout)
{
    OfflineConnection offline (128, 21);
    TorVanEQ eq (offline.connection);
    eq.setSize (1000, 300);

    // Back to front after the title.
    std::vector<juce::Component*> expected { &eq.bandFaders[0], &eq.bandFaders[1], &eq.bandFaders[2], &eq.bandFaders[3],
                                             &eq.cutKnobs[0], &eq.cutKnobs[1], &eq.bypassButton, &eq.lowCutButton,
                                             &eq.highCutButton, &eq.dismissButton, &eq.presetBox };
    // One more than the list, for the title label at child 0.
    ASSERT_EQ (eq.getNumChildComponents(), (int) expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (eq.getChildComponent ((int) i + 1), expected[i]) << i;

    // Bounds at a size of 1000 by 300; any change to the layout moves these numbers.
    EXPECT_EQ (eq.bypassButton.getBounds(), juce::Rectangle<int> (50, 35, 150, 37));
    EXPECT_EQ (eq.dismissButton.getBounds(), juce::Rectangle<int> (970, 6, 27, 20));
    EXPECT_EQ (eq.bandFaders[1].getBounds(), juce::Rectangle<int> (350, 44, 150, 250));

    EXPECT_EQ (eq.presetBox.getNumItems(), EqualiserModel::presetCount);
    EXPECT_EQ (eq.presetBox.getItemText (1), "Cab In The Room");
    EXPECT_EQ (eq.presetBox.getTextWhenNothingSelected(), "EQ Presets");
    EXPECT_EQ (eq.bandFaders[1].getName(), "Low Mids");
    EXPECT_EQ (eq.cutKnobs[1].getName(), "High Cut");
    EXPECT_EQ (eq.dismissButton.getName(), "dismissButton");
}

TEST (TorVanEQ, DismissStaysOnUntilTheViewResetsIt)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;
    TorVanEQ eq (c);
    eq.setChannel (3);
    // Counts notices from the system parameters, which the dismiss click is expected to change.
    ChangeCounter system (c.getSystemParams());

    clickAndWait (eq.dismissButton);
    EXPECT_TRUE (eq.isDismissOn());
    EXPECT_GE (system.calls(), 1);

    const auto calls = system.calls();
    // resetDismiss clears the flag without touching the system parameters, so the count holds.
    eq.resetDismiss();
    ChangeCounter::pump();
    EXPECT_FALSE (eq.isDismissOn());
    EXPECT_EQ (system.calls(), calls);
}

//==============================================================================
// Drawn as a person sees it: the dark background, a white dismiss cross, and
// the pressed LO-CUT switch in red. The picture is kept in the shots folder
// as TorVanEQ.png.
TEST (TorVanEQ, DrawsOnItsBackground)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    juce::Component window;
    window.setSize (1000, 600);
    TorVanEQ eq (c);
    window.addAndMakeVisible (eq);
    eq.setBounds (0, 0, 1000, 300);
    eq.setChannel (1);

    // Values for channel 1's controls; the checks below expect the low-cut switch lit and the
    // high-cut switch unlit.
    for (auto [id, value] : { std::pair { 14, 180 }, { 17, 100 }, { 21, 127 }, { 25, 60 }, { 10, 1 }, { 11, 90 }, { 27, 127 } })
        setCab (c, id, value);
    ChangeCounter::pump();

    const auto image = PixelProbe::snapshot (eq);

    PixelProbe::keep (image, "TorVanEQ.png");

    // A corner pixel, away from every control, must match the background colour.
    EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (2, 2), juce::Colour (TorVanEQ::backgroundColour)));
    EXPECT_TRUE (PixelProbe::anyInArea (image, eq.dismissButton.getBounds(), [] (juce::Colour px) { return PixelProbe::isWhitish (px); }));
    EXPECT_TRUE (PixelProbe::anyInArea (image, eq.lowCutButton.getBounds(), [] (juce::Colour px) { return PixelProbe::isReddish (px); }));
    EXPECT_FALSE (PixelProbe::anyInArea (image, eq.highCutButton.getBounds(), [] (juce::Colour px) { return PixelProbe::isReddish (px); }));
    window.removeAllChildren();
}

// The preset box's "EQ Presets" hint stands whole inside its box and clear
// of the box's arrow, in the master equaliser of both cabinet simulators at
// their views' first sizes: the hint's ink is what differs between the box
// drawn with it and without it.
TEST (TorVanEQ, ThePresetHintFitsItsBoxBesideTheArrow)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    struct Row { int product, range, width, height; };
    for (const auto& row : { Row { 144, 0, 525, 192 }, Row { 128, 21, 700, 241 } })
    {
        SCOPED_TRACE (row.product);
        OfflineConnection offline (row.product, row.range);
        TorVanEQ eq (offline.connection);
        eq.setSize (row.width, row.height);
        auto& box = eq.presetBox;
        ASSERT_EQ (box.getSelectedId(), 0);

        // Two snapshots that differ only in the hint text, so the pixels that differ are the
        // hint's ink.
        const auto withHint = box.createComponentSnapshot (box.getLocalBounds());
        const auto hint = box.getTextWhenNothingSelected();
        box.setTextWhenNothingSelected ({});
        const auto without = box.createComponentSnapshot (box.getLocalBounds());
        box.setTextWhenNothingSelected (hint);

        // left starts at the full width and right at 0, so right ends greater than left only if
        // some pixel differed.
        int left = box.getWidth(), right = 0;
        for (int y = 0; y < box.getHeight(); ++y)
            for (int x = 0; x < box.getWidth(); ++x)
                if (withHint.getPixelAt (x, y) != without.getPixelAt (x, y))
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x + 1);
                }

        // The arrow is taken as the last 26 pixels of the box.
        const int arrowLeft = box.getWidth() - 26;
        ASSERT_GT (right, left) << "the hint is drawn";
        EXPECT_LE (right, arrowLeft) << "the hint runs under the arrow (box " << box.getWidth() << " wide)";

        // Whole: not cut short to an ellipsis, at most narrowed.
        juce::Label* label = nullptr;
        for (auto* child : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                label = l;
        ASSERT_NE (label, nullptr);
        const auto font = lookAndFeel.get().getLabelFont (*label);
        // The ink must span more than 70% of the hint's full string width, less 2 pixels. A
        // narrowed hint passes, but one cut short to an ellipsis does not.
        EXPECT_GT ((float) (right - left), 0.7f * font.getStringWidthFloat (hint) - 2.0f);

        PixelProbe::keep (eq.createComponentSnapshot (eq.getLocalBounds()), "eq-preset-hint-" + juce::String (row.product) + ".png");
    }
}
// The four bands read as one set of words in every language: the low band's
// word is the one the low mids add "mid" to, the high band's the one the high
// mids do (Spanish GRAVES beside MEDIOS GRAVES, never BAJO). The noise gate's
// levels, looked up under the words "Low" and "High", keep their own.
TEST (TorVanEQ, TheBandsReadAsOneSetOfWordsInEveryLanguage)
{
    // Puts language 1 back when the test ends, even after a failed assertion.
    struct RestoreEnglish { ~RestoreEnglish() { installLanguage (1); } } restore;
    // Index 0 is unused, because languages are numbered from 1.
    const char* const languages[] = { "", "English", "Spanish", "French", "Portuguese" };
    OfflineConnection offline (128, 21);

    for (int language = 1; language <= 4; ++language)
    {
        SCOPED_TRACE (languages[language]);
        installLanguage (language);
        // A new section for each language, so its band names are read under that language.
        TorVanEQ eq (offline.connection);
        const auto band = [&eq] (int i) { return eq.bandFaders[(size_t) i].getName().toLowerCase(); };

        EXPECT_TRUE (band (1).contains (band (0))) << band (0) << " beside " << band (1);
        EXPECT_TRUE (band (2).contains (band (3))) << band (3) << " beside " << band (2);
        EXPECT_NE (band (0), band (3));
        // English is checked word for word; the other languages also check that the gate's Low
        // text is still translated.
        if (language == 1)
            EXPECT_EQ (band (0) + "|" + band (1) + "|" + band (2) + "|" + band (3), "low|low mids|high mids|high");
        else
            EXPECT_NE (TRANS (UiStrings::low), UiStrings::low) << "the noise gate's level stays translated";
    }
}
} // namespace torVanEQTests
