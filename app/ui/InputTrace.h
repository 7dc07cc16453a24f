#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A trace of the pointer presses and keys the program takes, one log line
// each, for scripts that drive the program from outside: a script that
// clicks can tell a press the program never got as a control's press (it
// went to another window, to a control that was switched off, or was held
// back by a box that keeps the input) from one it took and has yet to act
// on, and so never clicks twice where it clicked once. Made only when the
// environment variable PELLMARCH_TRACE_INPUT is set; without it nothing is
// watched. Lines:
//   INPUT -- Press: <component> in "<window>" at X, Y[, N clicks][, held back][, switched off]
//   INPUT -- Key: <key> to <component> in "<window>"[, held back]
//   INPUT -- Keys taken by "<window>"
//   INPUT -- Pointer left "<window>" for X, Y
//   INPUT -- Switched off: <component>
//   INPUT -- Switched on: <component>
// where X, Y is the press's place in its window, "held back" a press a modal
// box kept from its window, and "switched off" a press on a disabled
// component (or one inside a disabled parent). A key "held back" is one a
// box that destroys something did not take: it came before the box could be
// seen, or was held down since then (FreshKeys); "Keys taken by" says when
// such a box begins to take keys. The pointer's leaving is
// written once it has left every component of the program (X, Y the place on
// the screen it went to), after the component it left has heard of it: a
// knob's value popup, for one, has gone by then. A press whose component is
// deleted while it takes the press is not written (the framework tells the
// listeners nothing more of it). "Switched off" and "Switched on" say when a
// watched component (watchSwitching) stops or starts taking input, as the
// cabinet editor does while its filters go to the device: a script waits
// for that instead of guessing. Message thread only.
class InputTrace : private juce::MouseListener,
                   private juce::FocusChangeListener,
                   private juce::KeyListener,
                   private juce::ComponentListener
{
public:
    // The trace when the environment asks for it, else null.
    static std::unique_ptr<InputTrace> fromEnvironment();

    InputTrace();
    ~InputTrace() override;

    // What a line says of a component: its class and, when it has one, its
    // name in quotes.
    static juce::String describe (const juce::Component& component);

    // Writes each switch of the component and of its children at this moment
    // (the main window's content and its views) between taking input and
    // not. The trace lets go of each when it is deleted.
    void watchSwitching (juce::Component& top);

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;
    void componentEnablementChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    // The component the keys go to first; the trace listens to it.
    juce::Component::SafePointer<juce::Component> keyTarget;

    // The components whose switching is written.
    juce::Array<juce::Component::SafePointer<juce::Component>> switching;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputTrace)
};
