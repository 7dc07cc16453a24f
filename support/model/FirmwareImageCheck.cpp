/*
 * Decides before sending whether a record may go to a device, returning a failed Result with an
 * English reason at the first problem. check tests, in order, the product, a non-empty image, the
 * image's and then the word-array text's size and SHA-256 against the manifest, and finally either
 * the Intel HEX records or, for a raw image, the flash sector layout.
 */
#include "support/model/FirmwareImageCheck.h"
#include "support/model/FirmwareSectorList.h"
#include "support/model/FirmwareText.h"

#include <juce_cryptography/juce_cryptography.h>

juce::String FirmwareImageCheck::sha256Hex (const std::uint8_t* data, int size)
{
    // A negative size hashes nothing; lower-casing makes the digest comparable with the manifest's
    // lower-case hex.
    return juce::SHA256 (data, (size_t) juce::jmax (0, size)).toHexString().toLowerCase();
}

namespace
{
    juce::Result checkDeclared (const char* what, const std::uint8_t* data, int size, const FirmwareImageRecord::Declared& declared)
    {
        // Sizes are compared before digests, so a truncated file is reported by its byte counts.
        if (size != declared.size)
            return juce::Result::fail (juce::String (what) + " has " + juce::String (size) + " bytes, the manifest says "
                                       + juce::String (declared.size));
        if (FirmwareImageCheck::sha256Hex (data, size) != declared.sha256)
            return juce::Result::fail (juce::String (what) + " does not match the manifest's SHA-256");
        return juce::Result::ok();
    }
}

juce::Result FirmwareImageCheck::checkIntelHex (const std::uint8_t* text, int size)
{
    int lineNumber = 0;
    bool ended = false;
    juce::String problem;

    FirmwareText::forEachLine (text, size, [&] (const std::uint8_t* line, int length)
    {
        ++lineNumber;
        // Later lines are still counted but not judged, so the first fault's message stands.
        if (problem.isNotEmpty())
            return;
        const auto at = "record " + juce::String (lineNumber) + ": ";

        if (ended)                                  { problem = at + "follows the end-of-file record"; return; }
        // The shortest record is ':' and five bytes, 11 characters; an even length after the colon
        // keeps line[i + 1] in range.
        if (line[0] != ':' || length < 11 || (length - 1) % 2 != 0)
                                                    { problem = at + "is not a record"; return; }

        std::vector<int> bytes;
        for (int i = 1; i < length; i += 2)
        {
            const int hi = FirmwareText::hexDigit (line[i]), lo = FirmwareText::hexDigit (line[i + 1]);
            if (hi < 0 || lo < 0)                   { problem = at + "holds a character that is no hex digit"; return; }
            bytes.push_back (hi * 16 + lo);
        }

        // Count, two address bytes, type and checksum add five bytes to the data: ':00000001FF'
        // has 5 bytes with count 0, and they sum to 0x100, whose low byte is zero.
        if ((int) bytes.size() != bytes[0] + 5)     { problem = at + "its byte count does not match its length"; return; }
        int sum = 0;
        for (const auto b : bytes) sum += b;
        if ((sum & 0xFF) != 0)                      { problem = at + "checksum is wrong"; return; }
        // Types 0 to 5 pass; type 1 ends the file, and any record after it fails.
        if (bytes[3] > 5)                           { problem = at + "unknown record type"; return; }
        if (bytes[3] == 1)
            ended = true;
    });

    if (problem.isNotEmpty())
        return juce::Result::fail ("Intel HEX " + problem);
    if (! ended)
        return juce::Result::fail ("Intel HEX text has no end-of-file record");
    return juce::Result::ok();
}

juce::Result FirmwareImageCheck::check (const FirmwareImageRecord& record, int deviceProductId, const Layout& layout)
{
    if (! record.serves (deviceProductId))
        return juce::Result::fail ("the image is not for this device (product " + juce::String (deviceProductId) + ")");

    if (! record.hasImage())
        return juce::Result::fail ("the image is empty");

    if (auto r = checkDeclared ("the image", record.imageData(), record.imageSize(), record.getDeclaredImage()); r.failed())
        return r;

    if (record.hasWordArrayText())
        if (auto r = checkDeclared ("the word-array text", record.wordArrayText(), record.wordArrayTextSize(),
                                    record.getDeclaredWordArray()); r.failed())
            return r;

    // Intel HEX returns here, so sectors are checked only for raw images.
    if (record.getFormat() == FirmwareImageRecord::Format::intelHex)
        return checkIntelHex (record.imageData(), record.imageSize());

    const FirmwareSectorList sectors (record, layout.sectorMask, layout.sectorCount, layout.imageStartsAtSectorOne);
    if (! sectors.fitsImage())
        return juce::Result::fail ("a flash sector to be written lies outside the image");
    if (sectors.sectors().empty())
        return juce::Result::fail ("no flash sector is selected");

    return juce::Result::ok();
}
