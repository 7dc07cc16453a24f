#pragma once

#include "device/state/AmpConnection.h"

#include <juce_events/juce_events.h>

#include <vector>

// The compact cabinet panel's engine (product 18): one cabinet block from the
// nine lite cabinets with three microphone slots each, sent behind the lite
// word whose first byte names the cabinet, slot and axis. The cabinet list's
// change message goes out at each send and once more 1000 ms after the last.
// All calls on the message thread.
class TorVanLiteCoeffs : private juce::Timer
{
public:
    static constexpr int settleMs = 1000;

    explicit TorVanLiteCoeffs (AmpConnection& connection);
    ~TorVanLiteCoeffs() override;

    // Nothing happens while no device model is identified. Any axis other
    // than 0 is off axis. A cabinet or slot out of range falls back to
    // cabinet 0, slot 0 (logged), and the lite word names what was sent.
    void send (int cabinet, int slot, int axis);

    // The 49-word block of one lite set. A cabinet or slot out of range
    // gives cabinet 0, slot 0 on the axis asked for, as send does; a set
    // that fails its checks gives cabinet 0, slot 0, on axis (both logged).
    static std::vector<float> selectCabMicCoefficients (int cabinet, int slot, bool offAxis);

    // Byte 0 of the lite word: cabinet in bits 0-3, slot in bits 4-5,
    // off axis in bit 6.
    static unsigned char packLiteByte (int cabinet, int slot, bool offAxis) noexcept;

    // True while a send is settling (its 1000 ms period) or its upload is
    // still under way (until the device reports it complete, 0xAE); false as
    // soon as no model is identified (the link dropped). The compact panel
    // takes no input while this holds.
    bool isBusy() const;

private:
    void timerCallback() override;

    AmpConnection& connection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanLiteCoeffs)
};
