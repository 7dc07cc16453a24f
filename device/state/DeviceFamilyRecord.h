#pragma once

#include <juce_core/juce_core.h>

// One product family the program can serve: the USB product id it opens, the
// number of patch slots on the device and the family's name.
struct DeviceFamilyRecord
{
    DeviceFamilyRecord (int productIdToUse, int patchCountToUse, const juce::String& name);

    int productId = 0;
    int patchCount = 0;            // 0 for a product without patch slots
    juce::String familyName;       // shown to the user and written into backups
};
