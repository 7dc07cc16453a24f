/*
 * Tests CabPatchDocument's save and load of cabinet patches with the sample values, on products
 * 128 and 144 and on product 90, which takes format version 1. As in the amplifier tests, reads
 * are applied to 85 bytes of 0xaa filler so that skipped indexes show. Two-channel and one-channel
 * documents are also read on the other kind of product, where channel two borrows channel one's
 * cabinet and the missing equalisers are bypassed. Validation and toggle parsing are checked by
 * editing parsed documents.
 */
#include "device/CabPatchDocument.h"
#include "support/PatchDocumentSamples.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    using samples::applyWrites;

    // Product 128 writes format version 3, product 144 version 2, and any other product version 1;
    // create receives this separately from the product.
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
        // Equaliser runs start at 0, 28 and 56, and only these nine positions of each run are
        // carried; offset 56, for example, gives 66, 67, 70 and so on.
        std::set<int> ids;
        for (int position : { 10, 11, 14, 17, 18, 21, 25, 26, 27 })
            ids.insert (offset + position);
        return ids;
    }
}

// Save then load on the same product gives back every value the document
// carries, for each format version; the rest keep their values.
TEST (CabPatchDocument, RoundTripOnEveryFormatVersion)
{
    // A two-channel product reads channel one (0 to 6), channel two (28 to 34), the master block
    // 56 to 60 and 65, and all three equaliser runs.
    std::set<int> twoChannels { 0, 1, 2, 3, 4, 5, 6, 28, 29, 30, 31, 32, 33, 34, 56, 57, 58, 59, 60, 65 };
    for (int offset : { 0, 28, 56 })
        for (int id : eqIndexes (offset))
            twoChannels.insert (id);

    // Product 144 skips pan 4 and channel two, but reads 8 to 11 and the master equaliser run at
    // 56 only.
    std::set<int> oneChannel { 0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 56, 57, 58, 59, 60, 65 };
    for (int id : eqIndexes (56))
        oneChannel.insert (id);

    struct Case { int productId; const std::set<int>& read; };
    // Product 90 gets format version 1 and reads like a two-channel product.
    const Case cases[] { { 128, twoChannels }, { 144, oneChannel }, { 90, twoChannels } };

    const auto values = samples::cabValues();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.productId);
        const auto root = savedAndParsed (c.productId);
        // The pre-amp check is requested on product 144 only, whose documents must then hold those
        // values.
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

// A two-channel document read on product 144 after "Load Anyway" reads
// channel one, the master level, the room and the master equaliser only.
TEST (CabPatchDocument, TwoChannelDocumentOnTheOneChannelProduct)
{
    const auto values = samples::cabValues();
    const auto root = savedAndParsed (128);
    const auto after = applyWrites (std::vector<unsigned char> (85, 0xaa), CabPatchDocument::read (*root, 144, false));

    // Unlike a same-product read, pan 4 and indexes 8 to 11 keep the filler here.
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

    // Channel one's values land both at their own index and 28 further on, in channel two.
    for (int id : { 0, 1, 2, 3, 5, 6 })
    {
        EXPECT_EQ (after[(size_t) id], values[(size_t) id]);
        EXPECT_EQ (after[(size_t) id + 28], values[(size_t) id]);
    }
    EXPECT_EQ (after[4], 0xaa);     // both pans keep their values
    EXPECT_EQ (after[32], 0xaa);
    // Position 18 of the runs at 0 and 28 is set to 1, while position 14 of the first run is left
    // alone.
    EXPECT_EQ (after[18], 1);       // equalisers one and two bypassed
    EXPECT_EQ (after[46], 1);
    EXPECT_EQ (after[14], 0xaa);
    EXPECT_EQ (after[8], 0xaa);     // pre-amp values are not read on product 128
}

TEST (CabPatchDocument, TogglesAreStoredAsOnOrOff)
{
    struct Case { const char* text; int stored; };
    // Only the low byte decides. 256 is 0 mod 256 and stores 0, -1 wraps to 255 and stores 1, and
    // text that is not a number, such as "on", stores 0.
    const Case cases[] { { "5", 1 }, { "256", 0 }, { "0", 0 }, { "-1", 1 }, { "on", 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto root = savedAndParsed (128);
        SoundDocument::findPath (root.get(), { "EQs", "EQ_Master", "EQ_Master_LowCutToggle" })->getFirstChildElement()->setText (c.text);
        const auto after = applyWrites (std::vector<unsigned char> (85, 0xaa), CabPatchDocument::read (*root, 128, true));
        // Index 66 is position 10 of the master equaliser run at 56.
        EXPECT_EQ (after[66], c.stored);
    }
}

TEST (CabPatchDocument, ValidationNeedsChannelOneMasterRoomAndMasterEqualiser)
{
    // Removing any of these from a product-128 document makes it invalid even without the pre-amp
    // check.
    const std::vector<std::vector<const char*>> required {
        { "Channels" }, { "Channels", "Channel_One" }, { "Channels", "Channel_One", "Mute_One" },
        { "Channels", "Master", "Level_Master" }, { "Room" }, { "Room", "Room_Width" },
        { "EQs", "EQ_Master" }, { "EQs", "EQ_Master", "EQ_Master_HighCutToggle" },
    };
    // Info, channel two, channel one's pan, and equalisers one and two may all be missing.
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
    // A product-144 document without its valve setting still passes unless the pre-amp check is
    // requested.
    samples::removePath (*root, { "Channels", "Channel_One", "PreAmp_Valve" });
    EXPECT_TRUE (CabPatchDocument::isValid (root.get(), false));
    EXPECT_FALSE (CabPatchDocument::isValid (root.get(), true));
}

TEST (CabPatchDocument, ExportInfoHoldsPlaceholders)
{
    // Every field except the name holds its own label, and the name is passed through as given.
    const auto info = CabPatchDocument::exportInfo ("Slot 1");
    EXPECT_EQ (info.name, "Slot 1");
    EXPECT_EQ (info.creator, "Creator");
    EXPECT_EQ (info.genre, "Genre");
    EXPECT_EQ (info.subGenre, "Sub-Genre");
    EXPECT_EQ (info.searchTags, "SearchTags");
    EXPECT_EQ (info.about, "About");
}
