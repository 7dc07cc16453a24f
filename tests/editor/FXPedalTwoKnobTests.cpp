/*
 * Tests the two-knob pedal in its three kinds: noise gate, reverb and distortion. KindFixture
 * passes the kind on to the harness fixture. Each kind maps its switch, two knobs and type
 * selector to its own parameters. The gate uses 40, 38 and 39; reverb and distortion share 17, 30,
 * 32 and 29. Each kind also sets its own title, knob names, ranges, type list and accent colour.
 * The tests check that user actions send exactly one message, that device values move the controls
 * without sending back or marking the patch edited, that the gate shows its own name as its type
 * name, and that a pedal without a model sends nothing.
 */
#include "editor/FXPedalTwoKnob.h"

#include "rigs/PedalHarness.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace fXPedalTwoKnobTests
{

using namespace PedalHarness;

namespace
{
    using Kind = TwoKnobPedalRules::Kind;

    // Adds nothing but a constructor taking the kind, so case tables can build fixtures of each
    // kind the same way.
    struct KindFixture : Fixture<FXPedalTwoKnob>
    {
        KindFixture (int product, int range, Kind kind) : Fixture<FXPedalTwoKnob> (product, range, kind) {}
    };
}

TEST (FXPedalTwoKnob, EachControlSendsItsParameter)
{
    using Act = std::function<void (FXPedalTwoKnob&)>;
    const Act switchOn = [] (FXPedalTwoKnob& p) { p.footSwitch.triggerClick(); };
    // Each factory captures its value and returns an Act, so a case row can carry its action.
    const auto first = [] (int v) { return Act ([v] (FXPedalTwoKnob& p) { p.firstKnob.setValue (v, juce::sendNotificationSync); }); };
    const auto second = [] (int v) { return Act ([v] (FXPedalTwoKnob& p) { p.secondKnob.setValue (v, juce::sendNotificationSync); }); };
    const auto pick = [] (int i) { return Act ([i] (FXPedalTwoKnob& p) { p.typeSelector.setSelectedItemIndex (i, juce::sendNotificationSync); }); };

    struct Case { const char* what; int product, range; Kind kind; Act act; Sends sends; };
    const Case cases[] = {
        { "gate on",         18, 10, Kind::noiseGate,  switchOn,   { one (40, 1) } },
        { "gate sens",       18, 10, Kind::noiseGate,  first (90), { one (38, 90) } },
        { "gate amount",     18, 10, Kind::noiseGate,  second (127), { one (39, 127) } },
        { "reverb on",       1, 15,  Kind::reverb,     switchOn,   { one (17, 1) } },
        { "reverb size 31",  1, 15,  Kind::reverb,     first (31), { one (30, 31) } },
        { "reverb level",    1, 15,  Kind::reverb,     second (64), { one (32, 64) } },
        { "reverb plate",    1, 15,  Kind::reverb,     pick (3),   { one (29, 3) } },
        { "distortion on",   32, 10, Kind::distortion, switchOn,   { one (17, 1) } },
        { "blend 16",        32, 10, Kind::distortion, first (16), { one (30, 16) } },
        { "gain",            32, 10, Kind::distortion, second (100), { one (32, 100) } },
        { "fuzz",            32, 10, Kind::distortion, pick (3),   { one (29, 3) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KindFixture t (c.product, c.range, c.kind);
        c.act (t.pedal);
        pump();
        EXPECT_EQ (t.sent(), c.sends);
        // The count check proves that only the single expected message went out.
        EXPECT_EQ (t.sentCount(), c.sends.size());   // and nothing else
    }
}

TEST (FXPedalTwoKnob, NamesRangesAndPopupTexts)
{
    // The first knob's maximum is 127 for the gate and 31 for the two typed kinds. The second knob
    // always ends at 127.
    struct Case { Kind kind; const char* title; const char* first; const char* second; double firstMax;
                  const char* firstTypes; juce::uint32 colour; };
    const Case cases[] = {
        { Kind::noiseGate,  "NOISE GATE", "SENS.", "AMOUNT", 127, "",  0xff00b9f1 },
        { Kind::reverb,     "REVERB",     "SIZE",  "LEVEL",  31,  "ROOM HALL SPRING PLATE", 0xfffb2028 },
        { Kind::distortion, "DISTORTION", "BLEND", "GAIN",   31,  "DRIVE DISTORTION MODERN FUZZ", 0xff951c81 },
    };
    for (const auto& c : cases)
    {
        KindFixture t (1, 15, c.kind);
        SCOPED_TRACE (c.title);
        EXPECT_EQ (t.pedal.title.getText(), c.title);
        EXPECT_EQ (t.pedal.firstKnob.getName(), c.first);
        EXPECT_EQ (t.pedal.secondKnob.getName(), c.second);
        EXPECT_EQ (t.pedal.firstKnob.getMaximum(), c.firstMax);
        EXPECT_EQ (t.pedal.secondKnob.getMaximum(), 127.0);
        EXPECT_EQ (t.pedal.getAccentColour(), juce::Colour (c.colour));

        juce::StringArray types;
        for (int i = 0; i < t.pedal.typeSelector.getNumItems(); ++i)
            types.add (t.pedal.typeSelector.getItemText (i));
        EXPECT_EQ (types.joinIntoString (" "), c.firstTypes);
        // The selector is shown only when the kind has types, so the gate's is hidden.
        EXPECT_EQ (t.pedal.typeSelector.isVisible(), types.size() > 0);
    }

    // The short knobs' popups read on the 0 to 10 scale.
    KindFixture reverb (1, 15, Kind::reverb);
    // The popup scales 0..31 to 0..10. Full scale, 31, reads 10.0, and 16 reads 16 / 31 * 10 =
    // 5.16, shown as 5.2.
    EXPECT_EQ (reverb.pedal.firstKnob.getTextFromValue (31), "10.0");
    EXPECT_EQ (reverb.pedal.firstKnob.getTextFromValue (16), "5.2");
}

TEST (FXPedalTwoKnob, DeviceValuesMoveTheControlsAndNothingGoesBack)
{
    struct Case { Kind kind; int switchId; const char* typeShown; };
    const Case cases[] = { { Kind::reverb, 17, "ROOM" }, { Kind::distortion, 17, "DRIVE" }, { Kind::noiseGate, 40, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.switchId);
        ScopedLogCapture log;
        KindFixture t (18, 10, c.kind);
        AmpConnectionTestSeam::setCurrentSlot (t.link.connection, 2);

        // One report carries every kind's ids, and each kind takes only its own: the gate reads 38
        // and 39 (11 and 12), while the others read 30 and 32 (20 and 70).
        t.deviceReports ({ { 29, 0 }, { c.switchId, 1 }, { 30, 20 }, { 32, 70 }, { 38, 11 }, { 39, 12 } });
        EXPECT_TRUE (t.pedal.footSwitch.getToggleState());
        if (c.kind == Kind::noiseGate)
        {
            EXPECT_EQ (t.pedal.firstKnob.getValue(), 11.0);
            EXPECT_EQ (t.pedal.secondKnob.getValue(), 12.0);
        }
        else
        {
            EXPECT_EQ (t.pedal.typeSelector.getText(), c.typeShown);
            EXPECT_EQ (t.pedal.firstKnob.getValue(), 20.0);
            EXPECT_EQ (t.pedal.secondKnob.getValue(), 70.0);

            // A type the list lacks clears the selector: no type name is drawn.
            t.deviceReports ({ { 29, 4 } });
            EXPECT_EQ (t.pedal.typeSelector.getSelectedId(), 0);
            EXPECT_TRUE (t.pedal.getTypeNameOutline().isEmpty());
        }

        t.deviceReports ({ { c.switchId, 0 } });
        EXPECT_FALSE (t.pedal.footSwitch.getToggleState());
        EXPECT_EQ (t.sentCount(), 0u);
        // Device values must not mark the patch as edited.
        EXPECT_FALSE (t.link.connection.isPatchEdited());
    }
}

TEST (FXPedalTwoKnob, TheNoiseGateShowsItsNameAsItsTypeName)
{
    KindFixture t (18, 10, Kind::noiseGate);
    pump();   // the selector's text arrives asynchronously
    // The gate's selector stays hidden, yet its text holds the translated "Noise Gate", so a type
    // name is still drawn.
    EXPECT_FALSE (t.pedal.typeSelector.isVisible());
    EXPECT_EQ (t.pedal.typeSelector.getText(), TRANS ("Noise Gate"));
    EXPECT_FALSE (t.pedal.getTypeNameOutline().isEmpty());
    EXPECT_EQ (t.sentCount(), 0u);
}

TEST (FXPedalTwoKnob, NothingIsSentWithoutAModel)
{
    OfflineConnection link (18, 10);
    // The connection is cut before the pedal is built, so the pedal never sees a model.
    link.connection.disconnected();
    const auto before = link.sentCount();
    FXPedalTwoKnob pedal (link.connection, Kind::reverb);
    pedal.setSize (160, 375);
    pedal.footSwitch.triggerClick();
    pedal.firstKnob.setValue (5, juce::sendNotificationSync);
    pump();
    EXPECT_EQ (link.sentCount(), before);
}
} // namespace fXPedalTwoKnobTests
