#include "widgets/ModalLoop.h"

#include "platform/EventLoopPass.h"
#include "widgets/FreshKeys.h"

#include <memory>

int ModalLoop::run (juce::Component& component, Answer answer)
{
    JUCE_ASSERT_MESSAGE_THREAD

    juce::Component::SafePointer<juce::Component> lastFocus (juce::Component::getCurrentlyFocusedComponent());

    // Before the box takes the focus, so that the gate hears its first key.
    std::unique_ptr<FreshKeys> freshKeys;
    if (answer == Answer::onlyFreshKeys)
        freshKeys = std::make_unique<FreshKeys> (component);

    if (! component.isCurrentlyModal (false))
        component.enterModalState (true);

    // Shared with the callback: a loop that ends on a quit leaves it
    // attached, to run later against nothing on this stack.
    struct Outcome { bool finished = false; int result = 0; };
    auto outcome = std::make_shared<Outcome>();
    juce::ModalComponentManager::getInstance()->attachCallback (&component,
        juce::ModalCallbackFunction::create ([outcome] (int result)
        {
            outcome->result = result;
            outcome->finished = true;
        }));

    auto* messages = juce::MessageManager::getInstance();
    while (! outcome->finished && ! messages->hasStopMessageBeenSent())
        EventLoopPass::dispatchReady (20);

    if (lastFocus != nullptr && lastFocus->isShowing() && ! lastFocus->isCurrentlyBlockedByAnotherModalComponent())
        lastFocus->grabKeyboardFocus();

    return outcome->finished ? outcome->result : 0;
}

void ModalLoop::enter (juce::Component& component, std::function<void (int)> onResult, Answer answer)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Before the box takes the focus, as in run; the callback owns it, so it
    // goes once the box has been answered (before the box is deleted).
    std::shared_ptr<FreshKeys> freshKeys;
    if (answer == Answer::onlyFreshKeys)
        freshKeys = std::make_shared<FreshKeys> (component);

    // The framework deletes an answered box only after its callback has
    // returned, and an answer may open the next window (the success box,
    // the save window again) and wait there: the box goes from the screen
    // first, so that no answered question stays drawn under what follows.
    juce::Component::SafePointer<juce::Component> box (&component);
    component.enterModalState (true,
                               juce::ModalCallbackFunction::create ([freshKeys, box, onResult = std::move (onResult)] (int result) mutable
                               {
                                   freshKeys.reset();
                                   if (box != nullptr)
                                       box->setVisible (false);
                                   if (onResult)
                                       onResult (result);
                               }),
                               true);
}
