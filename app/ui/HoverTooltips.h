#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Gives the components inside one owner their tooltips, but only while the
// pointer is inside the owner and moving now and then. A framework tooltip
// window polls all the time it exists (its own timer, and the desktop's
// pointer poll that its global mouse listener starts), so it is made when the
// pointer comes in or moves, and dropped when the pointer leaves the owner or
// has rested for restMs (a tip stays up that long, as desktop tooltips do):
// a window nobody moves over costs nothing. The owner outlives this object.
// Message thread only.
class HoverTooltips : public juce::MouseListener,
                      private juce::Timer
{
public:
    static constexpr int defaultRestMs = 5000;

    HoverTooltips (juce::Component& owner, int delayMs, int restMs = defaultRestMs);
    ~HoverTooltips() override;

    bool isActive() const noexcept { return window != nullptr; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void pointerActive();
    void timerCallback() override;

    juce::Component& owner;
    const int delayMs, restMs;
    std::unique_ptr<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltips)
};
