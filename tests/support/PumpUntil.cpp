/*
 * Runs the JUCE message loop in 5 ms slices until the condition holds, then checks it one last
 * time at the deadline.
 */
#include "support/PumpUntil.h"

#include <juce_events/juce_events.h>

bool pumpUntil (const std::function<bool()>& condition, int limitMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
