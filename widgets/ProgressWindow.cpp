#include "widgets/ProgressWindow.h"

#include "base/UiStrings.h"

namespace
{
    std::function<void (juce::AlertWindow&, bool)>& buttonLayout()
    {
        static std::function<void (juce::AlertWindow&, bool)> installed;
        return installed;
    }
}

void ProgressWindow::setButtonLayout (std::function<void (juce::AlertWindow&, bool clearShortcuts)> layout)
{
    buttonLayout() = std::move (layout);
}

std::unique_ptr<WendlebryThreadWithProgress::Display> ProgressWindow::forJob (WendlebryThreadWithProgress& job)
{
    return std::make_unique<ProgressWindow> (job);
}

ProgressWindow* ProgressWindow::of (const WendlebryThreadWithProgress& job)
{
    return dynamic_cast<ProgressWindow*> (job.getDisplay());
}

ProgressWindow::ProgressWindow (const WendlebryThreadWithProgress& job)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto buttonText = job.getCancelButtonText().isEmpty() ? TRANS (UiStrings::cancel) : job.getCancelButtonText();
    alertWindow.reset (juce::LookAndFeel::getDefaultLookAndFeel()
                           .createAlertWindow (job.getTitle(), {}, buttonText, {}, {},
                                               juce::MessageBoxIconType::InfoIcon,
                                               job.hasCancelButton() ? 1 : 0, nullptr));

    // Escape acts only as the key of the window's single button: without a
    // Cancel button the user has no way to close it.
    alertWindow->setEscapeKeyCancels (false);
    alertWindow->addProgressBarComponent (shownProgress);
    // The framework's bar polls its value 33 times a second for as long as
    // it is visible itself, even inside a window that is not on screen: it
    // is shown only while the job runs.
    setProgressBarShown (false);
    layoutButtons();
    uncoveredArea = std::make_unique<ExposedAreaRepainter> (*alertWindow);
}

ProgressWindow::~ProgressWindow()
{
    if (alertWindow != nullptr && alertWindow->isCurrentlyModal (false))
        alertWindow->exitModalState (0);
}

void ProgressWindow::jobStarted (const juce::String& status)
{
    setProgressBarShown (true);

    // The window leaves the desktop when its job ends (below); a job that is
    // launched again puts it back.
    if (! alertWindow->isOnDesktop())
        alertWindow->addToDesktop();

    showMessage (status);
    alertWindow->enterModalState (true, nullptr, false);
}

void ProgressWindow::showStatus (const juce::String& status)
{
    showMessage (status);
}

bool ProgressWindow::closedByUser() const
{
    return ! alertWindow->isCurrentlyModal (false);
}

void ProgressWindow::showStopping()
{
    for (auto* child : alertWindow->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setEnabled (false);

    showMessage (TRANS (UiStrings::stopping));
    alertWindow->enterModalState (true, nullptr, false);
}

void ProgressWindow::jobEnded()
{
    alertWindow->exitModalState (1);
    alertWindow->setVisible (false);
    // A hidden window that stays on the desktop keeps its native window and
    // with it the framework's frame timer, a hundred wake-ups a second for
    // as long as the job object lives.
    alertWindow->removeFromDesktop();
    setProgressBarShown (false);
}

void ProgressWindow::setProgressBarShown (bool shown)
{
    for (auto* child : alertWindow->getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            bar->setVisible (shown);
}

void ProgressWindow::layoutButtons()
{
    if (buttonLayout())
        buttonLayout() (*alertWindow, false);
}

void ProgressWindow::showMessage (const juce::String& text)
{
    if (text == shownMessage)
        return;

    // A new text lays the window out again with the framework's button
    // positions, so the application's layout follows each change of text
    // (and only then).
    shownMessage = text;
    setAlertMessage (*alertWindow, text);
    layoutButtons();
}
