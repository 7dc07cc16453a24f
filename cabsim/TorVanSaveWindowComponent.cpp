#include "cabsim/TorVanSaveWindowComponent.h"
#include "base/Capitals.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/ModalLoop.h"

#include "base/MessageThreadCall.h"
#include "base/UiStrings.h"
#include "cabsim/CabSaveFlow.h"
#include "device/state/AmpConnection.h"
#include "widgets/OKCancelBox.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{
bool quitWhileOpen()
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages == nullptr || messages->hasStopMessageBeenSent();
}
} // namespace

TorVanSaveWindowComponent::TorVanSaveWindowComponent (AmpConnection& connectionToUse, bool isTwoChannels)
    : connection (connectionToUse),
      twoChannels (isTwoChannels)
{
    connection.addChangeListener (this);

    saveComponent = std::make_unique<TorVanSaveComponent> (connection, twoChannels);

    alertWindow.reset (juce::LookAndFeel::getDefaultLookAndFeel()
                           .createAlertWindow (inCapitals (connection.getModelName()) + TRANS (" - PATCH SAVING"),
                                               {}, TRANS ("SAVE PATCH"), TRANS (UiStrings::cancel), {},
                                               juce::MessageBoxIconType::InfoIcon, 2, nullptr));
    alertWindow->addCustomComponent (saveComponent.get());
    alertWindow->setAlwaysOnTop (false);
    // The chooser leads the keys' order, before the buttons: the window
    // opens with the keys in its name (which opens its editor), so that
    // letters typed at once land there and no key reaches SAVE PATCH.
    saveComponent->setExplicitFocusOrder (1);
    layoutAlertButtons (*alertWindow, true);

    // A click on Cancel drops a name being typed, as Escape does; any other
    // click enters it first.
    for (auto* child : alertWindow->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->getCommandID() == 0)
                saveComponent->nameLabel.dropTypingOnClickIn (*button);
}

TorVanSaveWindowComponent::~TorVanSaveWindowComponent()
{
    if (! connectionGone)
        connection.removeChangeListener (this);

    // The window goes before the chooser it shows.
    alertWindow.reset();
    saveComponent.reset();
}

int TorVanSaveWindowComponent::runModal()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (alertWindow == nullptr)
        return 0;

    alertWindow->setAlwaysOnTop (false);

    // A loss and the same model back again may come as one message, which
    // leaves a model in place: the save closes as cancelled all the same.
    DeviceQuestion question (connection);
    const int answered = ModalLoop::run (*alertWindow);
    const int result = question.deviceWent() ? 0 : answered;

    // A quit while the window was open has shut the application down from
    // inside the loop: the connection is gone, so nothing may reach it.
    if (quitWhileOpen())
    {
        connectionGone = true;
        alertWindow.reset();
        return 0;
    }

    handleResult (result);
    return result;
}

void TorVanSaveWindowComponent::handleResult (int result)
{
    // A device lost while the window was open saves nothing, whatever the loop returned.
    if (result == 1 && connection.getModelRecord() != nullptr && saveComponent != nullptr)
    {
        auto& link = connection;
        const int slot = saveComponent->getSelectedSlot();

        // The question is about this device's slot: it closes when the
        // device goes, and an answer after that stores nothing anywhere.
        auto question = std::make_shared<DeviceQuestion> (link);
        // Yes replaces what the slot holds: a key pressed before the question
        // could be seen (a second Return meant for the save window) never
        // answers it.
        auto* box = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
            TRANS (UiStrings::overwrite),
            TRANS ("Saving in this slot will cause the previous patch information to be lost.\n\nAre you sure you want to save?\n\n"),
            TRANS (UiStrings::yes), TRANS (UiStrings::no), {}, juce::MessageBoxIconType::WarningIcon, 2, nullptr);
        ModalLoop::enter (*box,
                          [&link, slot, question] (int answer)
                          {
                              if (question->deviceWent())
                                  return;
                              answerOverwrite (link, slot, answer);
                          },
                          ModalLoop::Answer::onlyFreshKeys);
    }

    alertWindow.reset();
}

void TorVanSaveWindowComponent::answerOverwrite (AmpConnection& connection, int slot, int result)
{
    CabSaveFlow::Answer then;
    then.report = [] (int savedSlot, bool saved)
    {
        if (saved)
            showMessageBox (TRANS ("SAVE SUCCESSFUL"), CabSaveFlow::successMessage (savedSlot), 1,
                            TRANS (UiStrings::ok), false, true);
        else
            showMessageBox (TRANS ("SAVE FAILED"), CabSaveFlow::failureMessage (savedSlot), 2,
                            TRANS (UiStrings::ok), false, true);
    };
    then.reopen = [&connection]
    {
        runTorVanSaveWindow (connection, connection.getTraits().cabinetChannels == 2);
    };

    CabSaveFlow::answerOverwrite (connection, slot, result == 1, then);
}

void TorVanSaveWindowComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only ends the loop: the window is deleted by its owner once the loop
    // has returned, never from inside it.
    if (source == &connection && connection.getModelRecord() == nullptr && alertWindow != nullptr
        && alertWindow->isCurrentlyModal())
        alertWindow->exitModalState (0);
}

void runTorVanSaveWindow (AmpConnection& connection, bool twoChannels)
{
    auto current = std::make_shared<TorVanSaveWindowComponent*> (nullptr);

    MessageThreadCall::runAndWait ([&connection, twoChannels, current] (const std::atomic<bool>&)
                                   {
                                       TorVanSaveWindowComponent window (connection, twoChannels);
                                       *current = &window;
                                       window.runModal();
                                       *current = nullptr;
                                   },
                                   [current]
                                   {
                                       // Closed as by Cancel: nothing is stored.
                                       if (*current != nullptr)
                                           if (auto* alert = (*current)->getAlertWindow())
                                               alert->exitModalState (0);
                                   });
}
