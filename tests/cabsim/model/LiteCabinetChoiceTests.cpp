/*
 * Checks how LiteCabinetChoice turns one stored byte into a cabinet, microphone and off-axis
 * choice, and how those choices pick outlines from the icon store and description texts. Outlines
 * are compared against getIcons() itself, so they must match the store's entries exactly.
 * Out-of-range choices fall back to cabinet icon 10, to empty microphone paths and to empty
 * descriptions.
 */
#include "base/SvgIcons.h"
#include "cabsim/model/LiteCabinetChoice.h"

#include <gtest/gtest.h>

TEST (LiteCabinetChoice, ReadsByteZeroOfTheLiteWord)
{
    struct Row { unsigned char byte; int cabinet, microphone; bool offAxis; };
    // The rows read the low four bits as the cabinet, bits 4 and 5 as the microphone and bit 6 as
    // off axis. For example, 0x56 is 0101 0110, giving cabinet 6, microphone 1 and off axis, and
    // 0xc4 shows that bit 7 is ignored.
    const Row rows[] = {
        { 0x00, 0, 0, false },
        { 0x56, 6, 1, true },
        { 0x28, 8, 2, false },
        { 0x09, -1, 0, false },   // cabinets 9 to 15 are not in the list
        { 0x4f, -1, 0, true },
        { 0x31, 1, -1, false },   // nor is microphone 3
        { 0xbf, -1, -1, false },  // bit 7 means nothing
        { 0xc4, 4, 0, true },
    };

    for (const auto& row : rows)
    {
        // The byte is cast to int so that the trace prints a number rather than a character.
        SCOPED_TRACE ((int) row.byte);
        const auto c = LiteCabinetChoice::fromByte (row.byte);
        EXPECT_EQ (c.cabinet, row.cabinet);
        EXPECT_EQ (c.microphone, row.microphone);
        EXPECT_EQ (c.offAxis, row.offAxis);
    }
}

TEST (LiteCabinetChoice, EachChoiceHasItsStoreOutlines)
{
    // Store order: 1x10 combo, 1x12 combo, 1x12, 2x10, 2x12 open, 2x12,
    // 2x12 stack, 4x10, 4x12 angled, 4x12, 4x12 oversized.
    const int cabinets[] = { 1, 1, 2, 4, 5, 8, 8, 9, 10 };
    const auto& icons = getIcons();

    for (int cabinet = -2; cabinet <= 10; ++cabinet)
    {
        SCOPED_TRACE (cabinet);
        // Cabinets 0 to 8 look up the table, so cabinet 3 gives icon 4; -2, -1, 9 and 10 all
        // expect icon 10.
        const auto expected = juce::isPositiveAndBelow (cabinet, 9) ? cabinets[cabinet] : 10;
        EXPECT_EQ (LiteCabinetChoice::cabinetIconIndex (cabinet), expected);

        juce::Path line, mask;
        LiteCabinetChoice::cabinetOutlines (cabinet, line, mask);
        EXPECT_EQ (line.toString(), icons.cabLineIcons[(size_t) expected].toString());
        EXPECT_EQ (mask.toString(), icons.cabMaskIcons[(size_t) expected].toString());
    }

    // Store order: 67, 414, 57, 421, 121, 160, each on then off axis.
    struct Row { int microphone; bool offAxis; int icon; };
    // Microphone 1 maps to icons 0 and 1, microphone 0 to 4 and 5, and microphone 2 to 8 and 9,
    // with the off-axis icon right after its on-axis one. Microphones -1 and 3 expect no icon.
    const Row mics[] = { { 0, false, 4 }, { 0, true, 5 }, { 1, false, 0 }, { 1, true, 1 }, { 2, false, 8 },
                         { 2, true, 9 }, { -1, false, -1 }, { 3, true, -1 } };
    for (const auto& row : mics)
    {
        SCOPED_TRACE (juce::String (row.microphone) + (row.offAxis ? " off" : " on"));
        EXPECT_EQ (LiteCabinetChoice::microphoneIconIndex (row.microphone, row.offAxis), row.icon);

        // Both paths start as the logo, so an unknown microphone only passes if microphoneOutlines
        // really clears them rather than leaving them as they were.
        juce::Path line { icons.logoIcon }, mask { icons.logoIcon };
        LiteCabinetChoice::microphoneOutlines (row.microphone, row.offAxis, line, mask);
        if (row.icon < 0)
        {
            EXPECT_TRUE (line.isEmpty());
            EXPECT_TRUE (mask.isEmpty());
        }
        else
        {
            EXPECT_EQ (line.toString(), icons.micLineIcons[(size_t) row.icon].toString());
            EXPECT_EQ (mask.toString(), icons.micMaskIcons[(size_t) row.icon].toString());
        }
    }
}

TEST (LiteCabinetChoice, DescriptionsFollowTheListOrder)
{
    // Cabinets -1 and 9 lie outside the list and expect an empty string.
    const std::pair<int, const char*> rows[] = {
        { 0, "Slight, open-backed and mid-range focused." },
        { 5, "10 inch drivers in this open-backed cabined provide bold presence and subdued mids." },
        { 6, "This closed-back cabinet offers a huge, but balanced response with unparalleled projection." },
        { 8, "An extended low end gives this closed-back cabinet an epic intensity and impression of might." },
        { -1, "" },
        { 9, "" },
    };
    for (const auto& [cabinet, text] : rows)
        EXPECT_EQ (LiteCabinetChoice::description (cabinet), juce::String (text)) << cabinet;
}
