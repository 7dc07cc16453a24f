#include "base/AppFonts.h"
#include "patches/FindPanel.h"
#include "patches/RenameEditor.h"
#include "widgets/AlertEditorFonts.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    void settle() { UiTestHelpers::deliverPending(); }

    bool isTypingFont (const juce::TextEditor& editor)
    {
        // Glyphs of the application font at 17.5, on lines that hold them,
        // made no taller than the room inside the editor.
        const auto f = editor.getFont();
        const auto expected = fittedToOneLine (editor, withRoomForInk (getAppFont().withHeight (17.5f)));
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
        EXPECT_EQ (isTypingFont (*editor), row.typingFontFirst) << editor->getFont().toString();

        editor->setText (juce::String::fromUTF8 (row.laterUtf8));
        settle();
        EXPECT_EQ (isTypingFont (*editor), row.typingFontLater) << editor->getFont().toString();

        // Drawing the window leaves the font as it is.
        const auto before = editor->getFont();
        alert->setSize (400, 200);
        PixelProbe::snapshot (*alert);
        EXPECT_EQ (editor->getFont(), before);
    }
}

namespace
{
    // The rows of an editor's picture inside its border where a letter's ink
    // shows (light on the dark ground), as first and last row, or an empty
    // range.
    juce::Range<int> inkRows (juce::TextEditor& editor)
    {
        const auto inside = editor.getBorder().subtractedFrom (editor.getLocalBounds());
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        int first = -1, last = -1;
        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.35f)
                {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }

    // The height of the text's ink in a font, drawn where nothing cuts it.
    int freeInkHeight (const juce::String& text, const juce::Font& font)
    {
        juce::Image image (juce::Image::ARGB, 400, 100, true);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawSingleLineText (text, 10, 60);
        }
        int first = -1, last = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x5a)
                {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last + 1 - first;
    }
}

// A typed name with accented capitals and descenders in each one-line editor
// as the program makes it: the save windows' name boxes (a box's editor, 22
// pixels tall, in the application font and in Jost as a name in plain
// letters keeps), a name edited in a slot table's row (20 pixels), an editor
// of a dialog, and the library's find box at the
// height its strip gives it and at one pixel row less each side. Each shows
// the text's whole ink, top of the accents to the bottom of the descenders,
// with a clear row between it and the edges that cut it.
TEST (AlertEditorFonts, OneLineEditorsShowAccentedCapitalsAndDescendersWhole)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    const auto typed = juce::String::fromUTF8 ("\xc3\x89\xc3\x83\xc3\x87 jg");

    WendlebryLookAndFeel lf;
    auto boxEditor = [&] (const juce::Font* ownerFont)
    {
        std::shared_ptr<juce::AlertWindow> alert (lf.createAlertWindow ("Name", "Message", "Ok", {}, {},
                                                                        juce::MessageBoxIconType::InfoIcon, 1, nullptr));
        alert->addTextEditor ("name", {}, "Name");
        alert->setSize (400, 200);
        auto* editor = alert->getTextEditor ("name");
        if (ownerFont != nullptr)
            editor->setFont (*ownerFont);
        settle();
        editor->setText (typed);
        settle();
        return std::shared_ptr<juce::TextEditor> (alert, editor);
    };

    struct Row { const char* what; std::function<std::shared_ptr<juce::TextEditor>()> make; };
    const auto jost = jostBookFont().withHeight (17.5f);
    const Row rows[] = {
        { "a box's name, application font", [&] { return boxEditor (nullptr); } },
        { "a box's name, Jost", [&]
          {
              // A name in plain letters keeps the owner's face; the rule's
              // lines and fit are the same for it.
              auto editor = boxEditor (&jost);
              editor->applyFontToAllText (withRoomForInk (jost));
              fitOneLine (*editor);
              return editor;
          } },
        { "a name edited in a slot table's row", [&]
          {
              auto editor = std::make_shared<RenameEditor> (21);
              editor->setSize (200, 20);
              editor->setText (typed, false);
              editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
              return std::shared_ptr<juce::TextEditor> (editor);
          } },
        { "a dialog's editor", []
          {
              auto editor = std::make_shared<juce::TextEditor>();
              editor->setSize (240, 22);
              editor->setText (juce::String::fromUTF8 ("\xc3\x89\xc3\x83\xc3\x87 jg"));
              editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
              return editor;
          } },
    };

    std::vector<std::pair<juce::String, std::shared_ptr<juce::TextEditor>>> editors;
    for (const auto& row : rows)
        editors.push_back ({ row.what, row.make() });
    for (int height : { 20, 22 })
    {
        auto box = std::make_shared<FindPanel>();
        box->setSize (200, height);
        auto& editor = box->openEditor();
        editor.setText (typed);
        editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        editors.push_back ({ "the find box, " + juce::String (height) + " px", std::shared_ptr<juce::TextEditor> (box, &editor) });
    }

    for (auto& [what, editor] : editors)
    {
        SCOPED_TRACE (what);
        for (auto id : { juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
            editor->setColour (id, juce::Colours::transparentBlack);
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
        editor->applyColourToAllText (juce::Colours::white);

        const auto inside = editor->getBorder().subtractedFrom (editor->getLocalBounds());
        const auto ink = inkRows (*editor);
        PixelProbe::keep (editor->createComponentSnapshot (editor->getLocalBounds(), true, 4.0f),
                          "one-line-editor-" + what.replace (" ", "-").removeCharacters (",'") + ".png");
        const auto whole = freeInkHeight (typed, editor->getFont());
        EXPECT_GT (ink.getStart(), inside.getY()) << "the accents reach the top edge " << editor->getFont().toString() << " ink " << ink.getStart() << "-" << ink.getEnd() << " inside " << inside.getY() << "-" << inside.getBottom() << " indent " << editor->getTopIndent();
        EXPECT_LT (ink.getEnd(), inside.getBottom()) << "the descenders reach the bottom edge " << editor->getFont().toString() << " ink " << ink.getStart() << "-" << ink.getEnd() << " inside " << inside.getY() << "-" << inside.getBottom() << " indent " << editor->getTopIndent();
        EXPECT_GE (ink.getLength(), whole - 1) << "ink rows " << ink.getStart() << " to " << ink.getEnd()
                                               << " of the whole " << whole;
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
