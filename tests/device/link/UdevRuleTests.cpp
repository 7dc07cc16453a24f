#include "device/link/DeviceMessage.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// The rule that gives the desktop user the device's hidraw node must name the
// vendor id the device search uses, in the lower-case form udev compares.
TEST (UdevRule, GivesTheUserAccessToHidrawNodesOfOurVendor)
{
    const auto rule = juce::File (PELLMARCH_SOURCE_DIR).getChildFile ("resources/udev/70-pellmarch.rules").loadFileAsString();
    const auto vendor = juce::String::toHexString (tarnowickVendorId).paddedLeft ('0', 4);

    juce::StringArray ruleLines;
    for (const auto& line : juce::StringArray::fromLines (rule))
        if (line.trim().isNotEmpty() && ! line.trim().startsWith ("#"))
            ruleLines.add (line);

    ASSERT_EQ (ruleLines.size(), 1) << rule;
    EXPECT_TRUE (ruleLines[0].contains ("SUBSYSTEM==\"hidraw\""));
    EXPECT_TRUE (ruleLines[0].contains ("ATTRS{idVendor}==\"" + vendor + "\"")) << ruleLines[0];
    EXPECT_TRUE (ruleLines[0].contains ("TAG+=\"uaccess\""));
}
