#pragma once

#include "device/cabinet/IrCoefficientSet.h"
#include "rigs/OfflineConnection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Helpers for the coefficient engines' tests.
namespace CoefficientUploads
{
    // The block of a built-in cabinet set.
    inline std::vector<float> blockOf (const std::string& fileName)
    {
        const auto set = IrCoefficientSet::fromResource (fileName);
        EXPECT_TRUE (set.isValid()) << fileName;
        return set.getBlockWords();
    }

    // The size in bytes of the last upload an offline connection announced, or -1.
    inline int lastUploadBytes (const OfflineConnection& offline)
    {
        int bytes = -1;
        for (const auto& sent : offline.sender.all())
            if (sent.message[0] == 0xAA)
                bytes = sent.message[6] | (sent.message[7] << 8);
        return bytes;
    }

    // The little-endian floats of an upload from a byte offset on.
    inline std::vector<float> floatsOf (const std::vector<std::uint8_t>& bytes, size_t offset = 0)
    {
        std::vector<float> words;
        for (size_t i = offset; i + 4 <= bytes.size(); i += 4)
        {
            std::uint32_t bits = 0;
            for (int b = 0; b < 4; ++b)
                bits |= (std::uint32_t) bytes[i + (size_t) b] << (8 * b);
            float value;
            std::memcpy (&value, &bits, 4);
            words.push_back (value);
        }
        return words;
    }
}
