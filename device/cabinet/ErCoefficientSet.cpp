#include "device/cabinet/ErCoefficientSet.h"

#include "base/Resources.h"
#include "device/cabinet/CoefficientSetCatalogue.h"

ErCoefficientSet::ErCoefficientSet (const void* data, std::size_t size)
{
    if (data == nullptr)
        return;

    juce::MemoryInputStream in (data, size, false);

    if ((std::uint32_t) in.readIntBigEndian() != CoefficientSets::reflectionMagic
        || (std::uint32_t) in.readIntBigEndian() != CoefficientSets::formatVersion)
        return;

    // The count comes from the file: it must not ask for more entries than
    // the data holds.
    const auto count = (std::uint32_t) in.readIntBigEndian();
    if (size < (std::size_t) CoefficientSets::reflectionSetBytes (0)
        || count > (size - (std::size_t) CoefficientSets::cabinetHeaderBytes) / (std::size_t) CoefficientSets::reflectionBytes)
        return;

    values.reserve ((std::size_t) count * 2);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto gain = in.readFloatBigEndian();
        const auto delay = (std::uint32_t) in.readIntBigEndian();
        values.push_back ((float) delay);
        values.push_back (gain);
    }

    valid = true;
}

ErCoefficientSet ErCoefficientSet::fromResource (const std::string& fileName)
{
    int size = 0;
    const auto* data = getNamedResource (makeResourceIdentifier (fileName).toRawUTF8(), size);
    return data != nullptr ? ErCoefficientSet (data, (std::size_t) size) : ErCoefficientSet();
}
