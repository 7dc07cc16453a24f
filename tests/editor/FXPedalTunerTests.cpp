#include "editor/FXPedalTuner.h"

#include "rigs/PedalHarness.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace fXPedalTunerTests
{

using namespace PedalHarness;

namespace
{
    // The system-parameter messages sent since `first`, each as [id, count, value].
    Sends systemSends (const RecordingSender& sender, size_t first)
    {
        Sends sends;
        const auto all = sender.all();
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].message[0] == 0x08)
                sends.push_back ({ all[i].message[1], all[i].message[2], all[i].message[3], all[i].message[4] });
        return sends;
    }

    // The messages sent from `first` on, as their first five bytes.
    std::vector<std::vector<int>> headsSince (const OfflineConnection& link, size_t first)
    {
        std::vector<std::vector<int>> out;
        const auto all = link.sender.all();
        for (size_t i = first; i < all.size(); ++i)
            out.push_back ({ all[i].message[0], all[i].message[1], all[i].message[2], all[i].message[3], all[i].message[4] });
        return out;
    }

    void report (AmpConnection& c, int note, int deviation)
    {
        DeviceReports::tuner (c, note, deviation);
        pump();
    }
}

TEST (FXPedalTuner, TheSwitchTurnsTheDevicesTunerOnAndOffOnce)
{
    Fixture<FXPedalTuner> t (18, 10);
    auto& c = t.link.connection;
    c.getPatchParams().setValue (1, 4, false);

    t.pedal.footSwitch.triggerClick();
    pump();
    EXPECT_EQ (systemSends (t.link.sender, t.first), (Sends { { 17, 0, 1, 1 } }));
    EXPECT_TRUE (c.isTunerActive());
    EXPECT_FALSE (c.restoreVoicePending());
    EXPECT_TRUE (t.pedal.tuner.noteLabel.isVisible());
    EXPECT_TRUE (t.pedal.tuner.plusLabel.isVisible());

    t.pedal.footSwitch.triggerClick();
    pump();
    EXPECT_EQ (systemSends (t.link.sender, t.first), (Sends { { 17, 0, 1, 1 }, { 17, 0, 1, 0 } }));
    EXPECT_FALSE (c.isTunerActive());
    // The voice the device loses while tuning goes again after its next report.
    EXPECT_TRUE (c.restoreVoicePending());
    EXPECT_EQ (c.voiceToRestore(), 4);
    EXPECT_FALSE (t.pedal.tuner.noteLabel.isVisible());
    EXPECT_FALSE (t.pedal.tuner.minusLabel.isVisible());
    EXPECT_EQ (t.sent(), Sends {});   // no patch value on its own
}

TEST (FXPedalTuner, TheSwitchFollowsTheDeviceAndSendsNothingBack)
{
    Fixture<FXPedalTuner> t (18, 10);
    auto& c = t.link.connection;

    const unsigned char on = 1, off = 0;
    DeviceReports::systemValues (c, 17, 1, &on);
    pump();
    EXPECT_TRUE (t.pedal.footSwitch.getToggleState());
    EXPECT_TRUE (t.pedal.tuner.noteLabel.isVisible());

    DeviceReports::systemValues (c, 17, 1, &off);
    pump();
    EXPECT_FALSE (t.pedal.footSwitch.getToggleState());
    EXPECT_FALSE (t.pedal.tuner.noteLabel.isVisible());
    EXPECT_EQ (t.link.sentCount() - t.first, 0u);
    EXPECT_FALSE (c.restoreVoicePending());
}

TEST (FXPedalTuner, WithoutAModelTheSwitchSendsNothing)
{
    OfflineConnection link (18, 10);
    link.connection.disconnected();
    FXPedalTuner pedal (link.connection);
    pedal.setSize (160, 375);
    const auto before = link.sentCount();

    pedal.footSwitch.triggerClick();
    pump();
    EXPECT_EQ (link.sentCount(), before);
    EXPECT_FALSE (link.connection.isTunerActive());
    EXPECT_TRUE (pedal.tuner.noteLabel.isVisible());   // the labels still follow the switch

    // Reports without a model are not shown.
    DeviceReports::tuner (link.connection, 6, 60);
    pump();
    EXPECT_TRUE (pedal.tuner.noteLabel.getText().isEmpty());
}

TEST (FXPedalTuner, ReportsMoveTheDial)
{
    Fixture<FXPedalTuner> t (18, 10);
    auto& c = t.link.connection;
    auto& dial = t.pedal.tuner;

    struct Row { int note, byte; const char* name; float cents; bool tuned; };
    const Row rows[] = {
        { 6, 50, "A", 0.0f, true }, { 6, 54, "A", 4.0f, true }, { 6, 55, "A", 5.0f, false },
        { 1, 0, "E", -50.0f, false }, { 12, 200, "D#", 50.0f, false },
        { 0, 70, "", 0.0f, false }, { 13, 70, "", 0.0f, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.note) + "/" + juce::String (row.byte));
        report (c, row.note, row.byte);
        EXPECT_EQ (dial.noteLabel.getText(), row.name);
        EXPECT_FLOAT_EQ (dial.getDeviationCents(), row.cents);
        EXPECT_EQ (dial.isInTune(), row.tuned);
        EXPECT_EQ (dial.noteLabel.findColour (juce::Label::textColourId),
                   row.tuned ? juce::Colour (TunerRules::inTuneColour) : juce::Colours::white);
    }
    EXPECT_EQ (t.link.sentCount() - t.first, 0u);
}

TEST (FXPedalTuner, TheRangeSelectorSetsTheSensitivityAndLabels)
{
    Fixture<FXPedalTuner> t (18, 10);
    EXPECT_EQ (t.pedal.typeSelector.getText(), "");
    EXPECT_EQ (t.pedal.typeSelector.getTextWhenNothingSelected(), TRANS ("+/- SENSITIVITY"));
    EXPECT_EQ (t.pedal.tuner.minusLabel.getText(), "-50");

    struct Row { int position; const char* minus; const char* plus; float s; };
    const Row rows[] = { { 0, "-20", "+20", 0.2f }, { 2, "-40", "+40", 0.4f }, { 3, "-50", "+50", 0.5f } };
    for (const auto& row : rows)
    {
        t.pick (row.position);
        EXPECT_EQ (t.pedal.tuner.minusLabel.getText(), row.minus);
        EXPECT_EQ (t.pedal.tuner.plusLabel.getText(), row.plus);
        EXPECT_NEAR (t.pedal.tuner.getSensitivity(), row.s, 1.0e-6f);
    }
    // The range is the program's own: nothing goes to the device.
    EXPECT_EQ (t.link.sentCount() - t.first, 0u);
    EXPECT_EQ (t.pedal.tuner.getBounds().getCentre(), juce::Point<int> (80, 375 / 2 - 10));
}

// The tuner switch goes to the device once per change of state, and the
// voice the device loses while tuning goes back after its next patch report,
// once, and only to the device it was read from.
TEST (FXPedalTuner, SwitchingSendsOnceAndTheVoiceReturnsAfterTheNextReport)
{
    OfflineConnection link (18, 10);
    auto& c = link.connection;
    FXPedalTuner pedal (c);
    const unsigned char voice = 3;
    DeviceReports::patchValues (c, 1, 1, &voice);
    const auto first = link.sentCount();

    EXPECT_TRUE (pedal.switchDeviceTuner (true));
    EXPECT_FALSE (pedal.switchDeviceTuner (true));   // already on: nothing more
    EXPECT_TRUE (pedal.switchDeviceTuner (false));
    EXPECT_EQ (headsSince (link, first), (std::vector<std::vector<int>> { { 0x08, 17, 0, 1, 1 }, { 0x08, 17, 0, 1, 0 } }));
    EXPECT_EQ (c.getSystemValue (17), 0);   // the system list stays the device's

    // The device reports its sound with the voice it fell back to.
    const unsigned char lost = 0;
    DeviceReports::patchValues (c, 1, 1, &lost);
    EXPECT_EQ (headsSince (link, first + 2), (std::vector<std::vector<int>> { { 0x03, 1, 0, 1, 3 } }));
    DeviceReports::patchValues (c, 1, 1, &lost);
    EXPECT_EQ (link.sentCount(), first + 3);   // once only
}

TEST (FXPedalTuner, AnotherDevicePluggedInNeverReceivesTheVoice)
{
    OfflineConnection link (18, 10);
    auto& c = link.connection;
    FXPedalTuner pedal (c);
    const unsigned char voice = 5;
    DeviceReports::patchValues (c, 1, 1, &voice);
    pedal.switchDeviceTuner (true);
    pedal.switchDeviceTuner (false);
    ASSERT_TRUE (c.restoreVoicePending());

    c.disconnected();
    EXPECT_FALSE (c.restoreVoicePending());
    AmpConnectionTestSeam::connectTo (c, 18);
    AmpConnectionTestSeam::identifyModel (c, 10);
    const auto first = link.sentCount();
    const unsigned char other = 1;
    DeviceReports::patchValues (c, 1, 1, &other);
    EXPECT_EQ (link.sentCount(), first);
}

TEST (FXPedalTuner, WithoutAModelNothingIsSentOrStored)
{
    OfflineConnection link (18, 10);
    auto& c = link.connection;
    FXPedalTuner pedal (c);
    c.disconnected();
    const auto first = link.sentCount();
    EXPECT_FALSE (pedal.switchDeviceTuner (true));
    EXPECT_FALSE (c.isTunerActive());
    EXPECT_FALSE (c.restoreVoicePending());
    EXPECT_EQ (link.sentCount(), first);
}
} // namespace fXPedalTunerTests
