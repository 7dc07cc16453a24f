#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The models a user may pick from when a product reports a range id the
// device-model table does not know. The names are the picker's own; the range
// ids are those of the table. Item ids count from 1 in list order.
class ModelDetectionChoices
{
public:
    struct Choice
    {
        juce::String name;
        int rangeId = 0;
    };

    // The list offered for a product; empty for a product with no list.
    static const std::vector<Choice>& forProduct (int productId);

    // The range id an item of the product's list sets, or none for an item id
    // the list does not have. A product whose one model stands for the whole
    // product (ProductTraits::singleModelChoice): any item sets that model's range.
    static std::optional<int> rangeForItem (int productId, int itemId);
};
