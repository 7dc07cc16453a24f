#include "device/files/CabPatchDocument.h"
#include "device/state/CabinetValues.h"
#include "rigs/PatchDocumentSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace cabPatchDocumentTests
{

namespace
{
    using samples::applyWrites;

    int formatVersionFor (int productId)
    {
        return productId == 128 ? 3 : productId == 144 ? 2 : 1;
    }

    std::unique_ptr<juce::XmlElement> savedAndParsed (int productId, const std::vector<unsigned char>& values = samples::cabValues())
    {
        const auto root = CabPatchDocument::create (samples::info(), values, productId, formatVersionFor (productId), samples::fixedTime());
        return SoundDocument::parse (SoundDocument::toText (*root));
    }

    // The indexes of one equaliser's run.
    std::set<int> eqIndexes (int offset)
    {
        std::set<int> ids;
        for (int position : { 10, 11, 14, 17, 18, 21, 25, 26, 27 })
            ids.insert (offset + position);
        return ids;
    }

    // The document's value elements (those holding only a number), by
    // name; the Info texts are not values.
    std::map<juce::String, juce::XmlElement*> valueElements (juce::XmlElement& parent)
    {
        std::map<juce::String, juce::XmlElement*> found;
        for (auto* child = parent.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        {
            if (child->isTextElement() || child->hasTagName ("Info"))
                continue;
            if (child->getNumChildElements() == 1 && child->getFirstChildElement()->isTextElement())
                found[child->getTagName()] = child;
            else
                found.merge (valueElements (*child));
        }
        return found;
    }

    const DeviceValue* rowNamed (const juce::String& name)
    {
        for (const auto& row : CabParam::everyRow)
            if (row.fileName != nullptr && name == row.fileName)
                return &row;
        return nullptr;
    }
}

// Save then load on the same product gives back every value the document
// carries, for each format version; the rest keep their values.
TEST (CabPatchDocument, RoundTripOnEveryFormatVersion)
{
    std::set<int> twoChannels { 0, 1, 2, 3, 4, 5, 6, 28, 29, 30, 31, 32, 33, 34, 56, 57, 58, 59, 60, 65 };
    for (int offset : { 0, 28, 56 })
        for (int id : eqIndexes (offset))
            twoChannels.insert (id);

    std::set<int> oneChannel { 0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 56, 57, 58, 59, 60, 65 };
    for (int id : eqIndexes (56))
        oneChannel.insert (id);

    struct Case { int productId; const std::set<int>& read; };
    const Case cases[] { { 128, twoChannels }, { 144, oneChannel }, { 90, twoChannels } };

    const auto values = samples::cabValues();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.productId);
        const auto root = savedAndParsed (c.productId);
        ASSERT_TRUE (CabPatchDocument::isValid (root.get(), c.productId == 144));
        EXPECT_EQ (SoundDocument::readFirmwareVersion (*root), formatVersionFor (c.productId));

        const std::vector<unsigned char> before (85, 0xaa);
        const auto after = applyWrites (before, CabPatchDocument::read (*root, c.productId, true));

        for (int id = 0; id < 85; ++id)
        {
            SCOPED_TRACE (id);
            EXPECT_EQ (after[(size_t) id], c.read.count (id) != 0 ? values[(size_t) id] : 0xaa);
        }
    }
}

TEST (CabPatchDocument, WrittenFormMatchesTheGoldenFiles)
{
    for (const int productId : { 128, 144 })
    {
        SCOPED_TRACE (productId);
        const auto root = CabPatchDocument::create (samples::info(), samples::cabValues(), productId,
                                                    formatVersionFor (productId), samples::fixedTime());
        const auto expected = samples::fixture ("cabinet-" + juce::String (productId) + ".torvan");
        ASSERT_TRUE (expected.existsAsFile());

        juce::MemoryBlock golden;
        expected.loadFileAsData (golden);
        EXPECT_EQ (SoundDocument::toText (*root).toStdString(), golden.toString().toStdString());
    }
}

// After "Load Anyway", product 144 takes from a two-channel document only
// channel one, the room, the master level and the master equaliser.
TEST (CabPatchDocument, TwoChannelDocumentOnTheOneChannelProduct)
{
    const auto values = samples::cabValues();
    const auto root = savedAndParsed (128);
    const auto after = applyWrites (std::vector<unsigned char> (85, 0xaa), CabPatchDocument::read (*root, 144, false));

    std::set<int> read { 0, 1, 2, 3, 5, 6, 56, 57, 58, 59, 60, 65 };
    for (int id : eqIndexes (56))
        read.insert (id);

    for (int id = 0; id < 85; ++id)
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (after[(size_t) id], read.count (id) != 0 ? values[(size_t) id] : 0xaa);
    }
}

// A one-channel document on a two-channel product: channel two takes channel
// one's cabinet and both missing equalisers are bypassed.
TEST (CabPatchDocument, OneChannelDocumentOnATwoChannelProduct)
{
    const auto values = samples::cabValues();
    const auto root = savedAndParsed (144);
    const auto after = applyWrites (std::vector<unsigned char> (85, 0xaa), CabPatchDocument::read (*root, 128, false));

    for (int id : { 0, 1, 2, 3, 5, 6 })
    {
        EXPECT_EQ (after[(size_t) id], values[(size_t) id]);
        EXPECT_EQ (after[(size_t) id + 28], values[(size_t) id]);
    }
    EXPECT_EQ (after[4], 0xaa);     // both pans keep their values
    EXPECT_EQ (after[32], 0xaa);
    EXPECT_EQ (after[18], 1);       // equalisers one and two bypassed
    EXPECT_EQ (after[46], 1);
    EXPECT_EQ (after[14], 0xaa);
    EXPECT_EQ (after[8], 0xaa);     // pre-amp values are not read on product 128
}

TEST (CabPatchDocument, TogglesAreStoredAsOnOrOff)
{
    struct Case { const char* text; int stored; };   // stored: -1 for a refused document
    const Case cases[] { { "5", 1 }, { "255", 1 }, { "0", 0 }, { "1", 1 }, { "256", -1 }, { "-1", -1 }, { "on", -1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto root = savedAndParsed (128);
        SoundDocument::findPath (root.get(), { "EQs", "EQ_Master", "EQ_Master_LowCutToggle" })->getFirstChildElement()->setText (c.text);
        const auto reading = CabPatchDocument::read (*root, 128, true);
        ASSERT_EQ (reading.isValid(), c.stored >= 0) << reading.fault;
        if (c.stored >= 0)
        {
            EXPECT_EQ (applyWrites (std::vector<unsigned char> (85, 0xaa), reading)[66], c.stored);
        }
    }
}

// The device is never told a cabinet, microphone or room the uploaded
// filters do not match: a number outside its list refuses the document
// (the filter engine would fall back to the first cabinet or room).
TEST (CabPatchDocument, CabinetMicrophoneAndRoomMustBeInTheirLists)
{
    struct Case { std::vector<const char*> path; const char* text; int productId; int index; int read; };
    const Case cases[] {
        { { "Channels", "Channel_One", "Cab_One" }, "0", 144, 0, 0 },       // no cabinet
        { { "Channels", "Channel_One", "Cab_One" }, "23", 144, 0, 23 },
        { { "Channels", "Channel_One", "Cab_One" }, "24", 144, 0, -1 },
        { { "Channels", "Channel_One", "Cab_One" }, "-5", 144, 0, -1 },
        { { "Channels", "Channel_One", "Cab_One" }, "9999", 144, 0, -1 },
        { { "Channels", "Channel_One", "Mic_One" }, "5", 128, 1, 5 },
        { { "Channels", "Channel_One", "Mic_One" }, "6", 128, 1, -1 },
        { { "Channels", "Channel_Two", "Cab_Two" }, "23", 128, 28, 23 },
        { { "Channels", "Channel_Two", "Cab_Two" }, "24", 128, 28, -1 },
        { { "Channels", "Channel_Two", "Mic_Two" }, "6", 128, 29, -1 },
        { { "Room", "Room_Type" }, "5", 144, 56, 5 },
        { { "Room", "Room_Type" }, "6", 144, 56, -1 },
        { { "Channels", "Channel_One", "Axis_One" }, "255", 128, 2, 255 },   // any byte: off axis when not 0
        { { "Channels", "Channel_One", "Level_One" }, "256", 128, 3, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path.back()) + " " + c.text + " on " + juce::String (c.productId));
        auto root = savedAndParsed (c.productId == 144 ? 144 : 128);
        auto* element = root.get();
        for (auto* tag : c.path)
            element = SoundDocument::findChild (element, tag);
        ASSERT_NE (element, nullptr);
        element->getFirstChildElement()->setText (c.text);

        const auto reading = CabPatchDocument::read (*root, c.productId, true);
        ASSERT_EQ (reading.isValid(), c.read >= 0) << reading.fault;
        if (c.read >= 0)
        {
            EXPECT_EQ (applyWrites (std::vector<unsigned char> (85, 0xaa), reading)[(size_t) c.index], c.read);
        }
        else
        {
            EXPECT_TRUE (reading.fault.startsWith (c.path.back())) << reading.fault;
        }
    }

    // A one-channel document read on product 128 gives channel two channel
    // one's cabinet: held to the same list.
    auto pedal = savedAndParsed (144);
    SoundDocument::findPath (pedal.get(), { "Channels", "Channel_One", "Cab_One" })->getFirstChildElement()->setText ("251");
    EXPECT_FALSE (CabPatchDocument::read (*pedal, 128, false).isValid());
}

// The rows and the document agree: every value a document holds is a row
// of that name and carries the value at the row's id; every row with a name
// is held on one of the products; read back, it lands at the row's id, its
// highest number is taken and the next one refuses the document (a switch
// takes any byte as on or off and refuses past a byte).
TEST (CabPatchDocument, EveryRowIsWrittenAndReadByItsNameIdAndRange)
{
    std::vector<unsigned char> distinct (85);
    for (int id = 0; id < 85; ++id)
        distinct[(size_t) id] = (unsigned char) ((id * 7 + 3) % 256);

    std::set<juce::String> held;

    for (const int productId : { 128, 144 })
    {
        SCOPED_TRACE (productId);
        const auto written = savedAndParsed (productId, distinct);

        for (const auto& [name, element] : valueElements (*written))
        {
            SCOPED_TRACE (name);
            const auto* row = rowNamed (name);
            ASSERT_NE (row, nullptr) << "the document holds a value no row names";
            EXPECT_EQ (element->getAllSubText(), juce::String (distinct[(size_t) row->id]));
            held.insert (name);

            const bool isSwitch = row->highest == 1;
            struct Case { juce::String text; int stored; };   // stored: -1 for a refused document
            const Case cases[] {
                { juce::String (row->highest), isSwitch ? 1 : row->highest },
                { "0", 0 },
                { isSwitch ? "256" : juce::String (row->highest + 1), -1 },
                { isSwitch ? "5" : "-1", isSwitch ? 1 : -1 },
            };

            for (const auto& c : cases)
            {
                SCOPED_TRACE (c.text);
                auto root = savedAndParsed (productId);
                valueElements (*root).at (name)->getFirstChildElement()->setText (c.text);
                const auto reading = CabPatchDocument::read (*root, productId, true);
                ASSERT_EQ (reading.isValid(), c.stored >= 0) << reading.fault;
                if (c.stored >= 0)
                    EXPECT_EQ (applyWrites (std::vector<unsigned char> (85, 0xaa), reading)[(size_t) row->id], c.stored);
                else
                    EXPECT_TRUE (reading.fault.startsWith (name)) << reading.fault;
            }
        }
    }

    for (const auto& row : CabParam::everyRow)
        if (row.fileName != nullptr)
            EXPECT_EQ (held.count (row.fileName), 1u) << row.fileName << " is in no document";
}

TEST (CabPatchDocument, ValidationNeedsChannelOneMasterRoomAndMasterEqualiser)
{
    const std::vector<std::vector<const char*>> required {
        { "Channels" }, { "Channels", "Channel_One" }, { "Channels", "Channel_One", "Mute_One" },
        { "Channels", "Master", "Level_Master" }, { "Room" }, { "Room", "Room_Width" },
        { "EQs", "EQ_Master" }, { "EQs", "EQ_Master", "EQ_Master_HighCutToggle" },
    };
    const std::vector<std::vector<const char*>> optional {
        { "Info" }, { "Channels", "Channel_Two" }, { "Channels", "Channel_One", "Pan_One" }, { "EQs", "EQ_One" }, { "EQs", "EQ_Two" },
    };

    for (const auto& path : required)
    {
        auto root = savedAndParsed (128);
        samples::removePath (*root, path);
        EXPECT_FALSE (CabPatchDocument::isValid (root.get(), false)) << path.back();
    }
    for (const auto& path : optional)
    {
        auto root = savedAndParsed (128);
        samples::removePath (*root, path);
        EXPECT_TRUE (CabPatchDocument::isValid (root.get(), false)) << path.back();
    }

    // The pre-amp values only when asked for.
    auto root = savedAndParsed (144);
    samples::removePath (*root, { "Channels", "Channel_One", "PreAmp_Valve" });
    EXPECT_TRUE (CabPatchDocument::isValid (root.get(), false));
    EXPECT_FALSE (CabPatchDocument::isValid (root.get(), true));
}

TEST (CabPatchDocument, ExportInfoHoldsPlaceholders)
{
    const auto info = CabPatchDocument::exportInfo ("Slot 1");
    EXPECT_EQ (info.name, "Slot 1");
    EXPECT_EQ (info.creator, "Creator");
    EXPECT_EQ (info.genre, "Genre");
    EXPECT_EQ (info.subGenre, "Sub-Genre");
    EXPECT_EQ (info.searchTags, "SearchTags");
    EXPECT_EQ (info.about, "About");
}
} // namespace cabPatchDocumentTests
