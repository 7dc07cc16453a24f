/*
 * Tests AmpPatchDocument's save and load of amplifier patches using the samples from
 * PatchDocumentSamples. Each test creates a document from the sample values, usually writes it to
 * text and parses it back, then applies the writes that read returns onto 44 bytes pre-filled with
 * 0xaa, so any index the reader skips keeps that filler. Which indexes are read depends on the
 * product the document is read on, not the one it was written for. Validation is tested by
 * removing one element at a time.
 */
#include "device/AmpPatchDocument.h"
#include "support/PatchDocumentSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
    using samples::applyWrites;

    // Products 17, 18 and 48 are generations 3, 4 and 2, and any other product is generation 1.
    // The generation is passed as the device's firmware version, and the middle field is the
    // cab-sim flag, false here.
    AmpPatchDocument::Device deviceFor (int productId)
    {
        const int generation = productId == 17 ? 3 : productId == 18 ? 4 : productId == 48 ? 2 : 1;
        return { productId, false, generation };
    }

    // Going through text and back means the reader sees what a file on disk would hold, not the
    // tree that create built.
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
    // These are the indexes each product reads beyond the common set. Product 17 reads none;
    // product 1 also reads volume (3) and VXT status (14).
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
            // An index the product reads must hold the saved value; every other index must still
            // be 0xaa.
            EXPECT_EQ (after[(size_t) id], read.count (id) != 0 ? values[(size_t) id] : 0xaa);
        }
    }
}

// The written form is a file format other programs read: compared byte for byte.
TEST (AmpPatchDocument, WrittenFormMatchesTheGoldenFiles)
{
    // Only products 1 and 18 are compared against golden files.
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
        // The text must end with the closing Sound tag followed by a CR LF pair, as the golden
        // files do.
        EXPECT_TRUE (text.endsWith ("</Sound>\r\n"));
    }
}

TEST (AmpPatchDocument, LegendsFollowTheProduct)
{
    struct Case { int productId; bool cabSim; int flanger; int chorus; };
    // Products 17 and 18 write Flanger 50 and Chorus 52, product 48 writes 50 and 51, and product
    // 1 writes 4 and 8. With the cab-sim flag set, product 18 writes product 1's 4 and 8.
    const Case cases[] { { 1, false, 4, 8 }, { 17, false, 50, 52 }, { 18, false, 50, 52 }, { 48, false, 50, 51 }, { 18, true, 4, 8 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.productId);
        // The firmware version is 1 in every case, so the legends here depend only on the product
        // and the flag.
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
    // One product-18 document is read three ways; removing Presence comes last because it changes
    // this shared document.
    const auto from18 = savedAndParsed (values, 18);
    const std::vector<unsigned char> before (44, 0xaa);

    auto onProduct1 = applyWrites (before, AmpPatchDocument::read (*from18, 1));
    EXPECT_EQ (onProduct1[3], values[3]);      // Volume
    EXPECT_EQ (onProduct1[14], 1);             // VXT Status as written on product 18
    for (int id : { 11, 12, 38, 39, 40 })
        EXPECT_EQ (onProduct1[(size_t) id], 0xaa);

    auto onProduct17 = applyWrites (before, AmpPatchDocument::read (*from18, 17));
    // Product 17 reads neither volume nor VXT status, so both keep the filler.
    EXPECT_EQ (onProduct17[3], 0xaa);
    EXPECT_EQ (onProduct17[14], 0xaa);

    // A product-18 document without Presence leaves index 12 alone.
    auto* amplifier = SoundDocument::findChild (from18.get(), "Amplifier");
    amplifier->removeChildElement (SoundDocument::findChild (amplifier, "Presence"), true);
    auto onProduct18 = applyWrites (before, AmpPatchDocument::read (*from18, 18));
    EXPECT_EQ (onProduct18[12], 0xaa);
    // Index 11 is still read, so a missing Presence does not stop the rest of the amplifier
    // section from loading.
    EXPECT_EQ (onProduct18[11], values[11]);
}

TEST (AmpPatchDocument, ValuesKeepTheirLowBitsAndTempoSplits)
{
    auto root = savedAndParsed (samples::ampValues(), 1);
    SoundDocument::findPath (root.get(), { "Amplifier", "Voice" })->getFirstChildElement()->setText ("300");
    SoundDocument::findPath (root.get(), { "Amplifier", "Gain" })->getFirstChildElement()->setText ("loud");
    SoundDocument::findPath (root.get(), { "Amplifier", "Bass" })->getFirstChildElement()->setText ("-1");
    SoundDocument::findPath (root.get(), { "Amplifier", "Middle" })->getFirstChildElement()->setText ("123456789012345678901234567890");
    SoundDocument::findPath (root.get(), { "EffectsChain", "Delay", "Tempo" })->getFirstChildElement()->setText ("5000");

    const auto after = applyWrites (std::vector<unsigned char> (44, 0), AmpPatchDocument::read (*root, 1));
    // Only the low byte survives: 300 is 256 + 44. Text that does not parse gives 0, and -1 wraps
    // to 255.
    EXPECT_EQ (after[1], 44);
    EXPECT_EQ (after[2], 0);
    EXPECT_EQ (after[4], 255);
    EXPECT_EQ (after[5], (unsigned char) (SoundDocument::parseNumber ("123456789012345678901234567890") & 0xff));
    // Tempo 5000 splits across two indexes: 136, which is 5000 mod 256, goes into 27, and index 28
    // ends up as 3.
    EXPECT_EQ (after[28], 3);
    EXPECT_EQ (after[27], 136);

    const auto again = AmpPatchDocument::create (samples::info(), after, deviceFor (1), samples::fixedTime());
    // Recreating the document from those bytes gives a tempo of 3 × 256 + 136 = 904, not 5000.
    EXPECT_EQ (SoundDocument::readNumber (SoundDocument::findPath (again.get(), { "EffectsChain", "Delay", "Tempo" })), 904);
}

// Each element the reader needs makes the document invalid when missing;
// optional ones do not.
TEST (AmpPatchDocument, ValidationNeedsEveryReadElement)
{
    // Each path's last element is removed from a fresh document; removing a parent such as
    // Amplifier alone must also make it invalid.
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

    // Each call builds a fresh product-18 document, so a removal never carries over to the next
    // path.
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

    // A null root counts as invalid.
    EXPECT_FALSE (AmpPatchDocument::isValid (nullptr));
}
