/*
 * Cuts a HEX text into one block per line, reading the characters after each line's first as
 * two-digit hex bytes through FirmwareText's line splitter and hex reader.
 */
#include "support/model/HexRecordBlockList.h"
#include "support/model/FirmwareText.h"

HexRecordBlockList::HexRecordBlockList (const FirmwareImageRecord& record)
    : HexRecordBlockList (record.imageData(), record.imageSize())
{
}

HexRecordBlockList::HexRecordBlockList (const std::uint8_t* text, int size)
{
    FirmwareText::forEachLine (text, size, [this] (const std::uint8_t* line, int length)
    {
        FirmwareBlock block;
        // The first character is the record's colon, whatever it holds.
        for (int i = 1; i < length; i += 2)
            block.push_back ((std::uint8_t) FirmwareText::hexValue (line + i, std::min (2, length - i)));
        blocks.push_back (std::move (block));
    });
}
