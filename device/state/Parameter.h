#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// One shared value. The device link writes values on its own thread while
// the views read them on the message thread, so every value is read and
// written as a whole, without tearing. The list that holds a value says
// when it changes.
template <typename ValueType>
class Parameter;

template <>
class Parameter<unsigned char>
{
public:
    Parameter() = default;
    Parameter (const Parameter& other) noexcept : value (other.get()) {}
    Parameter& operator= (const Parameter&) = delete;

    unsigned char get() const noexcept { return value.load(); }

    // Stores newValue; true when it differs from the value held.
    bool set (unsigned char newValue) noexcept { return value.exchange (newValue) != newValue; }

private:
    std::atomic<unsigned char> value { 0 };
};

template <>
class Parameter<juce::String>
{
public:
    Parameter() = default;
    Parameter (const Parameter& other) : value (other.get()) {}
    Parameter& operator= (const Parameter&) = delete;

    juce::String get() const;

    // As for the byte parameter: true when the text changed.
    bool set (const juce::String& newValue);

private:
    mutable juce::SpinLock lock;   // a text cannot be swapped in one step
    juce::String value;
};
