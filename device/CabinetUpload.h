#pragma once

#include "device/ProductTraits.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace juce { class Component; }
class AmpConnection;
class Messager;
class TorVanCoeffs;
class TorVanLiteCoeffs;

// The filter data a connection uploads to its device: the last coefficients
// sent to the lite cabinet and to a cabinet simulator, the block they travel
// in, and the two coefficient engines that compute them (one of each, made on
// first use). One per connection, owned by it.
//
// upload and clearLite run on any sending thread (the coefficients are kept
// under a lock); the engines are made on first use from any thread and work
// on the message thread.
class CabinetUpload
{
public:
    static constexpr int maxLiteCoefficients = 49;
    static constexpr int maxCabCoefficients = 499;

    // editorContent gives what the cabinet simulators' engine disables while
    // it uploads (or null).
    CabinetUpload (AmpConnection& connection, std::function<juce::Component*()> editorContent);
    ~CabinetUpload();

    // The most words one upload of that product takes.
    static int capacity (const ProductTraits& traits) noexcept;

    // Keeps the words and hands the block to the decoder, which sends its
    // chunks as the device asks for them. The lite cabinet's block starts
    // with the lite word. Nothing happens for a product without either
    // cabinet, nor for more words than capacity allows (false only then).
    bool upload (const ProductTraits& traits, const float* words, int count,
                 const std::array<unsigned char, 4>& liteWord, Messager* messager);

    // The lite coefficients back to zero (a normal disconnect).
    void clearLite();

    TorVanCoeffs& engine();
    TorVanLiteCoeffs& liteEngine();

private:
    AmpConnection& connection;
    std::function<juce::Component*()> editorContent;

    std::mutex lock;   // the coefficients
    std::array<float, maxLiteCoefficients> liteCoefficients {};
    std::array<float, maxCabCoefficients> cabCoefficients {};

    std::mutex engineLock;
    std::unique_ptr<TorVanCoeffs> cabEngine;
    std::unique_ptr<TorVanLiteCoeffs> liteCabEngine;
};
