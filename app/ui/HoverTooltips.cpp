#include "app/ui/HoverTooltips.h"

#include "app/ui/model/TooltipPlacement.h"

namespace
{
    // A tooltip window made to show one tip by hand needs neither the whole
    // desktop's mouse (listening to it starts the desktop's pointer poll) nor
    // its own showing rule, which polls on a timer of its private base. A
    // C-style cast is the language's one way to reach a private base.
    void stopWatchingThePointer (juce::TooltipWindow& tipWindow)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&tipWindow);
        ((juce::Timer*) &tipWindow)->stopTimer();
    }
}

HoverTooltips::HoverTooltips (juce::Component& ownerToWatch, int tooltipDelayMs)
    : owner (ownerToWatch), delayMs (tooltipDelayMs)
{
    owner.addMouseListener (this, true);
}

HoverTooltips::~HoverTooltips()
{
    stopTimer();
    owner.removeMouseListener (this);
    hideTip();
}

juce::String HoverTooltips::getTipShowing() const
{
    return window != nullptr && window->isVisible() ? tipShowing : juce::String();
}

void HoverTooltips::mouseEnter (const juce::MouseEvent& e) { pointerOn (e); }
void HoverTooltips::mouseMove (const juce::MouseEvent& e)  { pointerOn (e); }

juce::String HoverTooltips::tipOf (juce::Component& component)
{
    // The framework's rule for a tip: the component's own, unless a button
    // is held, another window is modal or the program is not in front.
    if (! juce::Process::isForegroundProcess() || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return {};

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        if (! component.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}

void HoverTooltips::pointerOn (const juce::MouseEvent& e)
{
    const auto at = e.getScreenPosition();

    // The framework makes up a move where the pointer stands whenever a
    // component moves, shows or hides (the tip's own window included): only a
    // pointer that moved, or a component that came under it, counts.
    if (at == pointerAt && e.eventComponent == under.getComponent())
        return;

    if (at != pointerAt)
        pressedAt.reset();

    pointerAt = at;
    under = e.eventComponent;

    const bool showing = getTipShowing().isNotEmpty();
    // A tip that just went passes on to the next component the pointer
    // reaches, not back to the one it stood on when the tip went.
    const bool justLeft = tipLeftAt != 0 && juce::Time::getMillisecondCounter() - tipLeftAt < passOnMs
                          && under != leftOn;

    if (showing && under == tipOwner)
    {
        // Over the same component the tip stays, beside the pointer.
        showTipFor (*under);
        return;
    }

    if ((showing || justLeft) && tipOf (*under).isNotEmpty())
    {
        // A neighbour's tip takes the place of the one showing at once.
        stopTimer();
        showTipFor (*under);
        return;
    }

    if (showing)
        tipLeft();

    startTimer (delayMs);
}

void HoverTooltips::mouseExit (const juce::MouseEvent& e)
{
    // Moving from one child to another also reports an exit, followed by the
    // entry into the other, which decides about the tip. The pointer has left
    // the owner when the exit lies outside it, or when it went onto another
    // window (a pop-up) over it.
    const auto where = e.getEventRelativeTo (&owner).position;
    const auto* next = e.source.getComponentUnderMouse();
    const bool stillInside = owner.getLocalBounds().toFloat().contains (where)
                             && (next == nullptr || next == &owner || owner.isParentOf (next));
    if (stillInside)
        return;

    under = nullptr;
    hideTip();
    stopTimer();
}

void HoverTooltips::mouseDown (const juce::MouseEvent& e)
{
    // As the framework does: no tip where the pointer pressed until it moves;
    // a tip the press took away counts as one that just went, so a
    // neighbour's tip reached within passOnMs shows at once.
    pointerAt = e.getScreenPosition();
    pressedAt = pointerAt;
    takeTipAway();
    stopTimer();
}

void HoverTooltips::mouseDrag (const juce::MouseEvent& e)
{
    pointerAt = e.getScreenPosition();
    takeTipAway();
    stopTimer();
}

void HoverTooltips::takeTipAway()
{
    if (getTipShowing().isNotEmpty())
        tipLeft();
    else
        window = nullptr;
}

void HoverTooltips::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // The wheel dismisses a tip; it comes back once the pointer rests again.
    hideTip();
    if (under != nullptr)
        startTimer (delayMs);
}

void HoverTooltips::timerCallback()
{
    stopTimer();

    if (under != nullptr && under->isShowing() && pressedAt != pointerAt)
        showTipFor (*under);
}

void HoverTooltips::showTipFor (juce::Component& component)
{
    const auto tip = tipOf (component);
    if (tip.isEmpty())
    {
        hideTip();
        return;
    }

    if (window == nullptr)
    {
        window = std::make_unique<juce::TooltipWindow> (nullptr, delayMs);
        stopWatchingThePointer (*window);
        window->setOpaque (false);
    }

    const auto pointer = pointerAt;
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (pointer);
    const auto area = display != nullptr ? display->userArea : juce::Rectangle<int>();

    // The look-and-feel sizes the tip and puts its corner on the point it is
    // given; the point given is the place beside the pointer.
    const auto size = window->getLookAndFeel().getTooltipBounds (tip, pointer, area);
    const auto place = TooltipPlacement::besidePointer (pointer, size.getWidth(), size.getHeight(), area);
    if (! place.has_value())
    {
        hideTip();
        return;
    }

    // The same window shows the next tip and follows the pointer: no window
    // goes and comes back between two tips.
    window->displayTip (place->getPosition(), tip);
    tipShowing = tip;
    tipOwner = &component;
    tipLeftAt = 0;
}

void HoverTooltips::tipLeft()
{
    hideTip();
    tipLeftAt = juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter());
    leftOn = under;
}

void HoverTooltips::hideTip()
{
    window = nullptr;
    tipShowing.clear();
    tipOwner = nullptr;
    tipLeftAt = 0;
}
