#pragma once

#include "app/ui/model/MainWindowGeometry.h"
#include "app/ui/MainViewSources.h"
#include "widgets/WaitingEventDispatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;
class WindowManager;

// The program's single top-level window. It carries the main component, opens
// where it was last closed, and fits its size limits to each identified
// product: cabinet simulators get a locked aspect ratio and no maximise
// button, and their window grows or shrinks sideways
// when their patches panel is shown or hidden (the top bar tells it through
// the window manager's change message). Its close button quits. It is
// created hidden; the application shows it after the start-up delay, and
// deleting it deletes the cabinet editor's floating selection windows. Its
// frames dispatch the display's events that wait unread (WaitingEventDispatcher).
// A resize corner at the bottom right resizes it within its limits; a locked
// ratio holds whoever sets the size (the corner, the window manager's frame,
// a stored position), so a view drawn to that ratio stays whole.
// Message thread.
class MainWindow : public juce::DocumentWindow,
                   public juce::ChangeListener
{
public:
    MainWindow (const juce::String& title, MainViewSources sources);
    ~MainWindow() override;

    // Stores the window's place and size in the settings (also done when it
    // is deleted).
    void storePosition();

    void closeButtonPressed() override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Recomputes the limits for the connected product on the work area of
    // the display the window is on. Without an identified model the last
    // limits stay.
    MainWindowGeometry::SizeLimits getWindowSizeLimits();

    // Makes room for (or gives back) the patches panel of a cabinet-simulation
    // product; nothing changes when the panel is already in that state, nor
    // for a product beside which the panel never shows (the board).
    void setPatchesPanelShown (bool show);

    MainComponent& getMainComponent() const noexcept { return *mainComponent; }
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return constrainer; }
    bool isPatchesPanelShown() const noexcept { return patchesPanelShown; }

private:
    void fitToProduct();
    void bringToFrontIfShown();
    static bool makesRoomForLibrary (const ViewSelection::Inputs& state);
    void setConstrainerLimits (const MainWindowGeometry::SizeLimits& limits);
    void applyConstrainer();
    juce::BorderSize<int> frameBorders() const;
    void keepFixedRatio();

    MainViewSources sources;
    MainWindowGeometry::SizeLimits sizeLimits;
    bool patchesPanelShown = false;
    juce::ComponentBoundsConstrainer constrainer;
    // The last bounds that kept the locked ratio: which side a size from
    // outside changed most is judged against them.
    juce::Rectangle<int> ratioKeptBounds;
    bool fittingRatio = false;
    MainComponent* mainComponent = nullptr;   // owned as the window's content
    // The application's window manager, which outlives this window.
    WindowManager* windowManager = nullptr;
    // Input the display sent while the program waited on a reply is
    // dispatched on the window's next frame, not when the pointer next moves.
    WaitingEventDispatcher waitingEvents { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
