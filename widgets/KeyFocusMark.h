#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Which control the keyboard reaches, for the looks to mark. A control is
// marked while it holds the keyboard focus that it took from the keys (Tab),
// not from a click nor from the program moving the focus after one: a knob
// turned or a button pressed with the mouse keeps its own looks. Each change of the focus
// repaints the control that lost the mark and the one that took it.
// Message thread only.
namespace KeyFocusMark
{
    // Starts following the focus, and has the server report a held key's
    // repeats as presses alone (HeldKeys); the application calls it once.
    // Before that, nothing is marked.
    void follow();

    // True when the component holds the focus and it came from the keys.
    bool isMarked (const juce::Component& component);

    // Lets Tab reach a knob or fader: the framework's slider takes no focus
    // of its own, but once it has the keys its arrow keys step it (up and
    // right forward, down and left back, without modifiers) by its interval,
    // or a hundredth of its range when it has none, through its own
    // listeners as a drag moves it.
    void letKeysReach (juce::Slider& slider);
}
