/*
 * Keeps the count in one process-wide atomic; relaxed order suffices because readers only compare
 * the number.
 */
#include "device/SilentWrites.h"

#include <atomic>

namespace
{
    std::atomic<std::uint32_t> silentWrites { 0 };
}

void SilentWrites::count() noexcept
{
    silentWrites.fetch_add (1, std::memory_order_relaxed);
}

std::uint32_t SilentWrites::total() noexcept
{
    return silentWrites.load (std::memory_order_relaxed);
}
