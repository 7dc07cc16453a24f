/*
 * Text reads and writes hold the spin lock across the whole copy, or the whole compare and store.
 */
#include "device/state/Parameter.h"

juce::String Parameter<juce::String>::get() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return value;
}

bool Parameter<juce::String>::set (const juce::String& newValue)
{
    const juce::SpinLock::ScopedLockType sl (lock);
    // An equal text is left in place and reports no change.
    if (value == newValue)
        return false;
    value = newValue;
    return true;
}
