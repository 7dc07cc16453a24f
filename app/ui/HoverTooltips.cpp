#include "app/ui/HoverTooltips.h"

HoverTooltips::HoverTooltips (juce::Component& ownerToWatch, int tooltipDelayMs, int pointerRestMs)
    : owner (ownerToWatch), delayMs (tooltipDelayMs), restMs (pointerRestMs)
{
    owner.addMouseListener (this, true);
}

HoverTooltips::~HoverTooltips()
{
    stopTimer();
    owner.removeMouseListener (this);
    window = nullptr;
}

void HoverTooltips::mouseEnter (const juce::MouseEvent&) { pointerActive(); }
void HoverTooltips::mouseMove (const juce::MouseEvent&)  { pointerActive(); }
void HoverTooltips::mouseUp (const juce::MouseEvent&)    { pointerActive(); }

void HoverTooltips::mouseExit (const juce::MouseEvent& e)
{
    // Moving from one child to another also reports an exit; only a pointer
    // that is now outside the owner ends the tooltips.
    const auto where = e.getEventRelativeTo (&owner).position;
    if (! owner.getLocalBounds().toFloat().contains (where))
        timerCallback();
}

void HoverTooltips::pointerActive()
{
    if (window == nullptr)
    {
        window = std::make_unique<juce::TooltipWindow> (nullptr, delayMs);
        window->setOpaque (false);
    }
    startTimer (restMs);
}

void HoverTooltips::timerCallback()
{
    stopTimer();
    window = nullptr;
}
