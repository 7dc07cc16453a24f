/*
 * Fills a family record with its product id, slot count and name.
 */
#include "device/state/DeviceFamilyRecord.h"

DeviceFamilyRecord::DeviceFamilyRecord (int productIdToUse, int patchCountToUse, const juce::String& name)
    : productId (productIdToUse),
      patchCount (patchCountToUse),
      familyName (name)
{
}
