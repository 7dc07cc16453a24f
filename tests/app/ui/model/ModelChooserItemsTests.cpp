/*
 * Checks how model names become chooser items and back: a placeholder with id 1 leads, names are
 * upper-cased, a nameless model gets no item, and modelIndex maps an item id to its model's
 * position.
 */
#include "app/ui/model/ModelChooserItems.h"

#include <gtest/gtest.h>

TEST (ModelChooserItems, AChoiceMapsToItsModelByIdAlsoPastANamelessOne)
{
    const juce::StringArray names { "QX:15VXT", "", "Tollen 10 Dual" };
    const auto items = ModelChooserItems::make ("Not Connected", names);

    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Not Connected");
    EXPECT_EQ (items[1].text, "QX:15VXT");
    EXPECT_EQ (items[2].text, "TOLLEN 10 DUAL");

    // The third item is the third model, not the second.
    EXPECT_EQ (ModelChooserItems::modelIndex (items[2].id, names.size()), 2);
    EXPECT_EQ (ModelChooserItems::modelIndex (items[1].id, names.size()), 0);
    // The placeholder's id and ids past the list both give -1.
    EXPECT_EQ (ModelChooserItems::modelIndex (1, names.size()), -1);
    EXPECT_EQ (ModelChooserItems::modelIndex (0, names.size()), -1);
    EXPECT_EQ (ModelChooserItems::modelIndex (5, names.size()), -1);
}
