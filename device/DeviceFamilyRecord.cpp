/*
 * Stores the given product id, slot count, decoder pointer and family name unchanged.
 */
#include "device/DeviceFamilyRecord.h"

DeviceFamilyRecord::DeviceFamilyRecord (int productIdToUse, int patchCountToUse, Messager* messager, const juce::String& name)
    : productId (productIdToUse),
      patchCount (patchCountToUse),
      sharedMessager (messager),
      familyName (name)
{
}
