/*
 * Builds the dialogs the backup code calls: a name prompt, information and warning boxes, and a
 * confirmation asked through DeviceQuestion. Each box is laid out by layoutAlertButtons and run
 * modally through ModalLoop.
 */
#include "app/ui/BackupDialogs.h"
#include "base/Capitals.h"
#include "widgets/ModalLoop.h"

#include "base/AppFonts.h"
#include "base/UiStrings.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace BackupDialogs
{
namespace
{
// The most characters the backup name field accepts.
constexpr int maxNameLength = 21;

// Runs a box of the default look-and-feel modally; 1 for the first button.
int runBox (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
            const juce::String& button1, const juce::String& button2,
            ModalLoop::Answer answer = ModalLoop::Answer::anyKey)
{
    JUCE_ASSERT_MESSAGE_THREAD

    std::unique_ptr<juce::AlertWindow> window (juce::LookAndFeel::getDefaultLookAndFeel()
                                                   .createAlertWindow (title, message, button1, button2, {}, icon,
                                                                       button2.isEmpty() ? 1 : 2, nullptr));
    layoutAlertButtons (*window, false);
    return ModalLoop::run (*window, answer);
}
} // namespace

std::unique_ptr<juce::AlertWindow> makeNameWindow()
{
    std::unique_ptr<juce::AlertWindow> window (juce::LookAndFeel::getDefaultLookAndFeel()
                                                   .createAlertWindow (TRANS (UiStrings::backupYourAmp),
                                                                       TRANS (UiStrings::backupInfo),
                                                                       TRANS (UiStrings::create), TRANS (UiStrings::cancel), {},
                                                                       juce::MessageBoxIconType::InfoIcon, 2, nullptr));

    // The editor is registered under the translated name text, and both the lookup below and
    // askName's read find it by that same text.
    window->addTextEditor (TRANS (UiStrings::name), {}, TRANS (UiStrings::name));
    if (auto* editor = window->getTextEditor (TRANS (UiStrings::name)))
    {
        editor->setInputRestrictions (maxNameLength);
        editor->setFont (getAppFont().withHeight (16.0f));
    }

    // The keys go to the name's field (layoutAlertButtons puts it first),
    // so the name is typed as soon as the window shows.
    layoutAlertButtons (*window, false);
    return window;
}

// Each call returns a fresh set of callbacks; only confirm uses the connection.
Backups::Dialogs make (AmpConnection* connection)
{
    Backups::Dialogs dialogs;

    // The window is destroyed when this callback returns, after its text has been read.
    dialogs.askName = []
    {
        JUCE_ASSERT_MESSAGE_THREAD

        auto window = makeNameWindow();
        // The framework's two-button box gives 1 for Create and 0 for Cancel; any result but 1
        // returns an empty name.
        if (ModalLoop::run (*window) != 1)
            return juce::String();

        return window->getTextEditorContents (TRANS (UiStrings::name));
    };

    dialogs.showInformation = [] (const juce::String& title, const juce::String& message)
    {
        runBox (title, message, juce::MessageBoxIconType::InfoIcon, inCapitals (TRANS (UiStrings::ok)), {});
    };

    dialogs.showWarning = [] (const juce::String& title, const juce::String& message)
    {
        runBox (title, message, juce::MessageBoxIconType::WarningIcon, inCapitals (TRANS (UiStrings::ok)), {});
    };

    // The connection pointer is copied into the callback, so it must stay valid for as long as
    // confirm can be called.
    dialogs.confirm = [connection] (const juce::String& title, const juce::String& message)
    {
        // Title and message are captured by reference, so the inner function must run before
        // confirm returns. Cancel gives 0, so any other result counts as agreement.
        return DeviceQuestion::ask (connection, [&title, &message]
        {
            // OK replaces every patch in the device: no key pressed before
            // the question could be seen answers it.
            return runBox (title, message, juce::MessageBoxIconType::WarningIcon, inCapitals (TRANS (UiStrings::ok)),
                           TRANS (UiStrings::cancel), ModalLoop::Answer::onlyFreshKeys) != 0;
        });
    };

    return dialogs;
}
} // namespace BackupDialogs
