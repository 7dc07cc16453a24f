/*
 * Copies the family record's fields, then adds the model's range id and name.
 */
#include "device/state/DeviceModelRecord.h"

DeviceModelRecord::DeviceModelRecord (const DeviceFamilyRecord& family, int rangeIdToUse, const juce::String& name)
    : DeviceFamilyRecord (family),
      rangeId (rangeIdToUse),
      modelName (name)
{
}
