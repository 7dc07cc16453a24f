#pragma once

#include "device/state/AmpConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A question about the connected device: a box (or dialog) whose answer ends
// in a message to that device. While one lives, the boxes opened after it
// began (the modal components above those open then) close as cancelled,
// result 0, when the device goes: its link is lost, or another device, or
// none, is identified since (for a device not identified when asked, one in
// update mode, when its link closes). Nothing the user answers afterwards may reach a
// device plugged in later; the asker checks deviceWent after the answer too,
// because a loss may come after the box closed and before its answer is
// acted on.
//
// Lives on the stack frame that asks, or with the callback of a box that
// answers later; one that outlives the connection (a box still open at
// shutdown) leaves the deleted connection alone. Message thread.
class DeviceQuestion : private juce::ChangeListener
{
public:
    explicit DeviceQuestion (AmpConnection& connection);
    ~DeviceQuestion() override;

    // True once the device the question was about is no longer the one
    // connected (also once the connection itself is gone).
    bool deviceWent() const noexcept;

    // Asks a yes/no question (ask runs the box and returns the answer) about
    // the device identified now: false when the answer is no or that device
    // went while it was open. With no connection, no model identified or off
    // the message thread, only the answer counts.
    static bool ask (AmpConnection* connection, const std::function<bool()>& ask);

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void closeBoxesOpenedSince();

    AmpConnection& connection;
    const std::weak_ptr<AmpConnection*> connectionLifetime;
    const AmpConnection::LinkWatch device;
    const DeviceModelRecord* const model;
    const int modalsBefore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceQuestion)
};
