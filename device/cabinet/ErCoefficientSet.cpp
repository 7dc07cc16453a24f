/*
 * Reads an early-reflection set from raw bytes. entryCount checks the magic, the version and that
 * the data holds the stated number of entries. Then each big-endian gain/delay pair is read and
 * stored delay first. Data that fails the check leaves the set empty and invalid.
 */
#include "device/cabinet/ErCoefficientSet.h"

#include "base/Resources.h"
#include "device/cabinet/CoefficientSetCatalogue.h"

ErCoefficientSet::ErCoefficientSet (const void* data, std::size_t size)
{
    const auto count = CoefficientSets::entryCount (data, size, CoefficientSets::reflectionMagic,
                                                    CoefficientSets::reflectionBytes, 0);
    if (count < 0)
        return;

    // The stream reads the caller's bytes in place without copying them.
    juce::MemoryInputStream in (data, size, false);
    in.setPosition (CoefficientSets::cabinetHeaderBytes);

    values.reserve ((std::size_t) count * 2);
    for (long long i = 0; i < count; ++i)
    {
        const auto gain = in.readFloatBigEndian();
        const auto delay = (std::uint32_t) in.readIntBigEndian();
        // The delay is stored before the gain, the reverse of the file's order.
        values.push_back ((float) delay);
        values.push_back (gain);
    }

    valid = true;
}

ErCoefficientSet ErCoefficientSet::fromResource (const std::string& fileName)
{
    int size = 0;
    const auto* data = getNamedResource (makeResourceIdentifier (fileName).toRawUTF8(), size);
    // A missing resource gives a default-made set, which is invalid.
    return data != nullptr ? ErCoefficientSet (data, (std::size_t) size) : ErCoefficientSet();
}
