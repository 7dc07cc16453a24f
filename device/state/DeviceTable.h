#pragma once

#include "device/state/DeviceModelRecord.h"
#include "device/state/ModelDetectionChoices.h"
#include "device/state/ProductRecord.h"

#include <vector>

// The fixed knowledge of the products the program serves: one record per
// product (what it has, how it is asked and answers), their families and
// models, in a fixed order. Lookups walk a list from the front and the first
// match wins, so product id 1 finds the "QX Series" family before
// "Greymantle"; a model's family name comes from the model record itself.
//
// The constructor fills it and nothing alters it later, so any
// thread may read it without a lock, and the records it hands out stay valid
// for the table's life.
class DeviceTable
{
public:
    DeviceTable();
    ~DeviceTable();

    // The first family with that product id, or nullptr.
    const DeviceFamilyRecord* findFamily (int productId) const;
    bool hasFamily (int productId) const;

    // The first model with both ids, or nullptr.
    const DeviceModelRecord* findModel (int productId, int rangeId) const;

    // Every model record, copied, in the table's order.
    std::vector<DeviceModelRecord> getModelList() const;

    // English name of an amplifier voice: 0 to 5 from the first voice bank,
    // 6 and above from the second bank at (voice mod 6). Empty for a negative
    // number. The caller translates it when it shows it.
    static juce::String getVoiceName (int voiceNumber);

    // The models the model picker offers for a product whose reported range
    // the table does not list (ModelDetectionChoices); empty for a product
    // without such a list. From the product's record.
    static const std::vector<ModelDetectionChoices::Choice>& pickerChoices (int productId);

    // The product's record; for a product the table does not know, a record
    // with every trait off. The records are fixed data: any thread may read
    // them, and these need no table object (the product rules ask them).
    static const ProductRecord& productRecord (int productId);

    // Every product record, in the table's order.
    static const std::vector<ProductRecord>& productRecords();

    // True when one of the product's model rows has that range id, as
    // findModel would find it.
    static bool hasModelRow (int productId, int rangeId);

    // What the model row with both ids has; the defaults for a range the
    // table does not list.
    static ModelTraits modelTraits (int productId, int rangeId);

private:
    std::vector<DeviceModelRecord> models;
    std::vector<DeviceFamilyRecord> families;

    JUCE_DECLARE_NON_COPYABLE (DeviceTable)
};
