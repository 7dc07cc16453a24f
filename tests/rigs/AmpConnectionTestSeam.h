#pragma once

#include "device/state/AmpConnection.h"

// What a test or a benchmark sets on the connection directly that the
// program only sets from a device report or from within one of the
// connection's operations: a state to start from without a device
// conversation to reach it; and the pauses and the random source, which the
// program leaves as they are.
struct AmpConnectionTestSeam
{
    static bool connectTo (AmpConnection& c, int productId) { return c.connectTo (productId); }
    static void identifyModel (AmpConnection& c, int rangeId) { c.identifyModel (rangeId); }
    static void setFirmwareVersion (AmpConnection& c, int a, int b, int d) { c.setFirmwareVersion (a, b, d); }
    static void setPatchName (AmpConnection& c, int slot, const juce::String& name) { c.setPatchName (slot, name); }
    static void setCurrentSlot (AmpConnection& c, int slot) { c.setCurrentSlot (slot); }
    static void setGlobalBlock (AmpConnection& c, const unsigned char* twentyBytes) { c.setGlobalBlock (twentyBytes); }
    static void setSendCabBlockOnRequest (AmpConnection& c, bool send) { c.setSendCabBlockOnRequest (send); }
    static void beginCabinetLoad (AmpConnection& c, const juce::String& name, AmpConnection::CabinetLoadDone whenDone)
    {
        c.beginCabinetLoad (name, std::move (whenDone));
    }
    // The tuner has just been switched off with this voice on the amp.
    static void markVoiceDue (AmpConnection& c, unsigned char voice) { c.tunerVoice.switching (false, voice); }
    static MessageSender* sender (AmpConnection& c) { return c.getMessageSender(); }
    static void setPauses (AmpConnection& c, int handshakeMs, int updateModeMs) { c.setPauses (handshakeMs, updateModeMs); }
    static void setRandomSourceFactory (AmpConnection& c, Randomiser::SourceFactory factory)
    {
        c.setRandomSourceFactory (std::move (factory));
    }
};
