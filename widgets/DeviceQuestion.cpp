#include "widgets/DeviceQuestion.h"

#include "base/WriteLog.h"

#include <optional>

DeviceQuestion::DeviceQuestion (AmpConnection& connectionToWatch)
    : connection (connectionToWatch),
      connectionLifetime (connectionToWatch.getLifetime()),
      device (connectionToWatch.watchLink()),
      model (connectionToWatch.getModelRecord()),
      modalsBefore (juce::ModalComponentManager::getInstance()->getNumModalComponents())
{
    JUCE_ASSERT_MESSAGE_THREAD
    connection.addChangeListener (this);
}

DeviceQuestion::~DeviceQuestion()
{
    if (! connectionLifetime.expired())
        connection.removeChangeListener (this);
}

bool DeviceQuestion::deviceWent() const noexcept
{
    // Several changes may arrive as one message: a loss followed by the same
    // model identified again shows only in the link. A device asked about
    // before it was identified (one in update mode) goes with its link.
    return connectionLifetime.expired() || device.lost() || connection.getModelRecord() != model
        || (model == nullptr && ! connection.isLinkOpen());
}

bool DeviceQuestion::ask (AmpConnection* connection, const std::function<bool()>& askUser)
{
    std::optional<DeviceQuestion> question;
    if (connection != nullptr && connection->getModelRecord() != nullptr
        && juce::MessageManager::existsAndIsCurrentThread())
        question.emplace (*connection);

    const bool yes = askUser();
    return yes && ! (question.has_value() && question->deviceWent());
}

void DeviceQuestion::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (deviceWent())
        closeBoxesOpenedSince();
}

void DeviceQuestion::closeBoxesOpenedSince()
{
    // Index 0 is the topmost. Each box only leaves its modal loop here; its
    // owner deletes it once the loop has returned.
    auto* modals = juce::ModalComponentManager::getInstance();
    const auto opened = modals->getNumModalComponents() - modalsBefore;

    juce::Array<juce::Component::SafePointer<juce::Component>> boxes;
    for (int i = 0; i < opened; ++i)
        boxes.add (modals->getModalComponent (i));

    if (! boxes.isEmpty())
        writeLog ("Device Question", "The device went while it was asked about; the question closes as cancelled");

    for (auto& box : boxes)
        if (box != nullptr && box->isCurrentlyModal (false))
            box->exitModalState (0);
}
