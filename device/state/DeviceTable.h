#pragma once

#include "device/state/DeviceModelRecord.h"
#include "device/state/ModelDetectionChoices.h"

#include <vector>

// The fixed knowledge of the products the program serves: their families and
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
    // without such a list.
    static const std::vector<ModelDetectionChoices::Choice>& pickerChoices (int productId);

private:
    std::vector<DeviceModelRecord> models;
    std::vector<DeviceFamilyRecord> families;

    JUCE_DECLARE_NON_COPYABLE (DeviceTable)
};
