#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// A floating window of the cabinet editor that holds one cabinet or
// microphone chooser. The WindowManager owns it (one slot per channel and
// kind); it is only shown and hidden between the strip's button presses and
// deleted with the main window, so the chooser inside keeps its state.
//
// Closing it hides it and tells the editor (system-list change message); any
// change message of the connection (model identified, link lost) hides it.
// Its aspect ratio is fixed and it does not shrink below 62.5 % of its first
// size. Message thread only.
class SelectionWindow : public juce::DocumentWindow,
                        public juce::ChangeListener
{
public:
    // topLeft: where its top-left corner goes (the main window's top-left
    // moved 100 pixels down). Cabinet windows start at 700 x 525, microphone
    // windows at 400 x 475; the kind is said, not read from the title, which
    // a translation may change.
    SelectionWindow (const juce::String& title, juce::Colour background, AmpConnection& connection,
                     juce::Point<int> topLeft, bool cabinetWindow);
    ~SelectionWindow() override;

    void closeButtonPressed() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    static constexpr int cabinetWidth = 700, cabinetHeight = 525;
    static constexpr int microphoneWidth = 400, microphoneHeight = 475;
    static constexpr juce::uint32 backgroundColour = 0xff231f20;

private:
    AmpConnection& connection;
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectionWindow)
};
