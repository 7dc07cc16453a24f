/*
 * Builds the chooser's items and maps an item id back to a model index. make gives the model at
 * list index i the id notConnectedId + 1 + i, and modelIndex reverses that formula, so the two
 * must change together.
 */
#include "app/ui/model/ModelChooserItems.h"

#include "base/Capitals.h"
std::vector<ModelChooserItems::Item> ModelChooserItems::make (const juce::String& notConnectedText,
                                                              const juce::StringArray& modelNames)
{
    std::vector<Item> items { { notConnectedId, notConnectedText } };

    for (int i = 0; i < modelNames.size(); ++i)
        if (modelNames[i].isNotEmpty())
            items.push_back ({ notConnectedId + 1 + i, inCapitals (modelNames[i]) });

    return items;
}

int ModelChooserItems::modelIndex (int itemId, int modelCount) noexcept
{
    const int index = itemId - notConnectedId - 1;
    return index >= 0 && index < modelCount ? index : -1;
}
