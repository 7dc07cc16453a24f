/*
 * Asks the user which model the connected product is when it could not be detected, and applies
 * the answer to the connection. The window puts a combo box of the product's choices into an
 * alert, and runAndApply runs it modally. A chosen range is applied only when neither the caller
 * nor the waiting side ended the wait. showModelDetectionWindow first applies a range remembered
 * for the product id. Otherwise it runs the window through MessageThreadCall while watching the
 * link, and posts a close when the product id changes. Every call of the hook from
 * makeModelDetectionHook shares one memory.
 */
#include "app/ui/ModelDetectionWindow.h"
#include "widgets/ModalLoop.h"

#include "base/EndpointSettings.h"
#include "base/MessageThreadCall.h"
#include "base/UiStrings.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "base/WriteLog.h"
#include "device/link/HIDClass.h"
#include "device/state/AmpConnection.h"
#include "device/state/ModelDetectionChoices.h"
#include "device/state/ModelDetectionMemory.h"

namespace
{
    // The address a user may have set in the settings file wins over the
    // built-in one, as everywhere else it is quoted.
    juce::String supportEmail()
    {
        return hasCurrentSettings() ? EndpointSettings (getSettings()).supportEmail() : Endpoints::supportEmail;
    }
}

ModelDetectionWindow::ModelDetectionWindow (AmpConnection& connectionToUse, const std::atomic<bool>* detachedFlag)
    : connection (connectionToUse),
      connectionLifetime (connectionToUse.getLifetime()),
      detached (detachedFlag),
      productId (connectionToUse.getProductId())
{
    addAndMakeVisible (modelBox);
    modelBox.setBounds (250, 450, 325, 40);
    modelBox.setTextWhenNothingSelected (UiStrings::selectDeviceModel);

    // Ids start at 1 because a combo box id of 0 means nothing is selected; rangeForItem maps the
    // id back to a range.
    int itemId = 1;
    for (const auto& choice : ModelDetectionChoices::forProduct (productId))
        modelBox.addItem (choice.name, itemId++);
    modelBox.addListener (this);

    // One OK button and no associated component; the combo box is added below as a custom
    // component, and the alert is resized to hold it.
    alert.reset (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        UiStrings::cannotDetectModelTitle,
        TRANS (UiStrings::cannotDetectModelText) + supportEmail() + ".",
        TRANS (UiStrings::ok), {}, {}, juce::MessageBoxIconType::WarningIcon, 1, nullptr));

    alert->addCustomComponent (&modelBox);
    alert->setSize (825, 575);
    layoutAlertButtons (*alert, false);

    connection.addChangeListener (this);
}

ModelDetectionWindow::~ModelDetectionWindow()
{
    // The connection may be destroyed before this window; the weak lifetime tells whether it is
    // still there to unregister from.
    if (! connectionLifetime.expired())
        connection.removeChangeListener (this);
    modelBox.removeListener (this);
    alert.reset();
}

void ModelDetectionWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Opening a device and identifying one are announced too; a message of
    // those may still be on its way when the window opens, and must not
    // close it.
    if (source == &connection && connection.getProductId() != productId)
        linkLost();
}

int ModelDetectionWindow::runAndApply()
{
    alert->setVisible (true);
    ModalLoop::run (*alert);

    // A window closed by its caller, or one whose waiting side gave up, returns 0 with nothing
    // applied, so nothing is remembered either.
    if (closedByCaller || (detached != nullptr && detached->load()))
        return 0;

    connection.getSystemParams().sendChangeMessage();
    connection.chooseRange (chosenRange);
    return chosenRange;
}

void ModelDetectionWindow::close()
{
    closedByCaller = true;
    alert->exitModalState (0);
}

void ModelDetectionWindow::linkLost()
{
    alert->exitModalState (0);
}

void ModelDetectionWindow::comboBoxChanged (juce::ComboBox* box)
{
    // An id with no range leaves the previous choice in place.
    if (const auto range = ModelDetectionChoices::rangeForItem (productId, box->getSelectedId()))
        chosenRange = *range;
}

//==============================================================================
void showModelDetectionWindow (AmpConnection& connection, std::shared_ptr<ModelDetectionMemory> memory,
                               std::function<bool()> deviceStillPresent)
{
    const auto productId = connection.getProductId();

    // A product answered before is not asked again; its range is applied at once.
    if (const auto remembered = memory->recall (productId))
    {
        connection.chooseRange (*remembered);
        return;
    }

    // The window being shown, reached from the job and from the posted
    // closes, all on the message thread.
    auto current = std::make_shared<ModelDetectionWindow*> (nullptr);
    bool lossSeen = false;
    auto lastPresenceCheck = juce::Time::getMillisecondCounter();

    MessageThreadCall::runAndWait ([&connection, memory, productId, current] (const std::atomic<bool>& givenUp)
                                   {
                                       // The window lives on the job's stack, and the given-up
                                       // flag becomes its detached flag.
                                       ModelDetectionWindow window (connection, &givenUp);
                                       *current = &window;
                                       const auto picked = window.runAndApply();
                                       *current = nullptr;

                                       // Zero means nothing was applied, so only a real pick is
                                       // kept.
                                       if (picked != 0)
                                           memory->remember (productId, picked);
                                   },
                                   [current]
                                   {
                                       if (*current != nullptr)
                                           (*current)->close();
                                   },
                                   [&connection, &lossSeen, &lastPresenceCheck, &deviceStillPresent, productId, current]
                                   {
                                       // After the first loss, later calls return here, so it is
                                       // logged once and only one close is posted.
                                       if (lossSeen)
                                           return;

                                       // This thread is the one that would read the device, so it
                                       // watches the link while it waits: a loss (noticed by a
                                       // failed write elsewhere, or by the look at the device
                                       // list here) clears the product id.
                                       const auto now = juce::Time::getMillisecondCounter();
                                       // Unsigned subtraction keeps the interval right across a
                                       // counter wrap, for example now 5 and last 0xFFFFFFFB gives
                                       // 10. The device list is looked at no more than once per
                                       // search interval.
                                       if (deviceStillPresent && now - lastPresenceCheck >= (juce::uint32) HIDClass::searchIntervalMs)
                                       {
                                           lastPresenceCheck = now;
                                           deviceStillPresent();
                                       }

                                       if (connection.getProductId() == productId)
                                           return;

                                       lossSeen = true;
                                       writeLog ("Model Detection", "The device went while its model was asked for; the window closes");
                                       // Posted to the message thread, where the window's modal
                                       // loop runs; it checks current there because the window may
                                       // already be gone.
                                       juce::MessageManager::callAsync ([current]
                                       {
                                           if (*current != nullptr)
                                               (*current)->linkLost();
                                       });
                                   });
}

std::function<void (AmpConnection&)> makeModelDetectionHook (std::function<bool()> deviceStillPresent)
{
    // One memory shared by every call of the returned hook, so an answer given once is reused for
    // later connections with the same product id.
    auto memory = std::make_shared<ModelDetectionMemory>();
    return [memory, deviceStillPresent] (AmpConnection& connection) { showModelDetectionWindow (connection, memory, deviceStillPresent); };
}
