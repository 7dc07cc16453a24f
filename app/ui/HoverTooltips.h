#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// Shows the tooltips of the components inside one owner in the framework's
// tooltip window, as that window shows them: once the pointer has rested
// delayMs on a component with a tip, the tip shows; it stays while the
// pointer moves over the same component, and passes at once to the tip of a
// component the pointer moves onto (also one reached within a moment of a
// tip going, or of a press or drag taking it away); a component without a
// tip, a press, a drag, the wheel or leaving the owner take it away. The tip stands beside the pointer, where
// the framework puts its tips, and follows the pointer over its component, so
// that the pointer never comes onto it.
//
// Nothing here polls. The framework's window, left to itself, watches the
// pointer on a timer and through the desktop's pointer poll for as long as
// it exists; a window nobody touches would wake the program ten times a
// second for ever. So the owner's own mouse events (its children's included)
// say when the pointer moves and rests, a one-shot timer runs only while the
// pointer has moved and not yet rested, and the window is made to show its
// tips by hand, kept from watching, and dropped with its tip. The owner
// outlives this object. Message thread only.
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

    // How soon after a tip went the tip of the next component shows without
    // a rest (the framework's own moment).
    static constexpr juce::uint32 passOnMs = 500;

private:
    void pointerOn (const juce::MouseEvent&);
    void hideTip();
    void tipLeft();
    // A press or drag: the tip goes as if the pointer had left it.
    void takeTipAway();
    void showTipFor (juce::Component&);
    static juce::String tipOf (juce::Component&);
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
    // The component whose tip shows, and when the pointer last moved off a
    // tip, or a press or drag took it away (0: not since the wheel, or the
    // pointer's leaving the owner).
    juce::Component::SafePointer<juce::Component> tipOwner;
    juce::uint32 tipLeftAt = 0;
    // The component under the pointer when the tip went.
    juce::Component::SafePointer<juce::Component> leftOn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltips)
};
