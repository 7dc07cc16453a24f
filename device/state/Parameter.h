#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

// One shared value that says when it changes. The device link writes values
// on its own thread while the views read them on the message thread, so every
// value is read and written as a whole, without tearing.
//
// A change written with notify set calls sendChangeMessage, which posts one
// asynchronous message when the parameter has a listener (its list) and does
// nothing otherwise. A copy takes the value alone and starts as a broadcaster
// nobody listens to.
template <typename ValueType>
class Parameter;

template <>
class Parameter<unsigned char> : public juce::ChangeBroadcaster
{
public:
    Parameter() = default;
    Parameter (const Parameter& other) noexcept;
    Parameter& operator= (const Parameter&) = delete;
    ~Parameter() override;

    unsigned char get() const noexcept { return value.load(); }

    // Stores newValue and returns true when it differs from the value held;
    // only such a change is broadcast, and only with notify set.
    bool set (unsigned char newValue, bool notify);

private:
    std::atomic<unsigned char> value { 0 };
};

template <>
class Parameter<juce::String> : public juce::ChangeBroadcaster
{
public:
    Parameter() = default;
    Parameter (const Parameter& other);
    Parameter& operator= (const Parameter&) = delete;
    ~Parameter() override;

    juce::String get() const;

    // As for the byte parameter: true when the text changed, broadcast only then.
    bool set (const juce::String& newValue, bool notify);

private:
    mutable juce::SpinLock lock;   // a text cannot be swapped in one step
    juce::String value;
};
