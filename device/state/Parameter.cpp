#include "device/state/Parameter.h"

Parameter<unsigned char>::Parameter (const Parameter& other) noexcept
    : juce::ChangeBroadcaster(),
      value (other.get())
{
}

Parameter<unsigned char>::~Parameter() = default;

bool Parameter<unsigned char>::set (unsigned char newValue, bool notify)
{
    if (value.exchange (newValue) == newValue)
        return false;

    if (notify)
        sendChangeMessage();

    return true;
}

Parameter<juce::String>::Parameter (const Parameter& other)
    : juce::ChangeBroadcaster(),
      value (other.get())
{
}

Parameter<juce::String>::~Parameter() = default;

juce::String Parameter<juce::String>::get() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return value;
}

bool Parameter<juce::String>::set (const juce::String& newValue, bool notify)
{
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        if (value == newValue)
            return false;
        value = newValue;
    }

    if (notify)
        sendChangeMessage();

    return true;
}
