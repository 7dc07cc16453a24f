/*
 * Shared byte-level helpers for the firmware text formats: line splitting and hex digit parsing.
 */
#include "support/model/FirmwareText.h"

void FirmwareText::forEachLine (const std::uint8_t* text, int size,
                                const std::function<void (const std::uint8_t*, int)>& onLine)
{
    int start = 0;
    // Running to i == size reports a last line with no terminator; that case is tested first, so
    // text[size] is never read.
    for (int i = 0; i <= size; ++i)
    {
        const bool end = i == size || text[i] == '\n' || text[i] == '\r' || text[i] == 0;
        if (! end)
            continue;

        if (i > start)
            onLine (text + start, i - start);

        // After CR the LF sits at start, an empty line that is skipped.
        start = i + 1;
    }
}

int FirmwareText::hexDigit (std::uint8_t c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint32_t FirmwareText::hexValue (const std::uint8_t* text, int length) noexcept
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        if (const auto digit = hexDigit (text[i]); digit >= 0)
            value = (value << 4) | (std::uint32_t) digit;
    return value;
}
