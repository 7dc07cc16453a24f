#pragma once

#include <cstdint>

// Counts the writes that changed a value of a parameter list without a
// change message (a view's own edit is stored that way before it is sent).
// A reader that skips values it has already seen compares the count it last
// saw: when it moved, a value may have changed and come back between two
// change messages, so everything is read again. Any thread.
namespace SilentWrites
{
    void count() noexcept;
    std::uint32_t total() noexcept;
}
