/*
 * Repaints the part of the screen a watched window leaves when it is hidden, moved or deleted, by
 * asking the other showing desktop windows to repaint it. Each listener callback saves the stored
 * visibility or bounds, calls remember for the new state, then repaints the old area. attachTo
 * makes a repainter that deletes itself when its window is deleted.
 */
#include "widgets/ExposedAreaRepainter.h"

ExposedAreaRepainter::ExposedAreaRepainter (juce::Component& watched)
    : window (&watched)
{
    // Recorded before listening, so the first callback compares against the state at construction.
    remember (watched);
    watched.addComponentListener (this);
}

ExposedAreaRepainter::~ExposedAreaRepainter()
{
    if (window != nullptr)
        window->removeComponentListener (this);
}

void ExposedAreaRepainter::attachTo (juce::Component& watched)
{
    // Deleted in componentBeingDeleted, once the window's area is repainted.
    auto* repainter = new ExposedAreaRepainter (watched);
    // componentBeingDeleted deletes only repainters with this flag, so one kept as a member is
    // never deleted from inside.
    repainter->ownedByWindow = true;
}

void ExposedAreaRepainter::repaintBelow (juce::Rectangle<int> screenArea, const juce::Component* except)
{
    if (screenArea.isEmpty())
        return;

    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* below = desktop.getComponent (i);

        if (below == nullptr || below == except || ! below->isShowing())
            continue;

        // A nullptr source converts from screen coordinates: a window at screen x 100 and an area
        // at x 150 give local x 50, clipped to the window.
        const auto local = below->getLocalArea (nullptr, screenArea).getIntersection (below->getLocalBounds());
        if (! local.isEmpty())
            below->repaint (local);
    }
}

void ExposedAreaRepainter::remember (juce::Component& component)
{
    wasVisible = component.isVisible();
    // While hidden the bounds keep their last visible value, so a later hide or deletion repaints
    // where the window last showed.
    if (wasVisible)
        lastScreenBounds = component.getScreenBounds();
}

void ExposedAreaRepainter::componentVisibilityChanged (juce::Component& component)
{
    const bool showedBefore = wasVisible;
    remember (component);

    if (showedBefore && ! wasVisible)
        repaintBelow (lastScreenBounds, &component);
}

void ExposedAreaRepainter::componentMovedOrResized (juce::Component& component, bool, bool)
{
    const auto before = lastScreenBounds;
    remember (component);

    // A window that moves uncovers part of its old place too.
    if (wasVisible && before != lastScreenBounds)
        repaintBelow (before, &component);
}

void ExposedAreaRepainter::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);

    if (wasVisible)
        repaintBelow (lastScreenBounds, &component);

    wasVisible = false;
    // Cleared so the destructor does not remove the listener again from a component being deleted.
    window = nullptr;

    // Nothing touches members after this.
    if (ownedByWindow)
        delete this;
}
