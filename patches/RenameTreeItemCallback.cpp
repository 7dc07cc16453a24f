/*
 * Hides the editor when its modal state ends, then commits the editor's text only for a non-zero
 * result and non-empty text.
 */
#include "patches/RenameTreeItemCallback.h"

RenameTreeItemCallback::RenameTreeItemCallback (std::unique_ptr<RenameEditor> renameEditor,
                                                std::function<void (const juce::String&)> onCommit)
    : editor (std::move (renameEditor)), commit (std::move (onCommit))
{
}

void RenameTreeItemCallback::modalStateFinished (int returnValue)
{
    // A callback whose editor is already gone does nothing.
    if (editor == nullptr)
        return;

    const auto text = editor->getText();
    editor->setVisible (false);

    if (returnValue != 0 && text.isNotEmpty() && commit)
        commit (text);
}
