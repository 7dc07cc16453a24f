/*
 * Shows the save chooser as an alert window holding one to three icon buttons, each of which ends
 * the modal loop with its SaveChoices value. run blocks in that loop and then passes the answer to
 * handleResult, which deletes the window and sends the save along the route that SaveChoices picks
 * for the product. The window listens to the connection while it is open, and a lost device ends
 * the loop with 0. If the application quits during the loop, the connection is never touched
 * again. runSaveWindow keeps a pointer to the running window so that the second callable can close
 * it from outside.
 */
#include "patches/SaveWindow.h"
#include "widgets/ModalLoop.h"

#include "base/MessageThreadCall.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "cabsim/TorVanSaveWindowComponent.h"
#include "device/state/AmpConnection.h"
#include "device/files/PatchFiles.h"
#include "device/state/ProductRules.h"
#include "editor/AmpSettings.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{
// True once there is no message manager or a stop message has been sent, meaning the loop ended
// because the application is quitting.
bool quitWhileOpen()
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages == nullptr || messages->hasStopMessageBeenSent();
}

constexpr juce::uint32 white = 0xffffffff;
constexpr juce::uint32 red = 0xffd80a2e;
} // namespace

SaveWindow::SaveWindow (AmpConnection& connectionToUse, PatchFiles* files)
    : connection (connectionToUse),
      patchFiles (files)
{
    connection.addChangeListener (this);
    listening = true;

    // The window starts with a single Cancel button; the choice buttons are added below as custom
    // components.
    alertWindow.reset (juce::LookAndFeel::getDefaultLookAndFeel()
                           .createAlertWindow (TRANS (UiStrings::savePatchToDevice), {}, TRANS (UiStrings::cancel), {}, {},
                                               juce::MessageBoxIconType::InfoIcon, 1, nullptr));
    layoutAlertButtons (*alertWindow, true);

    const auto& icons = getIcons();
    saveToDeviceButton = std::make_unique<ButtonWithIcon> (icons.downloadPresetIcon, TRANS (UiStrings::savePatchToDevice));
    saveLocalButton = std::make_unique<ButtonWithIcon> (icons.saveIcon, TRANS (UiStrings::saveLocal));
    saveManualButton = std::make_unique<ButtonWithIcon> (icons.downloadManualIcon, TRANS (UiStrings::saveManualSettings));

    // Every choice button has the same fixed size and reports its click to this window.
    for (auto* button : { saveToDeviceButton.get(), saveLocalButton.get(), saveManualButton.get() })
    {
        button->setSize (buttonWidth, buttonHeight);
        button->addListener (this);
    }

    // Buttons are added in the order SaveChoices gives, and the manual-mode button appears only
    // when the product offers manual-mode save.
    for (const auto choice : SaveChoices::buttons (ProductRules::offersManualModeSave (connection.getProductId())))
        alertWindow->addCustomComponent (&getButton (choice));

    // Both the on and off text colours are set, so the highlight shows whatever the button's
    // toggle state.
    const auto colour = juce::Colour (connection.isPatchEdited() ? red : white);
    auto& source = getButton (SaveChoices::source (connection.isLocalPatchActive()));
    source.setColour (juce::TextButton::textColourOffId, colour);
    source.setColour (juce::TextButton::textColourOnId, colour);

    // The window has grown by the buttons; the shortcuts removed above stay removed.
    alertWindow->setWantsKeyboardFocus (true);
    layoutAlertButtons (*alertWindow, false);
}

SaveWindow::~SaveWindow()
{
    stopListening();

    // The window goes before the buttons it shows.
    alertWindow.reset();
}

// Can be called more than once because of the listening flag. The removal is skipped after a quit,
// since the connection may no longer exist then.
void SaveWindow::stopListening()
{
    if (listening && ! connectionGone)
        connection.removeChangeListener (this);

    listening = false;
}

// Both toDevice and none map to the device button.
ButtonWithIcon& SaveWindow::getButton (SaveChoices::Choice choice)
{
    switch (choice)
    {
        case SaveChoices::Choice::local:       return *saveLocalButton;
        case SaveChoices::Choice::manualMode:  return *saveManualButton;
        case SaveChoices::Choice::toDevice:
        case SaveChoices::Choice::none:        break;
    }

    return *saveToDeviceButton;
}

int SaveWindow::run()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (alertWindow == nullptr)
        return 0;

    // Blocks until a choice button, Cancel or a lost device ends the loop.
    const int result = ModalLoop::run (*alertWindow);

    // A quit while the window was open has shut the application down from
    // inside the loop: the connection is gone, so nothing may reach it.
    if (quitWhileOpen())
    {
        // Marking the connection as gone keeps the destructor's stopListening from reaching it.
        connectionGone = true;
        alertWindow.reset();
        return 0;
    }

    handleResult (result);
    return result;
}

void SaveWindow::buttonClicked (juce::Button* button)
{
    // Clicks that arrive when the window is not modal are ignored, so the loop is never ended
    // twice.
    if (alertWindow == nullptr || ! alertWindow->isCurrentlyModal())
        return;

    if (button == saveToDeviceButton.get())
        alertWindow->exitModalState ((int) SaveChoices::Choice::toDevice);
    else if (button == saveLocalButton.get())
        alertWindow->exitModalState ((int) SaveChoices::Choice::local);
    else if (button == saveManualButton.get())
        alertWindow->exitModalState ((int) SaveChoices::Choice::manualMode);
}

void SaveWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only ends the loop; the window is deleted once the loop has returned.
    if (source == &connection && connection.getModelRecord() == nullptr && alertWindow != nullptr
        && alertWindow->isCurrentlyModal())
        alertWindow->exitModalState (0);
}

void SaveWindow::handleResult (int result)
{
    // The listener is removed and the window deleted before any follow-up dialog opens, so a later
    // device change cannot end that dialog through this window.
    stopListening();
    alertWindow.reset();

    // A device lost while the chooser was open saves nothing, even when the
    // loss and the click came together.
    if (connection.getModelRecord() == nullptr)
        return;

    // The route depends on the answer, the product's traits and the manual-mode offer; for
    // example, the device answer on a cabinet product leads to one of the two cabinet routes.
    switch (SaveChoices::route (result, connection.getTraits(), ProductRules::offersManualModeSave (connection.getProductId())))
    {
        case SaveChoices::Route::cabinetTwoChannels:
            runTorVanSaveWindow (connection, true);
            break;

        case SaveChoices::Route::cabinetOneChannel:
            runTorVanSaveWindow (connection, false);
            break;

        case SaveChoices::Route::deviceSlot:
            // The save-to-slot dialog, then the patch tables refresh.
            connection.saveCurrentPatchToDevice();
            break;

        case SaveChoices::Route::localCabinetFile:
            // Without patch files, a local save does nothing.
            if (patchFiles != nullptr)
                patchFiles->saveCabPatchFile (connection.getCabinetParams(), false, {});
            break;

        case SaveChoices::Route::localAmpFile:
            if (patchFiles != nullptr)
                patchFiles->saveAmpPatchFile (connection.getPatchParams(), {});
            break;

        case SaveChoices::Route::manualModeSettings:
            AmpSettings::launchManualSettingsAlert (connection);
            break;

        case SaveChoices::Route::nothing:
            break;
    }
}

void runSaveWindow (AmpConnection& connection, PatchFiles* patchFiles)
{
    // Holds the address of the window that lives on the runner's stack, and is null outside run.
    // Both callables share it, so the second one can reach the window only while it exists.
    auto current = std::make_shared<SaveWindow*> (nullptr);

    MessageThreadCall::runAndWait ([&connection, patchFiles, current] (const std::atomic<bool>&)
                                   {
                                       SaveWindow window (connection, patchFiles);
                                       *current = &window;
                                       window.run();
                                       *current = nullptr;
                                   },
                                   [current]
                                   {
                                       // Ends the open chooser as if it had been cancelled. This
                                       // does nothing before the window is built or after run has
                                       // returned.
                                       if (*current != nullptr)
                                           if (auto* alert = (*current)->getAlertWindow())
                                               alert->exitModalState (0);
                                   });
}
