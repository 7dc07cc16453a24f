/*
 * Tests the embedded resources: the rule that turns a file name into an identifier, the stored
 * list of identifiers against that rule, each resource's bytes against its file in the resources
 * folder, lookups of unknown names, the order of the stored list, and the sizes of two images.
 * Lookups go through getNamedResource and BinaryData, and the list through resourceIdentifierList
 * and resourceIdentifierListSize.
 */
#include <gtest/gtest.h>

#include "base/Resources.h"

#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <map>
#include <set>

namespace
{
    // Linear search of the stored list by exact string match; returns -1 when the identifier is
    // absent.
    int indexOf (const char* identifier)
    {
        for (int i = 0; i < resourceIdentifierListSize; ++i)
            if (juce::String (resourceIdentifierList[i]) == identifier)
                return i;

        return -1;
    }
}

TEST (Resources, IdentifierRuleMakesNamesFromFileNames)
{
    // From these cases: a space or dot becomes an underscore, hyphens, parentheses, plus signs and
    // non-ASCII characters are dropped, an existing underscore stays, and a name starting with a
    // digit gets a leading underscore. So " - " gives "__", and "Café ü.txt" gives "Caf__txt".
    const std::pair<const char*, const char*> cases[] = {
        { "Valmsey Mid-Focused Combos.txt", "Valmsey_MidFocused_Combos_txt" },
        { "Jost-400-Book.ttf", "Jost400Book_ttf" },
        { "Jost-700-BoldItalic.ttf", "Jost700BoldItalic_ttf" },
        { "2x12 Valmsey - Dynamic 57 - Off Axis - 12C.ircoefs", "_2x12_Valmsey__Dynamic_57__Off_Axis__12C_ircoefs" },
        { "2x12 Valmsey - Dynamic 57 - Off Axis .ircoefs", "_2x12_Valmsey__Dynamic_57__Off_Axis__ircoefs" },
        { "1x10 Combo_line.svg", "_1x10_Combo_line_svg" },
        { "Tarnowick Star.svg", "Tarnowick_Star_svg" },
        { "Ace Top - Con67 OffAx (2)+.ircoefs", "Ace_Top__Con67_OffAx_2_ircoefs" },
        { "Caf\xc3\xa9 \xc3\xbc.txt", "Caf__txt" },
        { "dice.png", "dice_png" },
    };

    // fromUTF8 lets the accented letters reach the rule as single characters rather than as raw
    // bytes.
    for (const auto& [fileName, identifier] : cases)
        EXPECT_EQ (makeResourceIdentifier (juce::String::fromUTF8 (fileName)), identifier) << fileName;
}

TEST (Resources, EveryStoredIdentifierFollowsTheRuleAndIsUnique)
{
    ASSERT_GT (resourceIdentifierListSize, 0);
    std::set<juce::String> seen;

    for (int i = 0; i < resourceIdentifierListSize; ++i)
    {
        // The stored original file name, put through the rule again, must give back the same
        // identifier.
        const auto* original = BinaryData::getNamedResourceOriginalFilename (resourceIdentifierList[i]);
        ASSERT_NE (original, nullptr) << resourceIdentifierList[i];
        EXPECT_EQ (makeResourceIdentifier (original), resourceIdentifierList[i]);
        // insert reports false when the identifier was already seen, which marks a duplicate.
        EXPECT_TRUE (seen.insert (resourceIdentifierList[i]).second) << resourceIdentifierList[i];
    }
}

TEST (Resources, EveryListedResourceHoldsExactlyItsFilesBytes)
{
    // The files the build embedded, by identifier.
    std::map<juce::String, juce::File> files;
    // Every file under the resources folder, searched recursively, is keyed by the identifier the
    // rule gives its name.
    for (const auto& f : juce::File (PELLMARCH_SOURCE_DIR).getChildFile ("resources")
                             .findChildFiles (juce::File::findFiles, true))
        files[makeResourceIdentifier (f.getFileName())] = f;

    for (int i = 0; i < resourceIdentifierListSize; ++i)
    {
        const char* identifier = resourceIdentifierList[i];
        // Starts at -1 so a lookup that left the size untouched could not match a real file size.
        int size = -1;
        const auto* data = getNamedResource (identifier, size);

        ASSERT_NE (data, nullptr) << identifier;
        ASSERT_EQ (files.count (identifier), 1u) << identifier;
        juce::MemoryBlock expected;
        ASSERT_TRUE (files[identifier].loadFileAsData (expected)) << identifier;
        EXPECT_EQ (size, (int) expected.getSize()) << identifier;
        // The size is compared first so memcmp never reads past the shorter of the two buffers.
        EXPECT_TRUE (size == (int) expected.getSize() && std::memcmp (data, expected.getData(), expected.getSize()) == 0)
            << identifier;
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (identifier),
                      files[identifier].getFileName().toRawUTF8());
    }

    // The named constants lead to the same bytes.
    int size = 0;
    // Pointer equality: the lookup hands back the same storage as the named constant.
    EXPECT_EQ (getNamedResource ("dice_png", size), BinaryData::dice_png);
    EXPECT_EQ (size, BinaryData::dice_pngSize);
    EXPECT_EQ (getNamedResource ("Jost700Bold_ttf", size), BinaryData::Jost700Bold_ttf);
    EXPECT_EQ (size, BinaryData::Jost700Bold_ttfSize);
}

TEST (Resources, UnknownNamesFindNothing)
{
    // "eJce_png" has the same 31-times string hash as "dice_png": a lookup by
    // hash alone would return the dice image for it.
    for (const char* name : { "Dice_png", "", "dice.png", "eJce_png", "nothing_here", "dice_pn", "dice_png_" })
    {
        // Starting at 99 shows that a failed lookup sets the size to 0 rather than leaving it as
        // it was.
        int size = 99;
        EXPECT_EQ (getNamedResource (name, size), nullptr) << name;
        EXPECT_EQ (size, 0) << name;
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr) << name;
    }

    int size = 99;
    // A null name is handled like an unknown one: null data and zero size.
    EXPECT_EQ (getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (Resources, GroupsKeepTheirStoredOrder)
{
    EXPECT_EQ (indexOf ("French_txt") + 1, indexOf ("Portuguese_txt"));
    EXPECT_EQ (indexOf ("Portuguese_txt") + 1, indexOf ("Spanish_txt"));
    EXPECT_EQ (indexOf ("Spanish_txt") + 1, indexOf ("TranslationTemplate_txt"));
    EXPECT_EQ (indexOf ("Valmsey_Articulate_4x12s_txt"), 0);   // the 18 factory presets come first
    EXPECT_EQ (indexOf ("Valmsey_Warm_Combos_txt"), 17);
    EXPECT_EQ (indexOf ("French_txt"), 18);

    // Only "less than" here, so other entries may lie between these groups.
    EXPECT_LT (indexOf ("TranslationTemplate_txt"), indexOf ("Logo_svg"));
    EXPECT_EQ (indexOf ("Logo_svg") + 1, indexOf ("LogoWithText_svg"));
    EXPECT_LT (indexOf ("Distortion_svg"), indexOf ("Jost400Book_ttf"));
    EXPECT_EQ (indexOf ("Jost400Book_ttf") + 1, indexOf ("Jost500Medium_ttf"));
    EXPECT_EQ (indexOf ("Jost500Medium_ttf") + 1, indexOf ("Jost700Bold_ttf"));
    EXPECT_EQ (indexOf ("Jost700Bold_ttf") + 1, indexOf ("PellmarchSplashScreen_png"));
    EXPECT_EQ (indexOf ("PellmarchSplashScreen_png") + 1, indexOf ("dice_png"));
}

TEST (Resources, ImagesHaveTheSizesTheirViewsExpect)
{
    // The splash is 700 by 398 with an alpha channel.
    const auto splash = juce::ImageFileFormat::loadFrom (BinaryData::PellmarchSplashScreen_png,
                                                         (size_t) BinaryData::PellmarchSplashScreen_pngSize);
    ASSERT_TRUE (splash.isValid());
    EXPECT_EQ (splash.getWidth(), 700);
    EXPECT_EQ (splash.getHeight(), 398);
    EXPECT_TRUE (splash.hasAlphaChannel());

    // Six square frames of a die, stacked vertically.
    const auto dice = juce::ImageFileFormat::loadFrom (BinaryData::dice_png, (size_t) BinaryData::dice_pngSize);
    ASSERT_TRUE (dice.isValid());
    EXPECT_EQ (dice.getWidth(), 100);
    // 600 is six frames of 100 by 100.
    EXPECT_EQ (dice.getHeight(), 600);
}
