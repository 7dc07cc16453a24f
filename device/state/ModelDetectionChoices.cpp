#include "device/state/ModelDetectionChoices.h"

#include "device/state/DeviceTable.h"
#include "device/state/ProductRules.h"

const std::vector<ModelDetectionChoices::Choice>& ModelDetectionChoices::forProduct (int productId)
{
    return DeviceTable::pickerChoices (productId);
}

std::optional<int> ModelDetectionChoices::rangeForItem (int productId, int itemId)
{
    if (ProductRules::traits (productId).singleModelChoice)
        return itemId > 0 ? std::optional<int> (10) : std::nullopt;

    const auto& list = forProduct (productId);
    if (itemId < 1 || itemId > (int) list.size())
        return std::nullopt;

    return list[(size_t) itemId - 1].rangeId;
}
