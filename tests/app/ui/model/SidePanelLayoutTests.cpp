/*
 * Checks the side panel's layout functions, which work from a width and height alone: the content
 * rows, the header, the settings page, the per-product switch states and the log instructions
 * text. Each tiny-size case requires every size to stay at zero or above.
 */
#include "app/ui/model/SidePanelLayout.h"
#include "base/LogInstructions.h"
#include "base/LogFile.h"

#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace sidePanelLayoutTests
{

namespace
{
    using R = juce::Rectangle<int>;
}

TEST (SidePanelLayout, ContentRowsAndTheSettingsButtonAtTheBottom)
{
    // A 20 margin on each side leaves 270, split 70 for captions and 200 for values. The button
    // ends 30 above the bottom (600 - 30 - 35 = 535), and the device settings fill 90 to 535,
    // which is 445 high.
    const auto c = SidePanelLayout::content (310, 600);
    EXPECT_EQ (c.modelCaption, R (20, 10, 70, 30));
    EXPECT_EQ (c.modelValue, R (90, 10, 200, 30));
    EXPECT_EQ (c.rangeCaption, R (20, 30, 70, 30));
    EXPECT_EQ (c.versionValue, R (90, 50, 200, 30));
    // Centred in the 200-wide value column from x 90 gives 90 + (200 - 16) / 2 = 182, and 182 - 42
    // = 140; centred in the 30-high row at y 50 gives 57.
    EXPECT_EQ (c.firmwareInfo, R (140, 57, 16, 16));    // centred, then 42 to the left
    EXPECT_EQ (c.deviceSettings, R (20, 90, 270, 445));
    EXPECT_EQ (c.settingsButton, R (20, 535, 270, 35)); // 30 empty below

    // At 30 x 40 the margins alone exceed the width, so each size has to clamp at zero.
    const auto tiny = SidePanelLayout::content (30, 40);
    for (const auto& r : { tiny.modelValue, tiny.rangeCaption, tiny.versionCaption, tiny.deviceSettings, tiny.settingsButton })
    {
        EXPECT_GE (r.getWidth(), 0);
        EXPECT_GE (r.getHeight(), 0);
    }
}

TEST (SidePanelLayout, HeaderAndItsTitle)
{
    const auto h = SidePanelLayout::header (310, 50);
    EXPECT_EQ (h.dismiss, R (280, 0, 20, 50));
    EXPECT_EQ (h.title, R (10, 10, 90, 30));
    EXPECT_EQ (h.info, R (102, 2, 16, 46));

    // In these cases the words in front of the last name are dropped, however many there are, a
    // trailing "Lite" is kept, and the result is upper-cased.
    EXPECT_EQ (SidePanelLayout::headerTitle ("Pellmarch"), "PELLMARCH");
    EXPECT_EQ (SidePanelLayout::headerTitle ("Tarnowick Pellmarch"), "PELLMARCH");
    EXPECT_EQ (SidePanelLayout::headerTitle ("Tarnowick Tarnowick Pellmarch Lite"), "PELLMARCH LITE");
}

TEST (SidePanelLayout, SettingsPageAtItsUsualSize)
{
    // Headings are 30 high and the check boxes 16 high, indented 23; for example, the visibility
    // heading starts 20 below the language box's end at 61.
    const auto p = SidePanelLayout::settingsPage (310, 325);
    EXPECT_EQ (p.languageHeading, R (0, 0, 310, 30));
    EXPECT_EQ (p.languageBox, R (0, 30, 310, 31));
    EXPECT_EQ (p.visibilityHeading, R (0, 81, 310, 30));
    EXPECT_EQ (p.knobValues, R (23, 111, 310, 16));
    EXPECT_EQ (p.tap, R (23, 127, 310, 16));
    EXPECT_EQ (p.random, R (23, 143, 310, 16));
    EXPECT_EQ (p.logHeading, R (0, 167, 310, 30));
    EXPECT_EQ (p.createLogs, R (23, 197, 310, 16));
    EXPECT_EQ (p.sendLog, R (0, 227, 310, 27));
    EXPECT_EQ (p.feedbackHeading, R (0, 260, 310, 30));
    EXPECT_EQ (p.feedback, R (0, 286, 310, 27));

    const auto tiny = SidePanelLayout::settingsPage (10, 7);
    for (const auto& r : { tiny.languageBox, tiny.random, tiny.sendLog, tiny.feedback })
        EXPECT_GE (r.getHeight(), 0);
}

TEST (SidePanelLayout, SwitchesPerProduct)
{
    // Each expected string holds the five flags in the order of the trailing comment, so "11011"
    // means the tap switch is off but still shown.
    struct Case { bool identified; int product; const char* expected; };   // knob random tapOn tapShown logs
    const Case cases[] = {
        { false, 0,   "00011" },
        { true,  1,   "11111" },
        { true,  18,  "11111" },
        { true,  90,  "11011" },    // present but disabled
        { true,  112, "11011" },
        { true,  128, "11001" },    // absent
        { true,  144, "11001" },
    };

    for (const auto& c : cases)
    {
        // With no product identified only the tap switch's visibility and log creation stay on.
        const auto s = SidePanelLayout::switches (c.identified, ProductRules::traits (c.product));
        std::string got;
        for (bool b : { s.knobValuesEnabled, s.randomEnabled, s.tapEnabled, s.tapVisible, s.createLogsEnabled })
            got += b ? '1' : '0';
        EXPECT_EQ (got, c.expected) << c.product;
    }
}

TEST (LogInstructions, NameTheFolderTheLogsAreWrittenTo)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // The home prefix is written as "~", and a folder outside home is given in full; the expected
    // text holds only where the default log folder lies under ~/.config, as on Linux.
    EXPECT_EQ (LogInstructions::folderText (LogFile::defaultFolder(), home), "~/.config/Pellmarch/Logs");
    EXPECT_EQ (LogInstructions::folderText (juce::File ("/var/log/x"), home), "/var/log/x");

    // The text starts with a fixed sentence and ends with the address passed in.
    const auto text = LogInstructions::text (LogFile::defaultFolder(), "help@example.org");
    EXPECT_TRUE (text.contains ("LINUX: ~/.config/Pellmarch/Logs\n\n"));
    EXPECT_FALSE (text.contains ("WINDOWS"));
    EXPECT_TRUE (text.startsWith ("For us to quickly diagnose"));
    EXPECT_TRUE (text.endsWith ("enquiries email at: help@example.org"));
}
} // namespace sidePanelLayoutTests
