#include "patches/RenameEditor.h"

#include "base/TextEditorFont.h"

RenameEditor::RenameEditor (int maxNameBytes) : maxBytes (maxNameBytes)
{
    // Before the name is put in, so that the name it starts with is drawn in
    // the font the house style gives typed text.
    setFont (getTextEditorFont());
    setMultiLine (false);
    setPopupMenuEnabled (false);
    setSelectAllWhenFocused (true);
    setInputFilter (&limit, false);

    onReturnKey = [this] { exitModalState (1); };
    onEscapeKey = [this] { exitModalState (0); };
    onFocusLost = [this] { exitModalState (0); };
}

void RenameEditor::inputAttemptWhenModal()
{
    exitModalState (0);
}

juce::String RenameEditor::filterInsertion (const juce::String& text, juce::Range<int> highlighted,
                                            const juce::String& insertion, int limit)
{
    const auto kept = text.substring (0, highlighted.getStart()) + text.substring (highlighted.getEnd());
    const auto replaced = text.substring (highlighted.getStart(), highlighted.getEnd());

    if ((int) (kept.getNumBytesAsUTF8() + insertion.getNumBytesAsUTF8()) <= limit)
        return insertion;

    return replaced;
}

juce::String RenameEditor::ByteLimit::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    return filterInsertion (editor.getText(), editor.getHighlightedRegion(), newInput, maxBytes);
}
