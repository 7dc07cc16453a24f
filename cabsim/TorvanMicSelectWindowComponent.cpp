/*
 * Creates a channel's microphone selection window into the WindowManager's slot and finds it again
 * for toggling. Only the constructor creates anything; windowOf and showOrHideMicrophoneWindow
 * reach the window through the same slot, so a later request toggles the window the first one
 * made. titleFor is static, so the title rule can be used without making a window.
 */
#include "cabsim/TorvanMicSelectWindowComponent.h"

#include "cabsim/SelectionWindow.h"
#include "cabsim/TorvanMicSelectComponent.h"
#include "cabsim/WindowManager.h"
#include "device/state/AmpConnection.h"

namespace
{
    std::unique_ptr<juce::Component>* micWindowSlot (int channel)
    {
        auto* manager = WindowManager::getInstance();
        // Null while the manager is still being built, so no window is made then.
        if (manager == nullptr)
            return nullptr;
        return channel == 1 ? &manager->micWindowChannel1 : &manager->micWindowChannel2;
    }
}

juce::String TorvanMicSelectWindowComponent::titleFor (bool oneChannelProduct, int channel)
{
    // TRANS looks the text up in the application's current translation.
    if (oneChannelProduct)
        return TRANS ("Microphone Selection Window");
    return channel == 1 ? TRANS ("Microphone One Selection Window") : TRANS ("Microphone Two Selection Window");
}

TorvanMicSelectWindowComponent::TorvanMicSelectWindowComponent (AmpConnection& connection, int channelToUse,
                                                                juce::Point<int> topLeft)
    : channel (channelToUse)
{
    auto* slot = micWindowSlot (channel);
    // An existing window is kept, with the title and position of the request that made it.
    if (slot == nullptr || *slot != nullptr)
        return;

    // The product's cabinet channel count, read once here, picks the one-channel title.
    const auto title = titleFor (connection.getTraits().cabinetChannels == 1, channel);
    auto window = std::make_unique<SelectionWindow> (title, juce::Colour (SelectionWindow::backgroundColour),
                                                     connection, topLeft, false);
    // The window owns the chooser and deletes it with itself.
    window->setContentOwned (new TorvanMicSelectComponent (connection, channel), true);
    *slot = std::move (window);
}

SelectionWindow* TorvanMicSelectWindowComponent::windowOf (int channel)
{
    auto* slot = micWindowSlot (channel);
    // Null when the slot is empty or holds a component that is not a SelectionWindow.
    return slot != nullptr ? dynamic_cast<SelectionWindow*> (slot->get()) : nullptr;
}

void showOrHideMicrophoneWindow (TorvanMicSelectWindowComponent& request)
{
    if (auto* window = TorvanMicSelectWindowComponent::windowOf (request.channel))
    {
        const bool show = ! window->isVisible();
        window->setVisible (show);
        if (show)
            window->toFront (true);
    }
}
