#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

// True when both blocks hold the same bytes. Use it instead of the
// framework's MemoryBlock comparison, which hands memcmp the null pointer an
// empty block holds: the C library allows that for no pair of pointers, even
// for no bytes, and a compiler may count on it. Any thread.
inline bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize()
        && (a.getSize() == 0 || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}
