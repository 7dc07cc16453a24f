#include "base/AppFonts.h"
#include "widgets/AlertEditorFonts.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    void settle() { UiTestHelpers::deliverPending(); }

    bool isTypingFont (const juce::Font& f)
    {
        // Glyphs of the application font at 17.5, on lines that hold them.
        const auto expected = withRoomForInk (getAppFont().withHeight (17.5f));
        return f.getTypefaceName() == expected.getTypefaceName() && std::abs (f.getHeight() - expected.getHeight()) < 0.01f;
    }
}

TEST (AlertEditorFonts, EmptyOrNonAsciiEditorsTypeInTheApplicationFont)
{
    struct Row { const char* what; const char* initialUtf8; const char* laterUtf8; bool typingFontFirst; bool typingFontLater; };
    const Row rows[] = {
        { "empty, then plain",      "",            "Gig",         true,  true },   // the font stays once chosen
        { "plain, then emptied",    "Gig",         "",            false, true },
        { "plain, then non-ASCII",  "Gig",         "Caf\xc3\xa9", false, true },
        { "non-ASCII",              "Caf\xc3\xa9", "Caf\xc3\xa9", true,  true },
        { "plain, stays plain",     "Gig",         "Stage",       false, false },
    };

    WendlebryLookAndFeel lf;
    const juce::Font ownerFont (12.0f);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        std::unique_ptr<juce::AlertWindow> alert (lf.createAlertWindow ("Name", "Message", "Ok", {}, {},
                                                                        juce::MessageBoxIconType::InfoIcon, 1, nullptr));
        alert->addTextEditor ("name", juce::String::fromUTF8 (row.initialUtf8), "Name");
        auto* editor = alert->getTextEditor ("name");
        ASSERT_NE (editor, nullptr);
        editor->setFont (ownerFont);

        settle();
        EXPECT_EQ (isTypingFont (editor->getFont()), row.typingFontFirst) << editor->getFont().toString();

        editor->setText (juce::String::fromUTF8 (row.laterUtf8));
        settle();
        EXPECT_EQ (isTypingFont (editor->getFont()), row.typingFontLater) << editor->getFont().toString();

        // Drawing the window leaves the font as it is.
        const auto before = editor->getFont();
        alert->setSize (400, 200);
        PixelProbe::snapshot (*alert);
        EXPECT_EQ (editor->getFont(), before);
    }
}
