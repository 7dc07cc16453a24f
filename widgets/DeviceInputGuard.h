#pragma once

#include "device/state/AmpConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// What the user opened or began for a device ends when that device goes: its
// link is lost, or another device, or none, is identified since (the rule of
// DeviceQuestion, for what is not a box).
//  - Drop-downs: every open pop-up menu (a choice box's list, a view's menu)
//    is dismissed, choosing nothing. The library's menus too, though their
//    files are not the device's: the library makes its sections afresh at
//    each change of the connection, and an entry chosen from a menu whose
//    section has gone would do nothing.
//  - Presses: an edit a view makes while the mouse press it comes from is
//    held (or being released) is dropped when that press began before the
//    device now connected was identified: a knob or slider still dragged
//    after a pull sends nothing to what connects next, while a press begun
//    since sends as always. The connection asks mayEdit before each edit a
//    control sends (its mayEdit hook). When such a press ends, every bound
//    control shows the device's value again (DeviceBindings::showAllBound),
//    since the dragged control moved without its value going anywhere.
//
// Traced (the program's input trace is on), it writes each menu it closes
// and each press whose edits it drops to the log ("Device Input"), so that a
// script driving the program can tell its closing from a menu closed
// otherwise; untraced, it writes nothing.
//
// One lives as long as the application's connection, made after it and
// destroyed before it. Message thread.
class DeviceInputGuard : private juce::ChangeListener,
                         private juce::MouseListener
{
public:
    DeviceInputGuard (AmpConnection& connection, bool traced);
    ~DeviceInputGuard() override;

    // False while the mouse press being handled began for a device that has
    // gone since. Off the message thread always true: only the user's input
    // is judged here.
    bool mayEdit();

private:
    // The device as it stood at a moment: the link then and the model
    // identified then.
    struct DeviceMark
    {
        AmpConnection::LinkWatch link;
        const DeviceModelRecord* model;
    };

    struct Press
    {
        juce::Time downAt;
        DeviceMark device;
        bool dropped = false;
    };

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    DeviceMark markNow() const noexcept;
    bool went (const DeviceMark& mark) const noexcept;
    void notePress();
    void endPress();

    AmpConnection& connection;
    const bool traced;
    DeviceMark seen;
    std::optional<Press> press;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceInputGuard)
};
