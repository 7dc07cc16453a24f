#pragma once

#include "cabsim/CabStrip.h"
#include "cabsim/MasterStrip.h"
#include "cabsim/RoomStrip.h"
#include "cabsim/TorVanVisual.h"

class AmpConnection;

// The editor view of the two-channel cabinet simulator: the two cabinet
// pictures side by side on top (the second one mirrored), and below them
// the strips of cabinet one, cabinet two, the room and the master. It holds
// no parameter logic of its own: the strips and pictures talk to the device.
//
// Follows the connection, its cabinet list and its system list; every
// message is ignored unless the two-channel product is connected. A
// connection message re-reads the room width and selects the current slot
// again (only while a model is identified: after a link loss during a
// firmware upgrade the product stays known but the model does not).
// Message thread only.
class TorVanDovane : public juce::Component,
                     public juce::ChangeListener
{
public:
    explicit TorVanDovane (AmpConnection& connection);
    ~TorVanDovane() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Share of the height the pictures take on top.
    static constexpr double topShare = 0.375;

    AmpConnection& connection;
    TorVanVisual visualOne, visualTwo;
    CabStrip cabOne, cabTwo;
    MasterStrip master;
    RoomStrip room;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanDovane)
};
