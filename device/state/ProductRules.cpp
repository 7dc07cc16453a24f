/*
 * Answers product questions by reading the product's record from `DeviceTable` on every call, so
 * the rules hold no state of their own. Most functions hand a single field on unchanged.
 * `rangeSystemId` and `patchBlockSize` instead choose between two constants by
 * `hasCabinetPatches`, which reads the record's `hasCabinetEditor` trait, and `acceptsRange`
 * combines the record's range kind with the table's model rows.
 */
#include "device/state/ProductRules.h"

#include "device/link/Protocol.h"
#include "device/state/DeviceTable.h"
#include "device/state/SystemValues.h"

// Every answer comes from the product's record in the device table; the
// rules only say how a record's facts combine.

std::vector<int> ProductRules::handshakeQueries (int productId)
{
    // Returns the record's query list by value, in the order the handshake sends them.
    return DeviceTable::productRecord (productId).handshakeQueries;
}

bool ProductRules::identifiedByVersionReply (int productId) noexcept
{
    return DeviceTable::productRecord (productId).identifiedByVersionReply;
}

int ProductRules::rangeSystemId (int productId) noexcept
{
    return hasCabinetPatches (productId) ? SystemValue::cabRange.id : SystemValue::range.id;
}

bool ProductRules::hasRangeTable (int productId) noexcept
{
    return DeviceTable::productRecord (productId).ranges == ProductRecord::Ranges::modelRows;
}

bool ProductRules::acceptsRange (int productId, int rangeId) noexcept
{
    // A product with `Ranges::none` accepts no range at all.
    switch (DeviceTable::productRecord (productId).ranges)
    {
        case ProductRecord::Ranges::modelRows: return DeviceTable::hasModelRow (productId, rangeId);
        case ProductRecord::Ranges::any:       return true;
        case ProductRecord::Ranges::none:      break;
    }
    return false;
}

VersionNumber ProductRules::firmwareVersionFromReply (int productId, int a, int b, int c) noexcept
{
    // Example: a reply of a = 2, b = 5, c = 1 from a minor-first product gives major 1, minor 2,
    // patch 5.
    if (DeviceTable::productRecord (productId).versionReplyMinorFirst)
        return { c, a, b };
    return { a, b, c };
}

ProductTraits ProductRules::traits (int productId) noexcept
{
    return DeviceTable::productRecord (productId).traits;
}

bool ProductRules::isCabSimFamily (int productId) noexcept
{
    return DeviceTable::productRecord (productId).traits.cabSimFamily;
}

bool ProductRules::offersManualModeSave (int productId) noexcept
{
    return DeviceTable::productRecord (productId).offersManualModeSave;
}

bool ProductRules::hasCabinetPatches (int productId) noexcept
{
    // The cabinet patches go with the cabinet editor trait; no separate field exists.
    return DeviceTable::productRecord (productId).traits.hasCabinetEditor;
}

int ProductRules::patchBlockSize (int productId) noexcept
{
    // Cabinet products use the cabinet list size, all others the amp patch value count.
    return hasCabinetPatches (productId) ? DeviceProtocol::cabinetListSize : DeviceProtocol::patchValueCount;
}

int ProductRules::ampGeneration (int productId) noexcept
{
    return DeviceTable::productRecord (productId).ampGeneration;
}

int ProductRules::cabFormatVersion (int productId) noexcept
{
    return DeviceTable::productRecord (productId).cabFormatVersion;
}
