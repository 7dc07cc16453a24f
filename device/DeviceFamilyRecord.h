#pragma once

#include <juce_core/juce_core.h>

class Messager;

// One product family the program can serve: the USB product id it opens, the
// number of patch slots on the device and the family's name. Every record
// points at the one decoder that handles the family's reports; it does not
// own it.
struct DeviceFamilyRecord
{
    DeviceFamilyRecord (int productIdToUse, int patchCountToUse, Messager* messager, const juce::String& name);

    int productId = 0;
    int patchCount = 0;            // 0 for a product without patch slots
    Messager* sharedMessager = nullptr;
    juce::String familyName;       // shown to the user and written into backups
};
