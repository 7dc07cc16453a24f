#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Repaints the program's windows below a window that is hidden or deleted.
//
// Our windows keep no background of their own on X11, so when a window on
// top goes away the server leaves its last picture in the uncovered area and
// sends an expose event for it. That event can sit unread in the X client's
// queue: a request that waits for a reply (the mouse-position query of the
// tooltip's timer, for one) reads every event that came before the reply
// into the queue, and the framework only reads the queue when new data
// arrives on the connection. Without a compositor nothing else redraws the
// area, so the old picture stays until the next mouse movement. The window
// therefore asks for the repaint itself: at once, and also where no main
// window's frame hands the waiting event over (WaitingEventDispatcher).
//
// Watches one top-level window (its own visibility, not its parent's). Message thread.
class ExposedAreaRepainter : private juce::ComponentListener
{
public:
    explicit ExposedAreaRepainter (juce::Component& window);
    ~ExposedAreaRepainter() override;

    // Gives the window a repainter of its own that lasts as long as the
    // window does and goes with it, for windows whose owner keeps none (the
    // alert windows that the look-and-feel hands out).
    static void attachTo (juce::Component& window);

    // Asks every showing desktop window except `except` to repaint the part
    // of the screen area that lies on it.
    static void repaintBelow (juce::Rectangle<int> screenArea, const juce::Component* except);

private:
    void componentVisibilityChanged (juce::Component& component) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component& component) override;
    void remember (juce::Component& component);

    juce::Component::SafePointer<juce::Component> window;
    juce::Rectangle<int> lastScreenBounds;
    bool wasVisible = false;
    bool ownedByWindow = false;

    JUCE_DECLARE_NON_COPYABLE (ExposedAreaRepainter)
};
