#pragma once

#include "cabsim/CabStrip.h"
#include "cabsim/MasterStrip.h"
#include "cabsim/RoomStrip.h"
#include "cabsim/TorVanEQ.h"
#include "cabsim/TorVanVisual.h"
#include "widgets/DeviceBindings.h"

class AmpConnection;

// Editor view for the dual-channel cabinet simulator: the two cabinet
// pictures side by side on top (the second one mirrored), and below them
// the strips of cabinet one, cabinet two, the room and the master. It holds
// no parameter logic of its own: the strips and pictures talk to the device.
// The equaliser slides in over the pictures for the channel whose EQ button
// is on (at most one is) and out again when none is or its cross is pressed.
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
    // Every change message of the broadcasters the bindings name (the
    // connection, its lists) comes here and is handed on to them.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { bindings.handleChange (source); }


    // Sets the EQ buttons without notification, gives the equaliser the
    // channel (0 none) and slides it in when a button is on, else out.
    void showEqualiser (bool cabOneOn, bool cabTwoOn, bool masterOn, int channel);

    // How long the equaliser takes to slide in or out.
    static constexpr int slideMs = 250;

    // Share of the height the pictures take on top.
    static constexpr double topShare = 0.375;

    AmpConnection& connection;
    TorVanVisual visualOne, visualTwo;
    CabStrip cabOne, cabTwo;
    MasterStrip master;
    RoomStrip room;
    TorVanEQ equaliser;

private:
    void followConnection();
    void followSettings();

    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanDovane)
};
