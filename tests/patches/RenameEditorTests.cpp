/*
 * Checks a name editor that caps a name by its byte count rather than its letter count. A pure
 * filter decides, from the current text, the highlighted range and the proposed insertion, what
 * may go in; the editor applies the same limit when typing or pasting. The last test checks that
 * the starting name uses the same font as typed text.
 */
#include "patches/RenameEditor.h"

#include "base/TextEditorFont.h"

#include <gtest/gtest.h>

TEST (RenameEditor, TakesOnlyInsertionsThatKeepTheNameWithinItsBytes)
{
    const auto e = juce::String::charToString ((juce::juce_wchar) 0xe9);   // two bytes as sent

    struct Case
    {
        const char* what;
        juce::String text;
        juce::Range<int> highlighted;
        juce::String insertion;
        juce::String result;
    };

    // Each case gives the text, the highlighted range the insertion would replace, the insertion,
    // and what the filter returns. It returns the insertion when the result fits 21 bytes and an
    // empty string when it does not. A paste over a selection that does not fit returns the
    // highlighted text instead, so the selection stays. Example: 20 letters plus one is 21 and
    // passes, 21 plus one is 22 and yields nothing, and 20 plus the two-byte letter is 22 and
    // yields nothing.
    const Case cases[] = {
        { "a key within the limit", "Lead", { 4, 4 }, "s", "s" },
        { "the key that reaches 21", juce::String::repeatedString ("a", 20), { 20, 20 }, "b", "b" },
        { "one key past 21", juce::String::repeatedString ("a", 21), { 21, 21 }, "b", "" },
        { "a two-byte letter past 21", juce::String::repeatedString ("a", 20), { 20, 20 }, e, "" },
        { "a paste over the selection that fits", "Old name", { 0, 8 }, juce::String::repeatedString ("n", 21), juce::String::repeatedString ("n", 21) },
        { "a paste that does not fit keeps the selection", "Old name", { 4, 8 }, juce::String::repeatedString ("n", 18), "name" },
        { "a name already too long takes nothing more", juce::String::repeatedString ("a", 30), { 30, 30 }, "b", "" },
        { "but may be shortened and replaced", juce::String::repeatedString ("a", 30), { 0, 30 }, "Short", "Short" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (RenameEditor::filterInsertion (c.text, c.highlighted, c.insertion, 21), c.result);
    }
}

TEST (RenameEditor, TypingStopsAtTheLimitAndNothingIsCut)
{
    RenameEditor editor (21);
    EXPECT_FALSE (editor.isPopupMenuEnabled());

    // Twenty-five keys but only the first 21 land; each later one is filtered to nothing.
    for (int i = 0; i < 25; ++i)
        editor.insertTextAtCaret ("x");
    EXPECT_EQ (editor.getText(), juce::String::repeatedString ("x", 21));

    editor.setHighlightedRegion ({ 0, 21 });
    // Twenty-two bytes over the full selection do not fit, so the name stays as it was rather than
    // being cut to 21.
    editor.insertTextAtCaret (juce::String::repeatedString ("y", 22));
    EXPECT_EQ (editor.getText(), juce::String::repeatedString ("x", 21));
}

// The name the editor starts with is drawn in the font typed text gets: the
// application font at 16 px, not the framework's default face.
TEST (RenameEditor, StartsWithItsNameInTheEditorFont)
{
    RenameEditor editor (21);
    editor.setText ("Blues Lead", false);
    EXPECT_EQ (editor.getFont(), getTextEditorFont());
    // Letters as wide as the application font's at 16 px, on a taller line.
    EXPECT_NEAR (editor.getFont().getStringWidthFloat ("Blues Lead"),
                 getAppFont().withHeight (16.0f).getStringWidthFloat ("Blues Lead"), 0.01f);
}
