/*
 * Builds made-up firmware in memory. rawImage fills an image with 0xFF and then writes two
 * vector-table words, a per-sector byte pattern and a version tag in every 64 KiB sector.
 * intelHexFrom runs objcopy between temporary files. wordArrayText generates hexadecimal word
 * text. block wraps bytes or UTF-8 text in a shared MemoryBlock. record builds a
 * FirmwareImageRecord whose declared sizes and SHA-256 digests are computed from those same
 * blocks, so a check against them passes.
 */
#include "SyntheticFirmware.h"
#include "support/model/FirmwareImageCheck.h"

namespace SyntheticFirmware
{
    std::vector<std::uint8_t> rawImage (int size, VersionNumber version, int seed)
    {
        // Any byte not written below stays 0xFF.
        std::vector<std::uint8_t> bytes ((size_t) size, 0xFF);
        // Little-endian: byte i gets bits 8i to 8i+7 of the value.
        const auto put32 = [&bytes] (size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes[at + (size_t) i] = (std::uint8_t) (v >> (8 * i)); };
        // Images under 16 bytes get neither the vector-table words nor any version tag.
        if (size >= 16)
        {
            put32 (0, 0x20010000);   // initial stack pointer
            put32 (4, 0x14000101);   // reset address
        }
        // A pattern in every sector's first kilobyte, so sectors differ in content and CRC.
        for (int sector = 0; sector * 65536 < size; ++sector)
            for (int i = 32; i < 1024 && sector * 65536 + i < size; ++i)
                bytes[(size_t) (sector * 65536 + i)] = (std::uint8_t) (sector * 31 + i * 7 + seed);
        // The version tag after the vector table of every sector: whichever sector a flavour sends first carries it.
        for (int sector = 0; sector * 65536 + 16 <= size; ++sector)
        {
            // The tag fills bytes 8 to 15 of each sector: the five tag letters, then major, minor
            // and revision. This sits between the vector table and the pattern, which starts at
            // byte 32. With seed 1, byte 32 of sector 1 holds (31 + 224 + 1) truncated to a byte,
            // which is 0.
            const auto at = (size_t) sector * 65536 + 8;
            std::copy (std::begin (versionTag), std::end (versionTag), bytes.begin() + (long) at);
            // Each version part is truncated to one byte.
            bytes[at + 5] = (std::uint8_t) version.major;
            bytes[at + 6] = (std::uint8_t) version.minor;
            bytes[at + 7] = (std::uint8_t) version.revision;
        }
        return bytes;
    }

    juce::String intelHexFrom (const std::vector<std::uint8_t>& binary, std::uint32_t loadAddress)
    {
        // Both temporary files are deleted when the function returns, which is why the hex text is
        // read here first.
        const juce::TemporaryFile in (".bin"), out (".hex");
        in.getFile().replaceWithData (binary.data(), binary.size());
        juce::ChildProcess objcopy;
        // --change-addresses shifts the records so that byte 0 of the binary lands at loadAddress.
        const juce::StringArray args { "objcopy", "-I", "binary", "-O", "ihex",
                                       "--change-addresses", "0x" + juce::String::toHexString ((juce::int64) loadAddress),
                                       in.getFile().getFullPathName(), out.getFile().getFullPathName() };
        // Failing to start, taking longer than 30 seconds, or exiting with a nonzero code all give
        // an empty string.
        if (! objcopy.start (args) || ! objcopy.waitForProcessToFinish (30000) || objcopy.getExitCode() != 0)
            return {};
        return out.getFile().loadFileAsString();
    }

    juce::String wordArrayText (int words, std::uint32_t seed)
    {
        // The text opens with CR LF before the first word.
        juce::String text ("\r\n");
        for (int i = 0; i < words; ++i)
        {
            // Words step by 0x01010101: with the default seed, word 1 is 0x07bf0509.
            const auto word = seed + (std::uint32_t) i * 0x01010101u;
            // Padded to eight hex digits, so a seed of 0x10 prints as 0x00000010.
            text << "0x" << juce::String::toHexString ((juce::int64) word).paddedLeft ('0', 8);
            if (i + 1 < words)
                text << ",\r\n\r\n";
        }
        return text;
    }

    std::shared_ptr<const juce::MemoryBlock> block (const std::vector<std::uint8_t>& bytes)
    {
        return std::make_shared<const juce::MemoryBlock> (bytes.data(), bytes.size());
    }

    std::shared_ptr<const juce::MemoryBlock> block (const juce::String& text)
    {
        return std::make_shared<const juce::MemoryBlock> (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    juce::String sha256 (const juce::MemoryBlock& bytes)
    {
        return FirmwareImageCheck::sha256Hex (static_cast<const std::uint8_t*> (bytes.getData()), (int) bytes.getSize());
    }

    FirmwareImageRecord record (int productId, const juce::String& version, FirmwareImageRecord::Format format,
                                std::shared_ptr<const juce::MemoryBlock> image,
                                std::shared_ptr<const juce::MemoryBlock> words)
    {
        FirmwareImageRecord r (productId, version, format, image, words);
        FirmwareImageRecord::Declared w;
        // Without words, the second declaration stays default-constructed.
        if (words != nullptr)
            w = { (int) words->getSize(), sha256 (*words) };
        // image is dereferenced here, so it must not be null.
        r.setDeclared ({ (int) image->getSize(), sha256 (*image) }, w);
        return r;
    }
}
