#include "cabsim/SelectionWindow.h"

#include "device/state/AmpConnection.h"

SelectionWindow::SelectionWindow (const juce::String& title, juce::Colour background, AmpConnection& connectionToUse,
                                  juce::Point<int> topLeft, bool cabinet)
    : DocumentWindow (title, background, DocumentWindow::allButtons, true),
      connection (connectionToUse)
{
    setUsingNativeTitleBar (true);
    setAlwaysOnTop (false);

    setResizable (true, true);

    // Sized first, then placed by its corner: a new window already has a
    // size of its own, so centring it anywhere first would put the corner
    // half that size up and left, over the strip's Cab and Mic buttons.
    const int w = cabinet ? cabinetWidth : microphoneWidth;
    const int h = cabinet ? cabinetHeight : microphoneHeight;
    setSize (w, h);
    setTopLeftPosition (topLeft);

    // The native frame as it is now; Linux may not know it yet (then none).
    juce::BorderSize<int> frame;
    if (auto* peer = getPeer())
        if (const auto known = peer->getFrameSizeIfPresent())
            frame = *known;
    constrainer.setMinimumSize ((int) (w * 0.625), (int) (h * 0.625));
    constrainer.setMaximumSize (std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    constrainer.setFixedAspectRatio ((double) (w + frame.getLeftAndRight()) / (double) (h + frame.getTopAndBottom()));
    setConstrainer (&constrainer);

    // Not brought to the front here: on X11 that would map the window before
    // the strip shows it; showing it brings it to the front.
    connection.addChangeListener (this);
}

SelectionWindow::~SelectionWindow()
{
    connection.removeChangeListener (this);
    setConstrainer (nullptr);
    clearContentComponent();
}

void SelectionWindow::closeButtonPressed()
{
    connection.sendSystemChange();
    setVisible (false);
}

void SelectionWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &connection)
        setVisible (false);
}
