#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The hidden model chooser of the top bar: "Not Connected" first, then every
// model of the device table in list order. Each model's item id is fixed by
// its place in the list (a model without a name has no item but keeps its
// id), so a choice is mapped back through its id, never through its place in
// the chooser.
class ModelChooserItems
{
public:
    static constexpr int notConnectedId = 1;

    struct Item
    {
        int id = 0;
        juce::String text;
    };

    // The items for the models' names, in list order; the first item's text
    // is notConnectedText. Names are shown in capitals.
    static std::vector<Item> make (const juce::String& notConnectedText, const juce::StringArray& modelNames);

    // The index in the model list of the chosen item, or -1 for "Not
    // Connected" and for an id that names no model.
    static int modelIndex (int itemId, int modelCount) noexcept;
};
