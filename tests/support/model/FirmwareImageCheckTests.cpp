/*
 * Checks that a firmware record is refused before any byte is sent when it does not suit the
 * device or the flash layout, and accepted when it does. Each case builds a SyntheticFirmware
 * record, sometimes with an altered declared size or digest or a damaged Intel HEX text. It then
 * runs FirmwareImageCheck::check for a device product and a Layout, and looks for a phrase in the
 * error message. The undamaged images must then pass.
 */
#include "support/model/FirmwareImageCheck.h"
#include "support/model/FirmwareUpgradeSequence.h"
#include "rigs/SyntheticFirmware.h"
#include "rigs/RecordingSender.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace firmwareImageCheckTests
{

namespace
{
    using Format = FirmwareImageRecord::Format;
    // Flash sector size in bytes.
    constexpr int sector = 65536;

    // Mask, sector count and a flag: 0x7FFFFFFF over 32 sectors selects sectors 1 to 31, and 0x7F
    // over 8 selects 1 to 7.
    FirmwareImageCheck::Layout wholeFlash()  { return { 0x7FFFFFFF, 32, false }; }
    FirmwareImageCheck::Layout pedalFlash()  { return { 0x7F, 8, true }; }

    // Replaces the declared image size and SHA-256 but keeps the declared word-array entry as it
    // was.
    FirmwareImageRecord withDeclared (FirmwareImageRecord r, int size, const juce::String& digest)
    {
        r.setDeclared ({ size, digest }, r.getDeclaredWordArray());
        return r;
    }

    juce::String goodHex()
    {
        // A 300-byte image written as Intel HEX text at base address 0x1D000000.
        return SyntheticFirmware::intelHexFrom (SyntheticFirmware::rawImage (300, { 1, 6, 1 }), 0x1D000000);
    }
}

TEST (FirmwareImageCheck, BadImagesAreRefusedBeforeTheFirstByte)
{
    const auto full = SyntheticFirmware::block (SyntheticFirmware::rawImage (32 * sector, { 1, 2, 0 }));
    // 31 sectors: the whole-flash layout selects sector 31, which lies past the end of this image.
    const auto shortImage = SyntheticFirmware::block (SyntheticFirmware::rawImage (31 * sector, { 1, 2, 0 }));
    const auto pedal = SyntheticFirmware::block (SyntheticFirmware::rawImage (7 * sector, { 1, 1, 0 }));
    const auto hex = goodHex();
    ASSERT_TRUE (hex.isNotEmpty());
    auto badChecksum = hex.replaceFirstOccurrenceOf ("\n:10", "\n:11");   // a count that no longer fits
    auto flipped = hex;
    {
        // Change one data digit of the second record, leaving its checksum.
        const auto at = hex.indexOf (1, "\n:") + 12;
        flipped = hex.substring (0, at) + (hex[at] == '0' ? "1" : "0") + hex.substring (at + 1);
    }
    // Drops the end-of-file record and everything after it.
    const auto noEnd = hex.upToLastOccurrenceOf (":00000001FF", false, false);
    // Forty words of word-array text to go with the HEX records.
    const auto words = SyntheticFirmware::block (SyntheticFirmware::wordArrayText (40));

    struct Case { const char* name; FirmwareImageRecord record; int device; FirmwareImageCheck::Layout layout; const char* reason; };
    std::vector<Case> cases;
    cases.push_back ({ "wrong product", SyntheticFirmware::record (18, "1.2.0", Format::raw, full), 17, wholeFlash(), "not for this device" });
    // Sixty-four zeros form a well-formed digest that differs from the image's own.
    cases.push_back ({ "wrong checksum", withDeclared (SyntheticFirmware::record (18, "1.2.0", Format::raw, full), 32 * sector,
                                                       juce::String::repeatedString ("0", 64)), 18, wholeFlash(), "SHA-256" });
    // The digest is that of the full image, but the bytes fall one sector short of the declared
    // size.
    cases.push_back ({ "truncated", withDeclared (SyntheticFirmware::record (18, "1.2.0", Format::raw, shortImage), 32 * sector,
                                                  SyntheticFirmware::sha256 (*full)), 18, wholeFlash(), "bytes, the manifest says" });
    cases.push_back ({ "sector outside the image", SyntheticFirmware::record (18, "1.2.0", Format::raw, shortImage), 18, wholeFlash(),
                       "outside the image" });
    cases.push_back ({ "pedal image one sector short", SyntheticFirmware::record (144, "1.1.0", Format::raw,
                       SyntheticFirmware::block (SyntheticFirmware::rawImage (6 * sector, { 1, 1, 0 }))), 144, pedalFlash(), "outside the image" });
    // An all-zero mask selects no sector.
    cases.push_back ({ "no sector selected", SyntheticFirmware::record (18, "1.2.0", Format::raw, full), 18, { 0, 32, false }, "no flash sector" });
    cases.push_back ({ "HEX count", SyntheticFirmware::record (1, "1.6.1", Format::intelHex, SyntheticFirmware::block (badChecksum), words),
                       1, wholeFlash(), "byte count" });
    cases.push_back ({ "HEX checksum", SyntheticFirmware::record (1, "1.6.1", Format::intelHex, SyntheticFirmware::block (flipped), words),
                       1, wholeFlash(), "checksum" });
    cases.push_back ({ "HEX without end", SyntheticFirmware::record (1, "1.6.1", Format::intelHex, SyntheticFirmware::block (noEnd), words),
                       1, wholeFlash(), "end-of-file" });
    cases.push_back ({ "HEX garbage", SyntheticFirmware::record (1, "1.6.1", Format::intelHex, SyntheticFirmware::block (juce::String (":zz000001FF\r\n"))),
                       1, wholeFlash(), "hex digit" });
    {
        auto r = SyntheticFirmware::record (1, "1.6.1", Format::intelHex, SyntheticFirmware::block (hex), words);
        // Keeps the image declaration but gives the word-array text a digest of "ab", which it
        // cannot match.
        r.setDeclared (r.getDeclaredImage(), { r.getDeclaredWordArray().size, "ab" });
        cases.push_back ({ "word text checksum", r, 1, wholeFlash(), "word-array text does not match" });
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = FirmwareImageCheck::check (c.record, c.device, c.layout);
        ASSERT_TRUE (result.failed());
        // Only a phrase is matched, so the wording around it may change without breaking the test.
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
    }

    // The same images, whole and for the right device, pass.
    EXPECT_TRUE (FirmwareImageCheck::check (SyntheticFirmware::record (18, "1.2.0", Format::raw, full), 18, wholeFlash()).wasOk());
    // Seven sectors pass the pedal layout where six failed, so each of its seven selected sectors
    // must fall inside the image.
    EXPECT_TRUE (FirmwareImageCheck::check (SyntheticFirmware::record (144, "1.1.0", Format::raw, pedal), 144, pedalFlash()).wasOk());
    EXPECT_TRUE (FirmwareImageCheck::check (SyntheticFirmware::record (1, "1.6.1", Format::intelHex, SyntheticFirmware::block (hex), words),
                                            1, wholeFlash()).wasOk());
}
} // namespace firmwareImageCheckTests
