#pragma once

#include "device/state/DeviceValue.h"

// The device's system list (its global settings): the values the program
// reads or sends by id, one row each. Every value is one byte on the device;
// none is held in the patch files, none is drawn. What an id means depends on
// the family: the amplifiers' rows first, then the cabinet simulators'.
//
// To add a value: a row here, and the control that shows or sends it.
namespace SystemValue
{
    namespace detail
    {
        constexpr DeviceValue byte (int id) noexcept
        {
            return { DeviceValue::List::system, id, nullptr, 0, 255, {} };
        }
    }

    // The amplifiers.
    constexpr DeviceValue bias = detail::byte (3);            // the measured bias
    constexpr DeviceValue lineOut = detail::byte (5);         // the line-out level
    constexpr DeviceValue range = detail::byte (10);          // the model's range id
    constexpr DeviceValue midiChannel = detail::byte (13);
    constexpr DeviceValue effectsLoop = detail::byte (14);
    constexpr DeviceValue lineInEmulated = detail::byte (15);
    constexpr DeviceValue usbInEmulated = detail::byte (16);
    constexpr DeviceValue tuner = detail::byte (17);          // not 0 while the tuner is on
    constexpr DeviceValue usbInPowerAmp = detail::byte (25);
    constexpr DeviceValue noiseGate = detail::byte (26);
    constexpr DeviceValue lineInPowerAmp = detail::byte (27);
    constexpr DeviceValue footMode = detail::byte (28);
    // The patch picks of the two-button footcontroller; on the five-button
    // one, its four switch functions packed two to a byte.
    constexpr DeviceValue footSwitchesOne = detail::byte (29);
    constexpr DeviceValue footSwitchesTwo = detail::byte (30);
    constexpr DeviceValue stereoFirst = detail::byte (32);    // the three stereo widening values
    constexpr DeviceValue stereoSecond = detail::byte (33);
    constexpr DeviceValue stereoThird = detail::byte (34);
    constexpr DeviceValue speakerMute = detail::byte (41);

    // The cabinet simulators report their range here, not in `range`.
    constexpr DeviceValue cabRange = detail::byte (0);

    // The two-channel cabinet simulator's test page.
    constexpr DeviceValue cabChannel = detail::byte (1);
    constexpr DeviceValue cabVoice = detail::byte (2);
    constexpr DeviceValue cabBias = detail::byte (3);
    constexpr DeviceValue cabReverb = detail::byte (4);
}
