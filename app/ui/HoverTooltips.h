#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// Shows the tooltips of the components inside one owner in the framework's
// tooltip window. Once the pointer has rested delayMs on a component with a
// tip, the tip shows beside the pointer, where the framework puts its tips,
// and stays until the pointer moves, presses, drags, scrolls or leaves the
// owner; a resting pointer gets its tip once.
//
// Nothing here polls. The framework's window, left to itself, watches the
// pointer on a timer and through the desktop's pointer poll for as long as
// it exists; a window nobody touches would wake the program ten times a
// second for ever. So the owner's own mouse events (its children's included)
// say when the pointer moves and rests, a one-shot timer runs only while the
// pointer has moved and not yet rested, and the window is made to show one
// tip, kept from watching, and dropped with that tip. The owner outlives
// this object. Message thread only.
class HoverTooltips : public juce::MouseListener,
                      private juce::Timer
{
public:
    HoverTooltips (juce::Component& owner, int delayMs);
    ~HoverTooltips() override;

    // Whether the pointer is being waited on to rest (the only time this
    // object has a timer running).
    bool isActive() const noexcept { return isTimerRunning(); }

    // The tip showing now, empty when none, and the window that shows it.
    juce::String getTipShowing() const;
    const juce::TooltipWindow* getTipWindow() const noexcept { return window.get(); }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void pointerOn (const juce::MouseEvent&);
    void hideTip();
    void showTipFor (juce::Component&);
    void timerCallback() override;

    juce::Component& owner;
    const int delayMs;

    // Where the pointer was last seen and over which of the owner's
    // components (none once it has left it).
    juce::Point<int> pointerAt;
    juce::Component::SafePointer<juce::Component> under;
    // Where the last press was: no tip shows there until the pointer moves.
    std::optional<juce::Point<int>> pressedAt;

    std::unique_ptr<juce::TooltipWindow> window;
    juce::String tipShowing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltips)
};
