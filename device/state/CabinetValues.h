#pragma once

#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/state/DeviceValue.h"

// The cabinet list's values, one row each: a value's index in the
// connection's 85-value cabinet list is its id in the device's cabinet
// messages. Ids 0 to 83 form the block the device exchanges; 84 is never
// sent. Ids without a row travel unchanged with the block.
//
// The block is three runs of 28: channel one from 0, channel two from 28,
// the master run (room, master level, master equaliser) from 56. A value of
// a channel's run is declared once, for channel one, with the name channel
// two gives it in the files; ofChannel gives either channel's row.
//
// The range is what the cabinet patch files may put there: a number past it
// refuses the document. A cabinet, microphone or room is a position in the
// lists the filter sets exist for; a switch (0 or 1) reads any byte of a file
// as on or off; every other value takes any byte, kept as it came (the views
// show their own part of it, a fader 0 to 127).
namespace CabParam
{
    constexpr int channelRun = 28;
    constexpr int masterRun = 2 * channelRun;

    constexpr int byteHighest = 255;
    constexpr int switchHighest = 1;

    constexpr DeviceValue value (int id, const char* fileName, int highest = byteHighest, DeviceValue::Draw draw = {})
    {
        return { DeviceValue::List::cabinet, id, fileName, 0, highest, draw };
    }

    // A value each channel's run holds at the same place: channel one's row
    // and the name of channel two's value in the files.
    struct ChannelValue : DeviceValue
    {
        const char* channelTwoFileName;
    };

    constexpr ChannelValue channelValue (int id, const char* fileName, const char* channelTwoFileName,
                                         int highest = byteHighest, DeviceValue::Draw draw = {})
    {
        return { value (id, fileName, highest, draw), channelTwoFileName };
    }

    // The row of a channel-run value for channel 1 or 2 (any other channel
    // is taken as 1).
    constexpr DeviceValue ofChannel (int channel, const ChannelValue& channelOne) noexcept
    {
        DeviceValue row = channelOne;
        if (channel == 2)
        {
            row.id += channelRun;
            row.fileName = channelOne.channelTwoFileName;
        }
        return row;
    }

    // Channel one. The cabinet is a position in cabinetModels(), 0 "DI"; a
    // random pick never draws "DI". The microphone is a position in
    // cabinetMicrophones(). The axis is 0 on axis, anything else off axis
    // (a random pick draws it as a coin, CabinetRandomPick::randomBool).
    constexpr ChannelValue cabinet = channelValue (0, "Cab_One", "Cab_Two", CoefficientSets::cabinetCount,
                                                   { 1, CoefficientSets::cabinetCount });
    constexpr ChannelValue microphone = channelValue (1, "Mic_One", "Mic_Two", CoefficientSets::microphoneCount - 1,
                                                      { 0, CoefficientSets::microphoneCount });
    constexpr ChannelValue axis = channelValue (2, "Axis_One", "Axis_Two");
    constexpr ChannelValue level = channelValue (3, "Level_One", "Level_Two");   // fader 0..127, 63 shows 0 dB
    constexpr ChannelValue pan = channelValue (4, "Pan_One", "Pan_Two");         // 0..127, 63 centre (two-channel product)
    constexpr ChannelValue solo = channelValue (5, "Solo_One", "Solo_Two");      // 0 / 1 from the views
    constexpr ChannelValue mute = channelValue (6, "Mute_One", "Mute_Two");

    // A channel's equaliser: four gain bands, the cut frequencies, their
    // switches and the bypass (1 bypassed).
    constexpr ChannelValue eqLowCutOn = channelValue (10, "EQ_One_LowCutToggle", "EQ_Two_LowCutToggle", switchHighest);
    constexpr ChannelValue eqLowCut = channelValue (11, "EQ_One_LowCut", "EQ_Two_LowCut");
    constexpr ChannelValue eqLow = channelValue (14, "EQ_One_Low", "EQ_Two_Low");
    constexpr ChannelValue eqLowMid = channelValue (17, "EQ_One_LowMid", "EQ_Two_LowMid");
    constexpr ChannelValue eqBypass = channelValue (18, "EQ_One_Bypass", "EQ_Two_Bypass");
    constexpr ChannelValue eqHighMid = channelValue (21, "EQ_One_HighMid", "EQ_Two_HighMid");
    constexpr ChannelValue eqHigh = channelValue (25, "EQ_One_High", "EQ_Two_High");
    constexpr ChannelValue eqHighCutOn = channelValue (26, "EQ_One_HighCutToggle", "EQ_Two_HighCutToggle", switchHighest);
    constexpr ChannelValue eqHighCut = channelValue (27, "EQ_One_HighCut", "EQ_Two_HighCut");

    // The power amp of the one-channel product shares channel one's run
    // (its files hold neither channel two nor equalisers one and two).
    constexpr DeviceValue preAmpDrive = value (8, "PreAmp_Drive");             // 0..127
    constexpr DeviceValue preAmpValve = value (9, "PreAmp_Valve");             // 0..2
    constexpr DeviceValue preAmpResonance = value (10, "PreAmp_Resonance");    // 0..4, in place of eqLowCutOn
    constexpr DeviceValue preAmpPresence = value (11, "PreAmp_Presence");      // 0..4, in place of eqLowCut

    // On the one-channel product the id of channel two's cabinet is its
    // factory test screen's test-mode switch; no file holds it.
    constexpr DeviceValue testMode = value (ofChannel (2, cabinet).id, nullptr, switchHighest);

    // The master run. The room is a position in cabinetRooms(), the width
    // in stereoModes().
    constexpr DeviceValue roomType = value (masterRun, "Room_Type", CoefficientSets::roomTypeCount - 1);
    constexpr DeviceValue roomLevel = value (masterRun + 1, "Room_Level");      // fader 0..127, 63 shows 0 dB
    constexpr DeviceValue roomSolo = value (masterRun + 2, "Room_Solo");
    constexpr DeviceValue roomMute = value (masterRun + 3, "Room_Mute");
    constexpr DeviceValue roomWidth = value (masterRun + 4, "Room_Width");
    // 0..127, 105 shows 0 dB, 0 "-INF dB"; 0 also while muted.
    constexpr DeviceValue masterLevel = value (masterRun + 9, "Level_Master");

    // The master equaliser keeps a channel equaliser's places in its run.
    constexpr DeviceValue ofMaster (const ChannelValue& channelOne, const char* fileName) noexcept
    {
        DeviceValue row = channelOne;
        row.id += masterRun;
        row.fileName = fileName;
        return row;
    }

    constexpr DeviceValue masterEqLowCutOn = ofMaster (eqLowCutOn, "EQ_Master_LowCutToggle");
    constexpr DeviceValue masterEqLowCut = ofMaster (eqLowCut, "EQ_Master_LowCut");
    constexpr DeviceValue masterEqLow = ofMaster (eqLow, "EQ_Master_Low");
    constexpr DeviceValue masterEqLowMid = ofMaster (eqLowMid, "EQ_Master_LowMid");
    constexpr DeviceValue masterEqBypass = ofMaster (eqBypass, "EQ_Master_Bypass");   // two-channel product
    constexpr DeviceValue masterEqHighMid = ofMaster (eqHighMid, "EQ_Master_HighMid");
    constexpr DeviceValue masterEqHigh = ofMaster (eqHigh, "EQ_Master_High");
    constexpr DeviceValue masterEqHighCutOn = ofMaster (eqHighCutOn, "EQ_Master_HighCutToggle");
    constexpr DeviceValue masterEqHighCut = ofMaster (eqHighCut, "EQ_Master_HighCut");
    // The one-channel product keeps its master bypass after the high-mid
    // band; no file holds it.
    constexpr DeviceValue masterEqBypassOneChannel = value (masterRun + 24, nullptr);

    // Every row, channel two's included, for whoever goes through them all
    // (the tests hold the files to them).
    constexpr DeviceValue everyRow[] {
        cabinet, microphone, axis, level, pan, solo, mute,
        eqLowCutOn, eqLowCut, eqLow, eqLowMid, eqBypass, eqHighMid, eqHigh, eqHighCutOn, eqHighCut,
        ofChannel (2, cabinet), ofChannel (2, microphone), ofChannel (2, axis), ofChannel (2, level),
        ofChannel (2, pan), ofChannel (2, solo), ofChannel (2, mute),
        ofChannel (2, eqLowCutOn), ofChannel (2, eqLowCut), ofChannel (2, eqLow), ofChannel (2, eqLowMid),
        ofChannel (2, eqBypass), ofChannel (2, eqHighMid), ofChannel (2, eqHigh), ofChannel (2, eqHighCutOn),
        ofChannel (2, eqHighCut),
        preAmpDrive, preAmpValve, preAmpResonance, preAmpPresence, testMode,
        roomType, roomLevel, roomSolo, roomMute, roomWidth, masterLevel,
        masterEqLowCutOn, masterEqLowCut, masterEqLow, masterEqLowMid, masterEqBypass, masterEqHighMid,
        masterEqHigh, masterEqHighCutOn, masterEqHighCut, masterEqBypassOneChannel
    };
}
