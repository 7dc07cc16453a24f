/*
 * Checks which models each product offers for manual detection and how a picked item maps to a
 * range id, then checks that the pick memory keeps the latest choice per product. Lists and ranges
 * come from ModelDetectionChoices; ModelDetectionMemory is tested on its own.
 */
#include "device/state/ModelDetectionChoices.h"
#include "device/state/ModelDetectionMemory.h"

#include <gtest/gtest.h>

TEST (ModelDetectionChoices, EachProductOffersItsModels)
{
    struct Case { int productId; size_t count; const char* first; };
    const Case cases[] = {
        { 16, 4, "QX:Cell 10 V1" },
        { 17, 3, "QX:Cell 10 V2" },
        { 18, 3, "QX:Cell 10 V3" },
        { 1,  12, "Greymantle Standard" },
        { 48, 2, "QX:Cell Stereo 100" },
        { 32, 1, "QX:Cell Vantle" },
    };
    // Each product's list has a fixed length and first name. Product 1 leads with five Greymantle
    // entries. Products 128 and 0 get an empty list.
    for (const auto& c : cases)
    {
        const auto& list = ModelDetectionChoices::forProduct (c.productId);
        ASSERT_EQ (list.size(), c.count) << c.productId;
        EXPECT_EQ (list.front().name, c.first);
    }

    const auto& product1 = ModelDetectionChoices::forProduct (1);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE (product1[i].name.startsWith ("Greymantle")) << i;

    EXPECT_TRUE (ModelDetectionChoices::forProduct (128).empty());
    EXPECT_TRUE (ModelDetectionChoices::forProduct (0).empty());
}

TEST (ModelDetectionChoices, ItemsMapToRangeIds)
{
    struct Case { int productId; int itemId; std::optional<int> range; };
    // Item ids count from 1: product 1 has 12 items, so items 0 and 13 give no range. Product 32's
    // single model answers any item from 1 up. Product 90, which has no list, gives none.
    const Case cases[] = {
        { 1,  6,  15 },          // "QX:15VXT"
        { 1,  1,  148 },
        { 1,  12, 120 },         // "QX:260VXT"
        { 1,  13, std::nullopt },
        { 1,  0,  std::nullopt },
        { 16, 4,  41 },          // "QX:Cell 40 V1 Head"
        { 17, 2,  20 },
        { 18, 3,  40 },
        { 48, 2,  160 },
        { 32, 1,  10 },
        { 32, 7,  10 },          // one model: any selection
        { 32, 0,  std::nullopt },
        { 90, 1,  std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ModelDetectionChoices::rangeForItem (c.productId, c.itemId), c.range)
            << c.productId << " item " << c.itemId;
}

TEST (ModelDetectionMemory, RemembersAPickPerProduct)
{
    // A fresh memory holds no pick, and recall finds nothing.
    ModelDetectionMemory memory;
    EXPECT_FALSE (memory.modelChosenByUser());
    EXPECT_FALSE (memory.recall (1).has_value());

    memory.remember (1, 15);
    memory.remember (16, 41);
    // Picks are kept per product. Re-picking product 1 leaves 16's pick alone, and 17 stays
    // unknown.
    memory.remember (1, 30);     // a later pick replaces the earlier one
    EXPECT_TRUE (memory.modelChosenByUser());
    EXPECT_EQ (memory.recall (1), 30);
    EXPECT_EQ (memory.recall (16), 41);
    EXPECT_FALSE (memory.recall (17).has_value());
}
