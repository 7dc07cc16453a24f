/*
 * Tests FactoryPresetCatalogue, from naming to content. It covers how resource identifiers become
 * readable text and which of them count as a family's presets. It covers how family words and
 * display names are derived. It checks that the built-in Valmsey presets come in their stored
 * order as valid cabinet documents whose text form parses back to the same XML. The shipped table
 * lists each file name with the name the presets table shows for it.
 */
#include "patches/model/FactoryPresetCatalogue.h"

#include "base/Resources.h"
#include "cabsim/model/CabinetLists.h"
#include "device/files/CabPatchDocument.h"
#include "device/files/SoundDocument.h"

#include <gtest/gtest.h>

namespace
{
    using Catalogue = FactoryPresetCatalogue;

    // The presets as the table lists them: file name and name shown.
    const std::pair<const char*, const char*> shippedPresets[] = {
        { "Valmsey Articulate 4x12s.txt", "Articulate 4x12s" },
        { "Valmsey Default 1 Balanced 4x12 Pair.txt", "Default 1: Balanced 4x12 Pair" },
        { "Valmsey Default 2 Ambient Combos.txt", "Default 2: Ambient Combos" },
        { "Valmsey Default 3 Tight 4x12 Pair.txt", "Default 3: Tight 4x12 Pair" },
        { "Valmsey Fat 4x12.txt", "Fat 4x12" },
        { "Valmsey Honky Combos.txt", "Honky Combos" },
        { "Valmsey Jangly 4x12.txt", "Jangly 4x12" },
        { "Valmsey Jangly Blend.txt", "Jangly Blend" },
        { "Valmsey Mid-Focused Combos.txt", "Mid-Focused Combos" },
        { "Valmsey Scooped 4x12s.txt", "Scooped 4x12" },
        { "Valmsey Smooth 4x12.txt", "Smooth 4x12" },
        { "Valmsey Thick Blend.txt", "Thick Blend" },
        { "Valmsey Throaty Combos.txt", "Throaty Combos" },
        { "Valmsey Vocal Combo.txt", "Vocal Combo" },
        { "Valmsey Warm 2x12.txt", "Warm 2x12" },
        { "Valmsey Warm 4x12s.txt", "Warm 4x12s" },
        { "Valmsey Warm Blend.txt", "Warm Blend" },
        { "Valmsey Warm Combos.txt", "Warm Combos" },
    };

    // Follows the tags one child at a time from the root and returns the trimmed text as an
    // integer. It returns -1 if any step is missing, and every range check below rejects -1, so a
    // missing element fails the test.
    int intOf (const juce::XmlElement& root, std::initializer_list<const char*> path)
    {
        const juce::XmlElement* e = &root;
        for (auto* tag : path)
        {
            e = e->getChildByName (tag);
            if (e == nullptr)
                return -1;
        }
        return e->getAllSubText().trim().getIntValue();
    }
}

TEST (FactoryPresetCatalogue, ReadableFormTurnsTheFirstDoubleUnderscoreIntoOneBlank)
{
    // Single underscores become blanks, and the first "__" collapses to one blank ("Tollen__10"
    // gives "Tollen 10"). In the filter-set identifier, the later "__" pairs stay as two blanks. A
    // leading underscore becomes a leading blank.
    const std::pair<const char*, const char*> cases[] = {
        { "Valmsey_Warm_Blend_txt", "Valmsey Warm Blend txt" },
        { "Valmsey_MidFocused_Combos_txt", "Valmsey MidFocused Combos txt" },
        { "_2x12_Valmsey__Dynamic_57__Off_Axis__12C_ircoefs", " 2x12 Valmsey Dynamic 57  Off Axis  12C ircoefs" },
        { "Tollen__10_Foo_txt", "Tollen 10 Foo txt" },
        { "", "" },
    };
    for (const auto& [identifier, readable] : cases)
        EXPECT_EQ (Catalogue::readableForm (identifier), readable) << identifier;
}

// One rule for both the count and the lookup: a text document whose words
// hold the family word whole and not "Size".
TEST (FactoryPresetCatalogue, OneRuleDecidesWhatIsAPreset)
{
    struct Case { const char* identifier; const char* family; bool preset; };
    // The cases show the rule. The identifier must end in exactly "_txt", not "ircoefs" or
    // "_txtx". The family must appear as a whole word with matching letter case. "Size" excludes
    // only as a whole word. An empty family matches nothing. A two-word family such as "Tollen 10"
    // matches through the double underscore but not inside "Tollen_100".
    const Case cases[] = {
        { "Valmsey_Warm_Blend_txt", "Valmsey", true },
        { "Valmsey_MidFocused_Combos_txt", "Valmsey", true },
        { "My_Valmsey_Lead_txt", "Valmsey", true },
        { "_2x12_Valmsey__Dynamic_57__Off_Axis__12C_ircoefs", "Valmsey", false },   // a filter set, not a document
        { "_2x12_Valmsey__Dynamic_57__Off_Axis__ircoefs", "Valmsey", false },
        { "Valmsey_Size_Chart_txt", "Valmsey", false },
        { "Valmsey_Sizes_txt", "Valmsey", true },           // "Size" only as a whole word
        { "Valmseys_Warm_txt", "Valmsey", false },          // the family only as a whole word
        { "XValmsey_Warm_txt", "Valmsey", false },
        { "valmsey_Warm_txt", "Valmsey", false },           // case counts
        { "Valmsey_Warm_txtx", "Valmsey", false },
        { "French_txt", "Valmsey", false },
        { "Valmsey_Warm_Blend_txt", "", false },            // no family: no presets
        { "Tollen__10_Clean_txt", "Tollen 10", true },
        { "Tollen_100_Clean_txt", "Tollen 10", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Catalogue::isPreset (c.identifier, c.family), c.preset) << c.identifier << " / " << c.family;

    // The list keeps the given order and holds exactly what the rule accepts.
    juce::StringArray list;
    for (const auto& c : cases)
        list.add (c.identifier);
    // Uses "Valmsey" for every entry, so the last case's identifier passes here even though its
    // own family was empty. That is why "Valmsey_Warm_Blend_txt" appears twice: duplicates and
    // order are kept.
    const auto presets = Catalogue::presetsIn (list, "Valmsey");
    EXPECT_EQ (presets, juce::StringArray ({ "Valmsey_Warm_Blend_txt", "Valmsey_MidFocused_Combos_txt", "My_Valmsey_Lead_txt",
                                             "Valmsey_Sizes_txt", "Valmsey_Warm_Blend_txt" }));
}

TEST (FactoryPresetCatalogue, FamilyWordDropsDotsAndDisplayNamesFollowIt)
{
    // Dots are dropped and blanks kept: "Q.X. Series" gives "QX Series".
    EXPECT_EQ (Catalogue::familyWordOf ("Q.X. Series"), "QX Series");
    EXPECT_EQ (Catalogue::familyWordOf ("Valmsey"), "Valmsey");

    struct Case { const char* name; const char* family; const char* shown; };
    // The shown name is the trimmed text after the first occurrence of the family, with blanks
    // before it dropped. When the family is absent or empty, the whole trimmed name is shown.
    const Case cases[] = {
        { "Valmsey Warm Combos", "Valmsey", "Warm Combos" },
        { "Valmsey Default 1: Balanced 4x12 Pair", "Valmsey", "Default 1: Balanced 4x12 Pair" },
        { "  My Valmsey  Lead ", "Valmsey", "Lead" },
        { "Valmsey Warm Valmsey", "Valmsey", "Warm Valmsey" },   // after the first occurrence
        { "  Warm Combos ", "Valmsey", "Warm Combos" },          // no family: the whole name, trimmed
        { "Valmsey Warm", "", "Valmsey Warm" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Catalogue::displayName (c.name, c.family), c.shown) << c.name;
}

// The built-in set: 18 presets of the two-channel simulator's family, first
// in the stored order, under the identifiers made from their file names;
// each a cabinet patch document of format version 3 whose values lie in the
// ranges the cabinet editor offers.
TEST (FactoryPresetCatalogue, ShippedPresetsAreValidDocumentsInTheirOrder)
{
    const auto presets = Catalogue::builtInPresets ("Valmsey");
    ASSERT_EQ (presets.size(), (int) std::size (shippedPresets));
    // countPresets and builtInPresets agree, since both rest on the same preset rule.
    EXPECT_EQ (Catalogue::countPresets ("Valmsey"), presets.size());
    EXPECT_EQ (presets[8], "Valmsey_MidFocused_Combos_txt");
    EXPECT_EQ (presets[16], "Valmsey_Warm_Blend_txt");

    for (int i = 0; i < presets.size(); ++i)
    {
        const auto& [fileName, shown] = shippedPresets[i];
        SCOPED_TRACE (fileName);
        EXPECT_EQ (presets[i], makeResourceIdentifier (fileName));
        // The presets occupy the first 18 places of resourceIdentifierList, in the table's order.
        EXPECT_EQ (juce::String (resourceIdentifierList[i]), presets[i]);   // first in the stored order

        const auto xml = Catalogue::presetXml ("Valmsey", i);
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (CabPatchDocument::isValid (xml.get(), false));
        EXPECT_EQ (SoundDocument::readFirmwareVersion (*xml), 3);
        // The shown name comes from the document's stored name, not from the file name: "Valmsey
        // Scooped 4x12s.txt" is listed as "Scooped 4x12".
        EXPECT_EQ (Catalogue::displayName (SoundDocument::readName (*xml), "Valmsey"), shown);

        // The text form parses back to the same document.
        const auto again = juce::parseXML (Catalogue::presetText ("Valmsey", i));
        ASSERT_NE (again, nullptr);
        EXPECT_TRUE (again->isEquivalentTo (xml.get(), false));

        for (auto channel : { "Channel_One", "Channel_Two" })
        {
            const juce::String suffix = juce::String (channel) == "Channel_One" ? "_One" : "_Two";
            // Element tags end in the channel's suffix, for example "Cab_One" under "Channel_One".
            const int cab = intOf (*xml, { "Channels", channel, ("Cab" + suffix).toRawUTF8() });
            const int mic = intOf (*xml, { "Channels", channel, ("Mic" + suffix).toRawUTF8() });
            const int level = intOf (*xml, { "Channels", channel, ("Level" + suffix).toRawUTF8() });
            // Each channel's cabinet and microphone must be valid indices into the editor's lists,
            // and its level must lie in 0 to 127.
            EXPECT_TRUE (juce::isPositiveAndBelow (cab, cabinetModels().size())) << channel << " cabinet " << cab;
            EXPECT_GT (cab, 0) << channel << ": a preset names a cabinet, not the DI";
            EXPECT_TRUE (juce::isPositiveAndBelow (mic, cabinetMicrophones().size())) << channel << " microphone " << mic;
            EXPECT_TRUE (juce::isPositiveAndBelow (level, 128)) << channel << " level " << level;
        }
        // The room type, the room width (an index into stereoModes) and the master level must also
        // be within range.
        EXPECT_TRUE (juce::isPositiveAndBelow (intOf (*xml, { "Room", "Room_Type" }), cabinetRooms().size()));
        EXPECT_TRUE (juce::isPositiveAndBelow (intOf (*xml, { "Room", "Room_Width" }), stereoModes().size()));
        EXPECT_TRUE (juce::isPositiveAndBelow (intOf (*xml, { "Channels", "Master", "Level_Master" }), 128));
    }

    // Past the end and for other families: nothing.
    EXPECT_EQ (Catalogue::presetXml ("Valmsey", presets.size()), nullptr);
    // Out-of-range indices on either side give nothing, and families without shipped presets,
    // including an empty family, count zero.
    EXPECT_TRUE (Catalogue::presetText ("Valmsey", -1).isEmpty());
    EXPECT_EQ (Catalogue::countPresets ("Tollen 10"), 0);
    EXPECT_EQ (Catalogue::countPresets ("QX Series"), 0);
    EXPECT_EQ (Catalogue::countPresets (""), 0);
}
