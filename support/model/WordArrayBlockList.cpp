/*
 * Reads one hex word per line and appends its four bytes, most significant first. It closes a
 * block each time blockBytes is reached, and a shorter remainder forms the last block.
 */
#include "support/model/WordArrayBlockList.h"
#include "support/model/FirmwareText.h"

WordArrayBlockList::WordArrayBlockList (const FirmwareImageRecord& record)
    : WordArrayBlockList (record.wordArrayText(), record.wordArrayTextSize())
{
}

WordArrayBlockList::WordArrayBlockList (const std::uint8_t* text, int size)
{
    FirmwareBlock current;
    FirmwareText::forEachLine (text, size, [&] (const std::uint8_t* line, int length)
    {
        const auto word = FirmwareText::hexValue (line, length);
        for (int shift = 24; shift >= 0; shift -= 8)
            current.push_back ((std::uint8_t) (word >> shift));

        if ((int) current.size() == blockBytes)
        {
            blocks.push_back (std::move (current));
            current.clear();
        }
    });

    // Example: 16 lines give 64 bytes, split into a 60-byte block and a 4-byte one.
    if (! current.empty())
        blocks.push_back (std::move (current));
}
