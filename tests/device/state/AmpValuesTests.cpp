#include "device/files/AmpPatchDocument.h"
#include "device/state/AmpValues.h"
#include "device/state/Randomiser.h"
#include "editor/model/DelayPedalRules.h"
#include "rigs/PatchDocumentSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampValuesTests
{

namespace
{
    // Where the patch files hold each value, written down here apart from
    // the rows: an element below a path, or an attribute of the path's last
    // element. product: one that writes and reads the value.
    struct Place
    {
        std::vector<const char*> path;
        const char* attribute;   // nullptr: the element's text
        int id;
        int product;
    };

    const std::vector<Place>& places()
    {
        static const std::vector<Place> all {
            { { "Amplifier", "Voice" }, nullptr, 1, 1 },
            { { "Amplifier", "Gain" }, nullptr, 2, 1 },
            { { "Amplifier", "Volume" }, nullptr, 3, 1 },
            { { "Amplifier", "Bass" }, nullptr, 4, 1 },
            { { "Amplifier", "Middle" }, nullptr, 5, 1 },
            { { "Amplifier", "Treble" }, nullptr, 6, 1 },
            { { "Amplifier", "KSH" }, nullptr, 7, 1 },
            { { "Amplifier", "VXT" }, nullptr, 8, 1 },
            { { "Amplifier", "Resonance" }, nullptr, 11, 18 },
            { { "Amplifier", "Presence" }, nullptr, 12, 18 },
            { { "Amplifier", "VXT" }, "Status", 14, 1 },
            { { "EffectsChain", "Modulation" }, "Status", 15, 1 },
            { { "EffectsChain", "Delay" }, "Status", 16, 1 },
            { { "EffectsChain", "Reverb" }, "Status", 17, 1 },
            { { "EffectsChain", "Modulation", "Types" }, nullptr, 18, 1 },
            { { "EffectsChain", "Modulation", "Adjust1" }, nullptr, 19, 1 },
            { { "EffectsChain", "Modulation", "Adjust2" }, nullptr, 20, 1 },
            { { "EffectsChain", "Modulation", "Level" }, nullptr, 21, 1 },
            { { "EffectsChain", "Modulation", "Rate" }, nullptr, 22, 1 },
            { { "EffectsChain", "Delay", "Types" }, nullptr, 23, 1 },
            { { "EffectsChain", "Delay", "Adjust1" }, nullptr, 24, 1 },
            { { "EffectsChain", "Delay", "Adjust2" }, nullptr, 25, 1 },
            { { "EffectsChain", "Delay", "Level" }, nullptr, 26, 1 },
            { { "EffectsChain", "Reverb", "Types" }, nullptr, 29, 1 },
            { { "EffectsChain", "Reverb", "Adjust1" }, nullptr, 30, 1 },
            { { "EffectsChain", "Reverb", "Adjust2" }, nullptr, 31, 1 },
            { { "EffectsChain", "Reverb", "Level" }, nullptr, 32, 1 },
            { { "EffectsChain", "NoiseGate", "Amount" }, nullptr, 38, 18 },
            { { "EffectsChain", "NoiseGate", "Sensibility" }, nullptr, 39, 18 },
            { { "EffectsChain", "NoiseGate" }, "Status", 40, 18 },
        };
        return all;
    }

    AmpPatchDocument::Device deviceFor (int productId)
    {
        return { productId, false, productId == 18 ? 4 : 1 };
    }

    // A value no other id holds, so that a mixed-up id shows.
    std::vector<unsigned char> distinctValues()
    {
        std::vector<unsigned char> values (44);
        for (int id = 0; id < 44; ++id)
            values[(size_t) id] = (unsigned char) (100 + id);
        return values;
    }

    juce::XmlElement* elementAt (juce::XmlElement& root, const std::vector<const char*>& path)
    {
        auto* element = &root;
        for (auto* tag : path)
            if (element != nullptr)
                element = SoundDocument::findChild (element, tag);
        return element;
    }

    juce::String textAt (juce::XmlElement& element, const Place& place)
    {
        return place.attribute != nullptr ? element.getStringAttribute (place.attribute) : element.getAllSubText();
    }

    void setTextAt (juce::XmlElement& element, const Place& place, const juce::String& text)
    {
        if (place.attribute != nullptr)
            element.setAttribute (place.attribute, text);
        else
            element.getFirstChildElement()->setText (text);
    }

    const DeviceValue* rowWithId (int id)
    {
        for (const auto& row : AmpValue::all)
            if (row.id == id)
                return &row;
        return nullptr;
    }
}

// Each row names the place the patch files keep its value: the document
// writes the value there, reads it back to the row's id, and refuses a
// number past the row's range. Every row the files hold is in the table.
TEST (AmpValues, RowsAgreeWithThePatchFiles)
{
    std::set<int> placed;

    for (const auto& place : places())
    {
        SCOPED_TRACE (place.id);
        placed.insert (place.id);

        const auto* row = rowWithId (place.id);
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->list, DeviceValue::List::patch);
        ASSERT_NE (row->fileName, nullptr);
        EXPECT_STREQ (row->fileName, place.attribute != nullptr ? place.attribute : place.path.back());

        const auto written = AmpPatchDocument::create (samples::info(), distinctValues(), deviceFor (place.product),
                                                       samples::fixedTime());
        auto* element = elementAt (*written, place.path);
        ASSERT_NE (element, nullptr);
        EXPECT_EQ (textAt (*element, place), juce::String (100 + place.id));

        setTextAt (*element, place, juce::String (row->highest));
        const auto after = samples::applyWrites (std::vector<unsigned char> (44, 0), AmpPatchDocument::read (*written, place.product));
        EXPECT_EQ (after[(size_t) place.id], row->highest);

        setTextAt (*element, place, juce::String (row->highest + 1));
        const auto refused = AmpPatchDocument::read (*written, place.product);
        EXPECT_FALSE (refused.isValid());
        EXPECT_TRUE (refused.fault.contains (row->fileName)) << refused.fault;
    }

    for (const auto& row : AmpValue::all)
        if (row.fileName != nullptr)
            EXPECT_EQ (placed.count (row.id), 1u) << row.id << " " << row.fileName;

    // The delay time: one element for two ids, joined and split by its row.
    const auto& tempo = AmpValue::delayTime;
    EXPECT_EQ (tempo.low.fileName, nullptr);
    EXPECT_EQ (tempo.high.fileName, nullptr);
    EXPECT_STREQ (tempo.fileName, "Tempo");
    const auto written = AmpPatchDocument::create (samples::info(), distinctValues(), deviceFor (1), samples::fixedTime());
    auto* element = SoundDocument::findPath (written.get(), { "EffectsChain", "Delay", "Tempo" });
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getAllSubText().getIntValue(), tempo.kept (100 + 27, 100 + 28));
}

// Rows are ids of one list each, no id twice, and every draw of a row stays
// within what the row may hold.
TEST (AmpValues, RowsAreDistinctAndDrawWithinTheirRange)
{
    std::set<int> ids;
    for (const auto& row : AmpValue::all)
    {
        SCOPED_TRACE (row.id);
        EXPECT_EQ (row.list, DeviceValue::List::patch);
        EXPECT_TRUE (ids.insert (row.id).second);
        EXPECT_GE (row.id, 1);
        EXPECT_LE (row.id, 43);
        if (row.draw.count > 0)
        {
            EXPECT_TRUE (row.holds (row.draw.from));
            EXPECT_TRUE (row.holds (row.draw.from + row.draw.count - 1));
        }
    }
    EXPECT_EQ (AmpValue::delayTime.high.id, AmpValue::delayTime.low.id + 1);
}

// Every value of the amplifier's and the effects' lists that has a draw is
// drawn, within it (238 lies outside every draw).
TEST (AmpValues, TheRandomiserDrawsEveryRowThatHasADraw)
{
    const Randomiser::Device device { 1, 1 };   // a model whose patch keeps its volume

    for (int seed = 1; seed <= 20; ++seed)
    {
        ParameterList list (44);
        for (int id = 0; id < 44; ++id)
            list.setValue (id, 238, false);

        Randomiser::JuceSource source (seed);
        Randomiser::randomiseAmpParameters (list, device, source);
        Randomiser::randomiseEffectParameters (list, device, source);

        const auto check = [&list, seed] (const auto& rows)
        {
            for (const auto& row : rows)
            {
                if (row.draw.count == 0)
                    continue;
                const int value = list.getValue (row.id);
                EXPECT_GE (value, row.draw.from) << "id " << row.id << ", seed " << seed;
                EXPECT_LT (value, row.draw.from + row.draw.count) << "id " << row.id << ", seed " << seed;
            }
        };
        check (AmpValue::amplifierFields);
        check (AmpValue::modulationFields);
        check (AmpValue::delayFields);
        check (AmpValue::reverbFields);
    }
}

// The delay time's one rule, both ways: a time past 12 bits is held at the
// longest, a negative one at 0, never wrapped round; of a reported high byte
// only the four bits the device keeps count. The pedal reads through it.
TEST (AmpValues, DelayTimeSplitsAndJoinsByOneRule)
{
    const auto& time = AmpValue::delayTime;

    struct Split { int ms, low, high; };
    const Split splits[] {
        { 300, 44, 1 }, { 1000, 232, 3 }, { 2000, 208, 7 }, { 255, 255, 0 }, { 256, 0, 1 }, { 4095, 255, 15 },
        { 0, 0, 0 }, { 4096, 255, 15 }, { 70000, 255, 15 }, { INT_MAX, 255, 15 }, { -1, 0, 0 }, { INT_MIN, 0, 0 },
    };
    for (const auto& c : splits)
    {
        SCOPED_TRACE (c.ms);
        EXPECT_EQ (time.split (c.ms), std::make_pair (c.low, c.high));
        EXPECT_EQ (time.join (c.low, c.high), c.ms < 0 ? 0 : c.ms > 4095 ? 4095 : c.ms);
    }

    // Reported bytes: the controls show high * 256 + low (a knob holds a
    // time past its end at the end); a file keeps the device's 12 bits.
    struct Join { int low, high, shown, filed; };
    const Join joins[] {
        { 136, 0x13, 0x13 * 256 + 136, 904 }, { 255, 0xff, 0xff * 256 + 255, 4095 }, { 0, 0x10, 4096, 0 },
        { 44, 0x21, 0x21 * 256 + 44, 300 }, { 44, 1, 300, 300 }, { 255, 15, 4095, 4095 },
    };
    for (const auto& c : joins)
    {
        SCOPED_TRACE (c.shown);
        EXPECT_EQ (time.join (c.low, c.high), c.shown);
        EXPECT_EQ (DelayPedalRules::timeFromBytes (c.low, c.high), c.shown);
        EXPECT_EQ (time.kept (c.low, c.high), c.filed);
    }
}

} // namespace ampValuesTests
