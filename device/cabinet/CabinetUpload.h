#pragma once

#include "device/state/ProductTraits.h"
#include "device/link/Protocol.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace juce { class Component; }
class AmpConnection;
class Messager;
class TorVanCoeffs;
class TorVanLiteCoeffs;

// The filter data a connection uploads to its device: the last coefficients
// sent to the lite cabinet and to a cabinet simulator, the block they travel
// in (handed to the connection's Messager, which gives it to the device as
// the device asks for it), and the two coefficient engines that compute them
// (one of each, made on first use). One per connection, owned by it.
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
    // it uploads (or null); the uploads begin through `messager`.
    CabinetUpload (AmpConnection& connection, std::function<juce::Component*()> editorContent,
                   Messager& messager);
    ~CabinetUpload();

    // The most words one upload of that product takes.
    static int capacity (const ProductTraits& traits) noexcept;

    // Keeps the words and begins the Messager's upload of the block. The lite
    // cabinet's block starts with the lite word. Nothing happens for a
    // product without either cabinet, nor for more words than capacity
    // allows (false only then).
    bool upload (const ProductTraits& traits, const float* words, int count,
                 const std::array<unsigned char, 4>& liteWord);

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

    Messager& messager;

    std::mutex engineLock;
    std::unique_ptr<TorVanCoeffs> cabEngine;
    std::unique_ptr<TorVanLiteCoeffs> liteCabEngine;
};
