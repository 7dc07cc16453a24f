#pragma once

#include "patches/RenameEditor.h"

#include <functional>
#include <memory>

// Owns a rename editor for as long as it is modal. When the modal state ends
// with a non-zero result and the editor holds text, that text is committed;
// the modal manager then deletes this callback and with it the editor.
// Message thread.
class RenameTreeItemCallback : public juce::ModalComponentManager::Callback
{
public:
    RenameTreeItemCallback (std::unique_ptr<RenameEditor> renameEditor,
                            std::function<void (const juce::String&)> onCommit);

    void modalStateFinished (int returnValue) override;

private:
    std::unique_ptr<RenameEditor> editor;
    std::function<void (const juce::String&)> commit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameTreeItemCallback)
};
