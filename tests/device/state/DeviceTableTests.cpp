#include "device/state/DeviceTable.h"
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

#include <set>

TEST (DeviceTable, FamiliesInOrderWithProductIdsAndPatchCounts)
{
    const DeviceTable table;

    struct Row { int productId; int patchCount; const char* familyName; };
    const Row rows[] = {
        { 1, 128, "QX Series" },           // first of the two families on product 1
        { 16, 6, "QX:Cell V1" },
        { 17, 6, "QX:Cell V2" },
        { 18, 6, "QX:Cell V3" },
        { 48, 36, "QX:Cell High Power" },
        { 32, 12, "QX:Cell VANTLE" },
        { 144, 3, "Tollen 10" },
        { 128, 3, "Valmsey" },
        { 90, 0, "Orlan Board" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.productId);
        const auto* family = table.findFamily (row.productId);
        ASSERT_NE (family, nullptr);
        EXPECT_TRUE (table.hasFamily (row.productId));
        EXPECT_EQ (family->productId, row.productId);
        EXPECT_EQ (family->patchCount, row.patchCount);
        EXPECT_EQ (family->familyName, row.familyName);
    }
}

TEST (DeviceTable, UnlistedProductsHaveNoFamily)
{
    const DeviceTable table;

    // 112 and 114 count as cabinet products elsewhere but are never opened.
    for (const int productId : { 0, 2, 112, 114, -1, 256 })
    {
        SCOPED_TRACE (productId);
        EXPECT_EQ (table.findFamily (productId), nullptr);
        EXPECT_FALSE (table.hasFamily (productId));
    }
}

TEST (DeviceTable, FindModelCases)
{
    const DeviceTable table;

    struct Row { int productId; int rangeId; const char* modelName; const char* familyName; int patchCount; };
    const Row rows[] = {
        { 1, 15, "QX:15VXT", "QX Series", 128 },
        { 1, 120, "QX:260VXT", "QX Series", 128 },
        { 1, 148, "Greymantle Standard", "Greymantle", 128 },   // family from the model, not findFamily (1)
        { 1, 230, "Greymantle Roziza Zuvo", "Greymantle", 128 },
        { 16, 41, "QX:Cell Stereo 40 Head", "QX:Cell V1", 6 },
        { 16, 10, "QX:Cell Stereo 10", "QX:Cell V1", 6 },
        { 17, 10, "QX:Cell Stereo 10 V2", "QX:Cell V2", 6 },   // same range, other product: other model
        { 18, 10, "QX:Cell Stereo 10 V3", "QX:Cell V3", 6 },
        { 48, 160, "QX:Cell Stereo 150", "QX:Cell High Power", 36 },
        { 32, 10, "QX:Cell VANTLE", "QX:Cell VANTLE", 12 },
        { 144, 0, "Tollen 10 Dual", "Tollen 10", 3 },
        { 128, 21, "Valmsey 50/EL34 Head", "Valmsey", 3 },
        { 90, 0, "Orlan Vada Zudir Izor", "Orlan Board", 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.productId) + "/" + juce::String (row.rangeId));
        const auto* model = table.findModel (row.productId, row.rangeId);
        ASSERT_NE (model, nullptr);
        EXPECT_EQ (model->modelName, row.modelName);
        EXPECT_EQ (model->familyName, row.familyName);
        EXPECT_EQ (model->productId, row.productId);
        EXPECT_EQ (model->rangeId, row.rangeId);
        EXPECT_EQ (model->patchCount, row.patchCount);
    }

    EXPECT_EQ (table.findModel (1, 150), nullptr);
    EXPECT_EQ (table.findModel (16, 42), nullptr);
    EXPECT_EQ (table.findModel (17, 41), nullptr);   // the head exists on product 16 only
    EXPECT_EQ (table.findModel (128, 0), nullptr);
    EXPECT_EQ (table.findModel (112, 0), nullptr);
}

TEST (DeviceTable, ModelListIsACopyInListOrder)
{
    const DeviceTable table;
    auto list = table.getModelList();

    ASSERT_EQ (list.size(), 31u);
    EXPECT_EQ (list.front().modelName, "QX:15VXT");
    EXPECT_EQ (list[7].modelName, "Greymantle Standard");
    EXPECT_EQ (list[12].modelName, "QX:Cell Stereo 40 Head");
    EXPECT_EQ (list[25].modelName, "Tollen 10 Dual");
    EXPECT_EQ (list.back().modelName, "Orlan Vada Zudir Izor");

    list.clear();
    EXPECT_EQ (table.getModelList().size(), 31u);

    // Every model is found by its own ids, so no two share both.
    for (const auto& model : table.getModelList())
        EXPECT_EQ (table.findModel (model.productId, model.rangeId)->modelName, model.modelName);
}

TEST (DeviceTable, VoiceNamesOfBothBanks)
{
    struct Row { int voice; const char* name; };
    const Row rows[] = {
        { 0, "Clean Warm" }, { 2, "Crunch" }, { 5, "OD2" },
        { 6, "Acoustic 1" }, { 7, "Acoustic 2" }, { 11, "Bass 2" },
        { 13, "Acoustic 2" },   // 13 mod 6 = 1 in the second bank
        { -1, "" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (DeviceTable::getVoiceName (row.voice), row.name) << row.voice;
}

// Each product's record sits beside its family and model rows; the two must
// tell the same story, or a product added in one place and not the other
// would be opened without a record, or identified by ranges its models lack.
TEST (DeviceTable, EveryProductRecordAgreesWithItsRows)
{
    const DeviceTable table;
    const auto models = table.getModelList();
    const auto& records = DeviceTable::productRecords();

    std::set<int> recordIds;
    for (const auto& record : records)
        EXPECT_TRUE (recordIds.insert (record.productId).second) << "two records for " << record.productId;

    // Every product the table opens has a record.
    for (const auto& model : models)
        EXPECT_EQ (recordIds.count (model.productId), 1u) << model.productId;

    for (const auto& record : records)
    {
        const int id = record.productId;
        SCOPED_TRACE (id);
        EXPECT_EQ (&DeviceTable::productRecord (id), &record);

        // Every record has a family row, but for the two kin of the cabinet
        // simulators that the transport never opens.
        const bool neverOpened = id == 112 || id == 114;
        EXPECT_EQ (table.hasFamily (id), ! neverOpened);

        std::set<int> modelRanges;
        for (const auto& model : models)
            if (model.productId == id)
                modelRanges.insert (model.rangeId);

        std::set<int> accepted;
        for (int range = 0; range < 256; ++range)
            if (ProductRules::acceptsRange (id, range))
                accepted.insert (range);

        std::set<int> pickerRanges;
        for (const auto& choice : DeviceTable::pickerChoices (id))
            pickerRanges.insert (choice.rangeId);

        switch (record.ranges)
        {
            case ProductRecord::Ranges::modelRows:
                // Exactly its model rows' ranges, and the picker offers the same models.
                EXPECT_EQ (accepted, modelRanges);
                EXPECT_EQ (pickerRanges, modelRanges);
                EXPECT_TRUE (ProductRules::hasRangeTable (id));
                break;
            case ProductRecord::Ranges::any:
                EXPECT_EQ (accepted.size(), 256u);
                EXPECT_TRUE (pickerRanges.empty());
                EXPECT_FALSE (ProductRules::hasRangeTable (id));
                break;
            case ProductRecord::Ranges::none:
                EXPECT_TRUE (accepted.empty());
                EXPECT_TRUE (pickerRanges.empty());
                EXPECT_FALSE (ProductRules::hasRangeTable (id));
                break;
        }

        // Slots that follow the voices: one slot per voice.
        const auto& t = record.traits;
        if (t.slotsFollowVoices)
        {
            ASSERT_NE (table.findFamily (id), nullptr);
            EXPECT_EQ (table.findFamily (id)->patchCount, t.voiceCount);
        }
        if (t.storesIntoProposedSlot || t.checksVoiceBeforeStore)
            EXPECT_TRUE (t.slotsFollowVoices);

        // A cabinet editor has one or two channels; no other product has any.
        if (t.hasCabinetEditor)
            EXPECT_TRUE (t.cabinetChannels == 1 || t.cabinetChannels == 2);
        else
            EXPECT_EQ (t.cabinetChannels, 0);
    }

    // A product the table does not know: every trait off, nothing accepted.
    EXPECT_EQ (DeviceTable::productRecord (999).ranges, ProductRecord::Ranges::none);
    EXPECT_FALSE (DeviceTable::productRecord (999).traits.cabSimFamily);
    EXPECT_FALSE (ProductRules::acceptsRange (999, 0));
}
