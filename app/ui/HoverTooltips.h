#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Gives the components inside one owner their tooltips, but only while the
// pointer is inside the owner. A framework tooltip window polls all the time
// it exists (its own timer, and the desktop's pointer poll that its global
// mouse listener starts), so it is made when the pointer comes in or moves
// and dropped when the pointer leaves the owner: a window nobody points at
// costs nothing. The owner outlives this object. Message thread only.
class HoverTooltips : public juce::MouseListener
{
public:
    HoverTooltips (juce::Component& owner, int delayMs);
    ~HoverTooltips() override;

    bool isActive() const noexcept { return window != nullptr; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void ensureWindow();

    juce::Component& owner;
    const int delayMs;
    std::unique_ptr<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltips)
};
