#include "app/ui/HoverTooltips.h"

HoverTooltips::HoverTooltips (juce::Component& ownerToWatch, int tooltipDelayMs)
    : owner (ownerToWatch), delayMs (tooltipDelayMs)
{
    owner.addMouseListener (this, true);
}

HoverTooltips::~HoverTooltips()
{
    owner.removeMouseListener (this);
    window = nullptr;
}

void HoverTooltips::mouseEnter (const juce::MouseEvent&) { ensureWindow(); }
void HoverTooltips::mouseMove (const juce::MouseEvent&)  { ensureWindow(); }

void HoverTooltips::mouseExit (const juce::MouseEvent& e)
{
    // Moving from one child to another also reports an exit; only a pointer
    // that is now outside the owner ends the tooltips.
    const auto where = e.getEventRelativeTo (&owner).position;
    if (! owner.getLocalBounds().toFloat().contains (where))
        window = nullptr;
}

void HoverTooltips::ensureWindow()
{
    if (window != nullptr)
        return;

    window = std::make_unique<juce::TooltipWindow> (nullptr, delayMs);
    window->setOpaque (false);
}
