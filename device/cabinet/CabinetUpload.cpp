/*
 * Packs cabinet coefficients into the byte block that the Messager uploads, and owns the two
 * coefficient engines. upload checks the count against the product's capacity and copies the words
 * into the kept array under lock. It writes them as little-endian floats, with the lite block led
 * by its four-byte word, and hands the block to messager.beginUpload. Each engine is made under
 * engineLock on its first request and lives until the destructor.
 */
#include "device/cabinet/CabinetUpload.h"

#include "base/WriteLog.h"
#include "device/link/Messager.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "device/cabinet/TorVanLiteCoeffs.h"

#include <cstring>
#include <vector>

namespace
{
    // Coefficients travel as little-endian single-precision floats.
    void appendLittleEndian (std::vector<std::uint8_t>& out, const float* words, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            std::uint32_t bits = 0;
            // memcpy takes the float's bit pattern without breaking aliasing rules; the low byte
            // goes first, so 1.0f (0x3F800000) becomes 00 00 80 3F.
            std::memcpy (&bits, &words[i], sizeof (bits));
            for (int b = 0; b < 4; ++b)
                out.push_back ((std::uint8_t) (bits >> (8 * b)));
        }
    }
}

//==============================================================================
CabinetUpload::CabinetUpload (AmpConnection& c, std::function<juce::Component*()> content, Messager& m)
    : connection (c), editorContent (std::move (content)), messager (m)
{
}

CabinetUpload::~CabinetUpload()
{
    // The engines' timers reach back into the connection: they go first.
    std::lock_guard<std::mutex> l (engineLock);
    cabEngine.reset();
    liteCabEngine.reset();
}

int CabinetUpload::capacity (const ProductTraits& traits) noexcept
{
    return traits.hasLiteCabinet ? maxLiteCoefficients : maxCabCoefficients;
}

bool CabinetUpload::upload (const ProductTraits& traits, const float* words, int count,
                            const std::array<unsigned char, 4>& liteWord)
{
    // A count of 0 with null words passes and sends an empty block. For the lite cabinet (capacity
    // 49), 50 words return false.
    if (count < 0 || count > capacity (traits) || (count > 0 && words == nullptr))
        return false;

    std::vector<std::uint8_t> block;

    if (traits.hasLiteCabinet)
    {
        // The lite word travels in front of the coefficients, as one block.
        std::lock_guard<std::mutex> l (lock);
        // Only the first count entries are overwritten. Later entries keep earlier values but are
        // not sent. A full lite upload is 4 + 49 × 4 = 200 bytes.
        std::copy (words, words + count, liteCoefficients.begin());
        block.assign (liteWord.begin(), liteWord.end());
        appendLittleEndian (block, liteCoefficients.data(), count);
    }
    else if (traits.hasCabinetEditor)
    {
        std::lock_guard<std::mutex> l (lock);
        std::copy (words, words + count, cabCoefficients.begin());
        // A full cabinet upload is 499 × 4 = 1996 bytes, well within the uint16 size passed on.
        appendLittleEndian (block, cabCoefficients.data(), count);
    }
    else
    {
        // A product with neither cabinet reports success and sends nothing.
        return true;
    }

    // The Messager keeps its own copy and sends the chunks as the device asks.
    messager.beginUpload (block.data(), (std::uint16_t) block.size());
    return true;
}

void CabinetUpload::clearLite()
{
    std::lock_guard<std::mutex> l (lock);
    // Nothing is sent; only the kept copy is zeroed.
    liteCoefficients.fill (0.0f);
}

TorVanCoeffs& CabinetUpload::engine()
{
    std::lock_guard<std::mutex> l (engineLock);
    // The first caller makes the engine; the reference stays valid until the destructor resets it.
    if (cabEngine == nullptr)
        cabEngine = std::make_unique<TorVanCoeffs> (connection, editorContent);
    return *cabEngine;
}

TorVanLiteCoeffs& CabinetUpload::liteEngine()
{
    std::lock_guard<std::mutex> l (engineLock);
    if (liteCabEngine == nullptr)
        liteCabEngine = std::make_unique<TorVanLiteCoeffs> (connection);
    return *liteCabEngine;
}
