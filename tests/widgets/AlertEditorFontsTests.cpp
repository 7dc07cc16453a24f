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

// A text block below the message is measured by the window as it is added:
// it must already be in the face it is drawn in then, the face its own text
// asks for, so that none of its lines scrolls away or is cut, whatever the
// window's title asked of the window's fonts.
TEST (AlertEditorFonts, ATextBlockIsSizedInTheFaceItIsDrawnIn)
{
    const auto plain = juce::String ("Please write to us with the version of your device and your system, "
                                     "and tell us what you did before it happened and what you saw then: ");
    const auto accented = juce::String::fromUTF8 ("Escr\xc3\xad""banos con la versi\xc3\xb3n de su dispositivo y de su sistema, "
                                                  "y d\xc3\xadganos qu\xc3\xa9 hizo antes y qu\xc3\xa9 vio entonces, por favor: ");
    const auto accentedTitle = juce::String::fromUTF8 ("Env\xc3\xad""o");
    struct Row { const char* what; juce::String title, block; };
    const Row rows[] = {
        { "plain title, plain block",       "Send",        plain },
        { "plain title, accented block",    "Send",        accented },
        { "accented title, plain block",    accentedTitle, plain },
        { "accented title, accented block", accentedTitle, accented },
    };

    WendlebryLookAndFeel lf;
    lf.setDefaultSansSerifTypefaceName (appFontTypefaceName);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        std::unique_ptr<juce::AlertWindow> alert (lf.createAlertWindow (row.title, {}, "Ok", {}, {},
                                                                        juce::MessageBoxIconType::InfoIcon, 1, nullptr));
        alert->addTextBlock (row.block);
        juce::TextEditor* block = nullptr;
        for (auto* child : alert->getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (child); editor != nullptr && editor->isReadOnly())
                block = editor;
        ASSERT_NE (block, nullptr);
        const auto sizedIn = block->getFont();

        // Whatever is decided later, posted or while drawing.
        settle();
        PixelProbe::snapshot (*alert);
        settle();

        const auto drawnIn = block->getFont();
        EXPECT_EQ (drawnIn.toString(), alertMessageFontFor (row.block).toString());
        EXPECT_TRUE (drawnIn == sizedIn && drawnIn.getTypefacePtr() == sizedIn.getTypefacePtr())
            << "sized in " << sizedIn.toString() << ", drawn in " << drawnIn.toString();
        auto* view = dynamic_cast<juce::Viewport*> (block->getChildComponent (0));
        ASSERT_NE (view, nullptr);
        EXPECT_FALSE (view->canScrollVertically()) << "the block scrolls: " << block->getTextHeight() << " in " << view->getHeight();
    }
}
