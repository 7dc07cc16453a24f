/*
 * Checks sameBytes on pairs of memory blocks, each pair in both orders, so the result must not
 * depend on the order of the arguments.
 */
#include "platform/SameBytes.h"

#include <gtest/gtest.h>

// Empty blocks hold no memory at all; they equal each other and nothing else.
TEST (SameBytes, ComparesSizesThenBytesAndEmptyBlocksAreEqual)
{
    // Builds a block from text without its terminating NUL, so "abc" is three bytes.
    const auto block = [] (const char* text) { return juce::MemoryBlock (text, std::strlen (text)); };
    // A one-byte zero-filled block differs from an empty one, and a prefix differs from the longer
    // block, so the size counts as well as the bytes.
    const struct { const char* why; juce::MemoryBlock a, b; bool same; } cases[] {
        { "both empty",            juce::MemoryBlock(), juce::MemoryBlock(),   true },
        { "empty and zero-filled", juce::MemoryBlock(), juce::MemoryBlock (1, true), false },
        { "empty and one byte",    juce::MemoryBlock(), block ("a"),           false },
        { "equal bytes",           block ("abc"),       block ("abc"),         true },
        { "one byte differs",      block ("abc"),       block ("abd"),         false },
        { "prefix",                block ("ab"),        block ("abc"),         false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (sameBytes (c.a, c.b), c.same) << c.why;
        EXPECT_EQ (sameBytes (c.b, c.a), c.same) << c.why << ", the other way";
    }
}
