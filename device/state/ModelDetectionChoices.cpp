/*
 * Maps a product's picker item to a range id. The list comes from DeviceTable, and ProductRules
 * decides whether the list's one model stands for the whole product.
 */
#include "device/state/ModelDetectionChoices.h"

#include "device/state/DeviceTable.h"
#include "device/state/ProductRules.h"

const std::vector<ModelDetectionChoices::Choice>& ModelDetectionChoices::forProduct (int productId)
{
    return DeviceTable::pickerChoices (productId);
}

std::optional<int> ModelDetectionChoices::rangeForItem (int productId, int itemId)
{
    const auto& list = forProduct (productId);

    // The list's one model stands for the whole product: any item means it.
    if (ProductRules::traits (productId).singleModelChoice && ! list.empty())
        return itemId > 0 ? std::optional<int> (list.front().rangeId) : std::nullopt;

    // Item ids count from 1, so item 1 is list[0]; item 0, negative ids and ids past the end give
    // none.
    if (itemId < 1 || itemId > (int) list.size())
        return std::nullopt;

    return list[(size_t) itemId - 1].rangeId;
}
