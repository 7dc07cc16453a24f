#pragma once

#include "device/state/DeviceFamilyRecord.h"

// What one model has beyond its product's traits (ProductTraits), asked by
// name; a range the table does not list has the defaults.
struct ModelTraits
{
    bool hasMidiAndEffectsLoop = true;   // keeps its product's MIDI channel and effects loop
    bool hasRoutingInterlock = false;    // the effects loop governs the line-in and USB-in routings
    bool hasVxtSwitch = false;           // the amp panel's VXT switch beside its valve selector
    int manualModeSlot = 4;              // where Resonance sits in the manual-mode block (Presence 3 on)
};

// One model: the fields of its family, copied, followed by the range id the
// device reports for it and the model's name. A model record can stand in
// wherever a family record is asked for.
struct DeviceModelRecord : public DeviceFamilyRecord
{
    DeviceModelRecord (const DeviceFamilyRecord& family, int rangeIdToUse, const juce::String& name);

    int rangeId = 0;               // distinct among one product id's models only
    juce::String modelName;        // shown to the user
};
