#include "device/files/AmpPatchDocument.h"
#include "rigs/PatchDocumentSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampPatchDocumentTests
{

namespace
{
    using samples::applyWrites;

    AmpPatchDocument::Device deviceFor (int productId)
    {
        const int generation = productId == 17 ? 3 : productId == 18 ? 4 : productId == 48 ? 2 : 1;
        return { productId, false, generation };
    }

    std::unique_ptr<juce::XmlElement> savedAndParsed (const std::vector<unsigned char>& values, int productId)
    {
        const auto root = AmpPatchDocument::create (samples::info(), values, deviceFor (productId), samples::fixedTime());
        return SoundDocument::parse (SoundDocument::toText (*root));
    }

    // Every index a document carries between the products' common set.
    std::set<int> commonIndexes()
    {
        std::set<int> ids { 1, 2, 4, 5, 6, 7, 8 };
        for (int id = 15; id <= 32; ++id)
            ids.insert (id);
        return ids;
    }
}

// Save then load on the same product gives back every value the product
// reads, for each amplifier generation; the rest keep their values.
TEST (AmpPatchDocument, RoundTripOnEveryGeneration)
{
    struct Case { int productId; std::set<int> extra; };
    const Case cases[] {
        { 1,  { 3, 14 } },
        { 17, {} },
        { 18, { 11, 12, 38, 39, 40 } },
        { 48, { 3 } },
    };

    const auto values = samples::ampValues();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.productId);
        const auto root = savedAndParsed (values, c.productId);
        ASSERT_TRUE (AmpPatchDocument::isValid (root.get()));
        EXPECT_EQ (SoundDocument::readFirmwareVersion (*root), deviceFor (c.productId).firmwareVersion);
        EXPECT_EQ (SoundDocument::readName (*root), samples::info().name);

        auto read = commonIndexes();
        read.insert (c.extra.begin(), c.extra.end());

        const std::vector<unsigned char> before (44, 0xaa);
        const auto after = applyWrites (before, AmpPatchDocument::read (*root, c.productId));

        for (int id = 0; id < 44; ++id)
        {
            SCOPED_TRACE (id);
            EXPECT_EQ (after[(size_t) id], read.count (id) != 0 ? values[(size_t) id] : 0xaa);
        }
    }
}

// The written form is a file format other programs read: compared byte for byte.
TEST (AmpPatchDocument, WrittenFormMatchesTheGoldenFiles)
{
    for (const int productId : { 1, 18 })
    {
        SCOPED_TRACE (productId);
        const auto root = AmpPatchDocument::create (samples::info(), samples::ampValues(), deviceFor (productId), samples::fixedTime());
        const auto expected = samples::fixture ("amplifier-" + juce::String (productId) + ".tarnw");
        ASSERT_TRUE (expected.existsAsFile());

        juce::MemoryBlock golden;
        expected.loadFileAsData (golden);
        const auto text = SoundDocument::toText (*root);
        EXPECT_EQ (text.toStdString(), golden.toString().toStdString());
        EXPECT_TRUE (text.endsWith ("</Sound>\r\n"));
    }
}

TEST (AmpPatchDocument, LegendsFollowTheProduct)
{
    struct Case { int productId; bool cabSim; int flanger; int chorus; };
    const Case cases[] { { 1, false, 4, 8 }, { 17, false, 50, 52 }, { 18, false, 50, 52 }, { 48, false, 50, 51 }, { 18, true, 4, 8 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.productId);
        const auto root = AmpPatchDocument::create (samples::info(), samples::ampValues(), { c.productId, c.cabSim, 1 }, samples::fixedTime());
        auto* types = SoundDocument::findPath (root.get(), { "EffectsChain", "Modulation", "Types" });
        ASSERT_NE (types, nullptr);
        EXPECT_EQ (types->getIntAttribute ("Flanger"), c.flanger);
        EXPECT_EQ (types->getIntAttribute ("Chorus"), c.chorus);

        // VXT's Status carries index 14 on product 1 only.
        auto* vxt = SoundDocument::findPath (root.get(), { "Amplifier", "VXT" });
        EXPECT_EQ (vxt->getIntAttribute ("Status"), c.productId == 1 ? samples::ampValues()[14] : 1);
    }
}

// A document from one generation read on another: what the other does not
// read keeps its value, what it reads comes from the document.
TEST (AmpPatchDocument, ForeignGenerationsReadOnlyWhatTheProductReads)
{
    const auto values = samples::ampValues();
    const auto from18 = savedAndParsed (values, 18);
    const std::vector<unsigned char> before (44, 0xaa);

    auto onProduct1 = applyWrites (before, AmpPatchDocument::read (*from18, 1));
    EXPECT_EQ (onProduct1[3], values[3]);      // Volume
    EXPECT_EQ (onProduct1[14], 1);             // VXT Status as written on product 18
    for (int id : { 11, 12, 38, 39, 40 })
        EXPECT_EQ (onProduct1[(size_t) id], 0xaa);

    auto onProduct17 = applyWrites (before, AmpPatchDocument::read (*from18, 17));
    EXPECT_EQ (onProduct17[3], 0xaa);
    EXPECT_EQ (onProduct17[14], 0xaa);

    // Index 12 is untouched by a product-18 document lacking Presence.
    auto* amplifier = SoundDocument::findChild (from18.get(), "Amplifier");
    amplifier->removeChildElement (SoundDocument::findChild (amplifier, "Presence"), true);
    auto onProduct18 = applyWrites (before, AmpPatchDocument::read (*from18, 18));
    EXPECT_EQ (onProduct18[12], 0xaa);
    EXPECT_EQ (onProduct18[11], values[11]);
}

// A value goes to the device only as the plain whole number the writer
// writes, within its parameter's range: nothing is cut to its low 8 bits,
// and one bad value leaves the whole document unread.
TEST (AmpPatchDocument, OnlyPlainWholeNumbersInRangeAreRead)
{
    struct Case { juce::String text; int read; };   // read: -1 for a refused document
    const Case cases[] {
        { "85", 85 }, { "0", 0 }, { "255", 255 },
        { "0085", 85 },                              // leading zeros are still plain decimal
        { juce::String::repeatedString ("0", 400) + "85", 85 },
        { " 85 ", 85 }, { "\r\n\t85\r\n  ", 85 },     // as an XML editor may lay it out
        { "-1", -1 }, { "256", -1 }, { "+85", -1 }, { "0x55", -1 }, { "8.5e1", -1 }, { "85.0", -1 },
        { "", -1 }, { "   ", -1 }, { "loud", -1 }, { "85 85", -1 }, { "8 5", -1 }, { juce::String (juce::CharPointer_UTF8 ("\xc2\xa0" "85")), -1 },
        { juce::String::repeatedString ("9", 400), -1 },
        { "4294967381", -1 },                        // 85 modulo 2^32
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 40).toStdString());
        auto root = savedAndParsed (samples::ampValues(), 1);
        SoundDocument::findPath (root.get(), { "Amplifier", "Gain" })->deleteAllChildElements();
        SoundDocument::findPath (root.get(), { "Amplifier", "Gain" })->addTextElement (c.text);

        const auto reading = AmpPatchDocument::read (*SoundDocument::parse (SoundDocument::toText (*root)), 1);
        if (c.read < 0)
        {
            EXPECT_FALSE (reading.isValid());
            EXPECT_TRUE (reading.writes.empty());
            EXPECT_TRUE (reading.fault.startsWith ("Gain holds")) << reading.fault;
        }
        else
        {
            const auto after = applyWrites (std::vector<unsigned char> (44, 0xaa), reading);
            EXPECT_EQ (after[2], c.read);
        }
    }
}

// Every value the reader takes is held to its range, attributes included;
// Tempo to the 12 bits the device keeps, which is all the writer writes.
TEST (AmpPatchDocument, StatusAndTempoAreHeldToTheirRangesToo)
{
    const auto withTempo = [] (const juce::String& tempo)
    {
        auto root = savedAndParsed (samples::ampValues(), 1);
        SoundDocument::findPath (root.get(), { "EffectsChain", "Delay", "Tempo" })->getFirstChildElement()->setText (tempo);
        return AmpPatchDocument::read (*root, 1);
    };

    const auto split = applyWrites (std::vector<unsigned char> (44, 0), withTempo ("1500"));
    EXPECT_EQ (split[28], 5);
    EXPECT_EQ (split[27], 220);

    const auto largest = applyWrites (std::vector<unsigned char> (44, 0), withTempo ("4095"));
    EXPECT_EQ (largest[28], 15);
    EXPECT_EQ (largest[27], 255);
    for (auto* outside : { "4096", "5000", "65535", "65536", "-5000" })
        EXPECT_FALSE (withTempo (outside).isValid()) << outside;

    // High bits the device does not keep are not written, so that what is
    // saved reads back.
    auto wide = std::vector<unsigned char> (44, 0);
    wide[28] = 0x13;
    wide[27] = 136;
    const auto saved = AmpPatchDocument::create (samples::info(), wide, deviceFor (1), samples::fixedTime());
    EXPECT_EQ (SoundDocument::findPath (saved.get(), { "EffectsChain", "Delay", "Tempo" })->getAllSubText(), "904");
    EXPECT_TRUE (AmpPatchDocument::read (*saved, 1).isValid());

    struct Case { std::vector<const char*> path; const char* status; bool valid; };
    const Case cases[] {
        { { "EffectsChain", "Delay" }, "1", true },
        { { "EffectsChain", "Reverb" }, "256", false },
        { { "EffectsChain", "Modulation" }, "", false },
        { { "Amplifier", "VXT" }, "-1", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path.back());
        auto root = savedAndParsed (samples::ampValues(), 1);
        auto* element = root.get();
        for (auto* tag : c.path)
            element = SoundDocument::findChild (element, tag);
        element->setAttribute ("Status", c.status);
        EXPECT_EQ (AmpPatchDocument::read (*root, 1).isValid(), c.valid);
    }

    // A Status that is not there reads as off, as it always has.
    auto root = savedAndParsed (samples::ampValues(), 1);
    SoundDocument::findPath (root.get(), { "EffectsChain", "Reverb" })->removeAttribute ("Status");
    EXPECT_EQ (applyWrites (std::vector<unsigned char> (44, 0xaa), AmpPatchDocument::read (*root, 1))[17], 0);
}

// Each element the reader needs makes the document invalid when missing;
// optional ones do not.
TEST (AmpPatchDocument, ValidationNeedsEveryReadElement)
{
    const std::vector<std::vector<const char*>> required {
        { "Amplifier" }, { "Amplifier", "Voice" }, { "Amplifier", "Gain" }, { "Amplifier", "Bass" },
        { "Amplifier", "Middle" }, { "Amplifier", "Treble" }, { "Amplifier", "KSH" }, { "Amplifier", "VXT" },
        { "EffectsChain" }, { "EffectsChain", "Modulation" }, { "EffectsChain", "Modulation", "Rate" },
        { "EffectsChain", "Modulation", "Types" }, { "EffectsChain", "Reverb" }, { "EffectsChain", "Reverb", "Level" },
        { "EffectsChain", "Delay" }, { "EffectsChain", "Delay", "Tempo" }, { "EffectsChain", "Delay", "Adjust2" },
        { "Info" }, { "Info", "Name" }, { "Info", "Creator" },
    };
    const std::vector<std::vector<const char*>> optional {
        { "Amplifier", "Volume" }, { "Amplifier", "Presence" }, { "EffectsChain", "NoiseGate" }, { "Tuner" }, { "Audio" },
        { "Info", "About" },
    };

    const auto check = [] (const std::vector<const char*>& path, bool stillValid)
    {
        SCOPED_TRACE (juce::StringArray (path.data(), (int) path.size()).joinIntoString ("/").toStdString());
        auto root = savedAndParsed (samples::ampValues(), 18);
        samples::removePath (*root, path);
        EXPECT_EQ (AmpPatchDocument::isValid (root.get()), stillValid);
    };

    for (const auto& path : required)
        check (path, false);
    for (const auto& path : optional)
        check (path, true);

    EXPECT_FALSE (AmpPatchDocument::isValid (nullptr));
}
} // namespace ampPatchDocumentTests
