/*
 * Creates a channel's cabinet selection window into the WindowManager's slot and finds it again
 * for toggling. Only the constructor creates anything; windowOf and showOrHideCabinetWindow reach
 * the window through the same slot, so a later request toggles the window the first one made.
 */
#include "cabsim/TorvanCabSelectWindowComponent.h"

#include "cabsim/SelectionWindow.h"
#include "cabsim/TorvanCabSelectComponent.h"
#include "cabsim/WindowManager.h"

namespace
{
    std::unique_ptr<juce::Component>* cabWindowSlot (int channel)
    {
        auto* manager = WindowManager::getInstance();
        // Null while the manager is still being built, so no window is made then.
        if (manager == nullptr)
            return nullptr;
        return channel == 1 ? &manager->cabWindowChannel1 : &manager->cabWindowChannel2;
    }
}

TorvanCabSelectWindowComponent::TorvanCabSelectWindowComponent (AmpConnection& connection, const juce::String& title,
                                                                int channelToUse, juce::Point<int> topLeft)
    : channel (channelToUse)
{
    auto* slot = cabWindowSlot (channel);
    // An existing window is kept, with the title and position of the request that made it.
    if (slot == nullptr || *slot != nullptr)
        return;

    auto window = std::make_unique<SelectionWindow> (title, juce::Colour (SelectionWindow::backgroundColour),
                                                     connection, topLeft, true);
    // The window owns the chooser and deletes it with itself.
    window->setContentOwned (new TorvanCabSelectComponent (connection, channel), true);
    *slot = std::move (window);
}

SelectionWindow* TorvanCabSelectWindowComponent::windowOf (int channel)
{
    auto* slot = cabWindowSlot (channel);
    // Null when the slot is empty or holds a component that is not a SelectionWindow.
    return slot != nullptr ? dynamic_cast<SelectionWindow*> (slot->get()) : nullptr;
}

void showOrHideCabinetWindow (TorvanCabSelectWindowComponent& request)
{
    if (auto* window = TorvanCabSelectWindowComponent::windowOf (request.channel))
    {
        const bool show = ! window->isVisible();
        window->setVisible (show);
        if (show)
            window->toFront (true);
    }
}
