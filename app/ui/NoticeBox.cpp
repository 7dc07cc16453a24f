/*
 * Wraps onClosed in a modal callback that ignores the result and skips an empty function, then
 * posts an asynchronous OK-only warning box.
 */
#include "app/ui/NoticeBox.h"

void showNoticeBox (const juce::String& title, const juce::String& message, std::function<void()> onClosed)
{
    auto callback = juce::ModalCallbackFunction::create ([onClosed = std::move (onClosed)] (int)
    {
        if (onClosed)
            onClosed();
    });

    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message,
                                            TRANS ("OK"), nullptr, callback);
}
