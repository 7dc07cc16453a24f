#include "patches/RenameEditor.h"

#include "base/TextEditorFont.h"

RenameEditor::RenameEditor (int maxNameBytes) : limit (maxNameBytes)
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
