#pragma once

// The cabinet parameter list's ids as the cabinet editor uses them: a value's
// index in the connection's 85-value cabinet list is its id in the device's
// cabinet messages. Ids 0 to 83 form the block the device exchanges; 84 is
// never sent. Ids not named here travel unchanged with the block.
//
// The block is three runs of 28: channel one from 0, channel two from 28,
// the master run (room, master level, master equaliser) from 56; a
// channel's ids are its run's start plus the same offset.
namespace CabParam
{
    constexpr int channelRun = 28;

    // Channel one; channel two adds channelRun (channel (2, cabinet) == 28).
    constexpr int cabinet = 0;          // position in cabinetModels(), 0 "DI"
    constexpr int microphone = 1;       // position in cabinetMicrophones()
    constexpr int axis = 2;             // 0 on axis, anything else off axis
    constexpr int level = 3;            // fader 0..127, 63 shows 0 dB
    constexpr int pan = 4;              // 0..127, 63 centre (two-channel product)
    constexpr int solo = 5;             // 0 / 1
    constexpr int mute = 6;             // 0 / 1
    constexpr int eqLowCutOn = 10;
    constexpr int eqLowCut = 11;
    constexpr int eqLow = 14;
    constexpr int eqLowMid = 17;
    constexpr int eqBypass = 18;        // 1 bypassed
    constexpr int eqHighMid = 21;
    constexpr int eqHigh = 25;
    constexpr int eqHighCutOn = 26;
    constexpr int eqHighCut = 27;

    // The id of a channel-run parameter for channel 1 or 2 (any other
    // channel is taken as 1).
    constexpr int ofChannel (int channel, int channelOneId) noexcept
    {
        return channel == 2 ? channelOneId + channelRun : channelOneId;
    }

    // The power amp of the one-channel product shares channel one's run.
    constexpr int preAmpDrive = 8;      // 0..127
    constexpr int preAmpValve = 9;      // 0..2
    constexpr int preAmpResonance = 10; // 0..4, on the one-channel product in place of eqLowCutOn
    constexpr int preAmpPresence = 11;  // 0..4, in place of eqLowCut

    // On the one-channel product the id of channel two's cabinet is its
    // factory test screen's test-mode switch.
    constexpr int testMode = 28;

    // The master run.
    constexpr int roomType = 56;        // position in cabinetRooms()
    constexpr int roomLevel = 57;       // fader 0..127, 63 shows 0 dB
    constexpr int roomSolo = 58;
    constexpr int roomMute = 59;
    constexpr int roomWidth = 60;       // position in stereoModes()
    constexpr int masterLevel = 65;     // 0..127, 105 shows 0 dB, 0 "-INF dB"; 0 also while muted
    constexpr int masterEqLowCutOn = 66;
    constexpr int masterEqLowCut = 67;
    constexpr int masterEqLow = 70;
    constexpr int masterEqLowMid = 73;
    constexpr int masterEqBypass = 74;          // two-channel product
    constexpr int masterEqHighMid = 77;
    constexpr int masterEqBypassOneChannel = 80; // one-channel product; no patch key
    constexpr int masterEqHigh = 81;
    constexpr int masterEqHighCutOn = 82;
    constexpr int masterEqHighCut = 83;

    constexpr int blockSize = 84;       // ids 0..83 travel to the device
    constexpr int listSize = 85;        // id 84 never does
}
