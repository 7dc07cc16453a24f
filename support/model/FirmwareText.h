#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The line and number rules the two firmware text formats share. Plain
// functions over bytes, callable from any thread.
struct FirmwareText
{
    // Calls back with each non-empty line: a line ends at LF, at CR (CR LF
    // counts as one end) or at a zero byte, the marks themselves left out.
    static void forEachLine (const std::uint8_t* text, int size,
                             const std::function<void (const std::uint8_t* line, int length)>& onLine);

    // Every hexadecimal digit shifts the value four bits left and adds
    // itself; everything else ("0x", commas, blanks) is skipped. Only the
    // last eight digits count.
    static std::uint32_t hexValue (const std::uint8_t* text, int length) noexcept;

    // -1 for a character that is no hexadecimal digit.
    static int hexDigit (std::uint8_t c) noexcept;
};
