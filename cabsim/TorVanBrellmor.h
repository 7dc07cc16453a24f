#pragma once

#include "cabsim/CabStrip.h"
#include "cabsim/MasterStrip.h"
#include "cabsim/PowerAmp.h"
#include "cabsim/RoomStrip.h"
#include "cabsim/TorVanEQ.h"
#include "cabsim/TorVanVisual.h"
#include "widgets/DeviceBindings.h"

class AmpConnection;

// Editor view for the single-channel cabinet simulator (the pedal): the
// cabinet picture on top, the power-amp row under it, and the strips of the
// cabinet, the room and the master at the bottom. It holds no parameter
// logic of its own: the sections talk to the device. The master equaliser
// (the only one here) slides in over the picture while the master strip's
// EQ button is on, and out when it goes off or the cross is pressed.
//
// Follows the connection, its cabinet list and its system list; a
// connection message re-initialises it (power amp shown, one-channel
// picture; the room strip re-reads its own width).
// Message thread only.
class TorVanBrellmor : public juce::Component,
                       public juce::ChangeListener
{
public:
    explicit TorVanBrellmor (AmpConnection& connection);
    ~TorVanBrellmor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    // Every change message of the broadcasters the bindings name (the
    // connection, its lists) comes here and is handed on to them.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { bindings.handleChange (source); }


    // Slides the equaliser in over the picture, or out above the view.
    void showEqualiser (bool show);

    static constexpr int slideMs = 250;

    // Share of the height the picture takes on top.
    static constexpr double topShare = 0.3;

    AmpConnection& connection;
    TorVanVisual visual;
    PowerAmp powerAmp;
    CabStrip cab;
    RoomStrip room;
    MasterStrip master;
    TorVanEQ equaliser;

private:
    void followConnection();
    void followSettings();

    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanBrellmor)
};
