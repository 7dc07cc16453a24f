/*
 * Counts the change callbacks of one broadcaster: the constructor registers the counter and the
 * destructor removes it. Any callback arriving off the message thread is flagged.
 */
#include "rigs/ChangeCounter.h"

#include "rigs/UiTestHelpers.h"

ChangeCounter::ChangeCounter (juce::ChangeBroadcaster& source)
    : broadcaster (source)
{
    broadcaster.addChangeListener (this);
}

ChangeCounter::~ChangeCounter()
{
    broadcaster.removeChangeListener (this);
}

void ChangeCounter::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The flag is only ever set, so one stray callback stays recorded.
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
        offMessageThread = true;
    ++callCount;
}

void ChangeCounter::pump()
{
    UiTestHelpers::deliverPending();
}
