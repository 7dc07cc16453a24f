/*
 * Holds, for each product id, the model names a user can pick during detection, each with its
 * range id, and maps a 1-based item number to that range id. The lists are built once on first
 * use. An unknown product id gets a shared empty list, so forProduct always returns a reference
 * that stays valid.
 */
#include "device/ModelDetectionChoices.h"
#include "device/ProductRules.h"

#include <map>

namespace
{
    using Choice = ModelDetectionChoices::Choice;

    const std::map<int, std::vector<Choice>>& allLists()
    {
        static const std::map<int, std::vector<Choice>> lists {
            { 16, { { "QX:Cell 10 V1", 10 }, { "QX:Cell 20 V1", 20 }, { "QX:Cell 40 V1", 40 }, { "QX:Cell 40 V1 Head", 41 } } },
            { 17, { { "QX:Cell 10 V2", 10 }, { "QX:Cell 20 V2", 20 }, { "QX:Cell 40 V2", 40 } } },
            { 18, { { "QX:Cell 10 V3", 10 }, { "QX:Cell 20 V3", 20 }, { "QX:Cell 40 V3", 40 } } },
            { 1,  { { "Greymantle Standard", 148 }, { "Greymantle Special", 178 }, { "Greymantle Deluxe", 228 },
                    { "Greymantle Ruridi Redoro", 229 }, { "Greymantle Roziza Zuvo", 230 },
                    { "QX:15VXT", 15 }, { "QX:30VXT", 30 }, { "QX:60VXT", 60 }, { "QX:60VXT-H", 61 },
                    { "QX:150VXT-H", 62 }, { "QX:100VXT", 100 }, { "QX:260VXT", 120 } } },
            { 48, { { "QX:Cell Stereo 100", 80 }, { "QX:Cell Stereo 150", 160 } } },
            { 32, { { "QX:Cell Vantle", 10 } } },
        };
        return lists;
    }
}

const std::vector<ModelDetectionChoices::Choice>& ModelDetectionChoices::forProduct (int productId)
{
    // Static, so the returned reference outlives the call.
    static const std::vector<Choice> none;
    const auto& lists = allLists();
    const auto found = lists.find (productId);
    return found != lists.end() ? found->second : none;
}

std::optional<int> ModelDetectionChoices::rangeForItem (int productId, int itemId)
{
    // Products with a single model choice give range 10 for any positive item, without looking at
    // a list.
    if (ProductRules::traits (productId).singleModelChoice)
        return itemId > 0 ? std::optional<int> (10) : std::nullopt;

    const auto& list = forProduct (productId);
    // Items count from 1: for product 17, item 3 is list[2], range 40; item 0 or 4 gives nullopt.
    if (itemId < 1 || itemId > (int) list.size())
        return std::nullopt;

    return list[(size_t) itemId - 1].rangeId;
}
