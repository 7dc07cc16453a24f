#pragma once

#include "device/state/CabinetValues.h"
#include "widgets/DeviceBindings.h"
#include "widgets/TorVanTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AmpConnection;

// The microphone chooser of one cabinet channel: six tiles in a 2 x 3 grid,
// each with the microphone's outline and a radio button with its name, and
// an AXIS button below them (on = off axis). Each microphone remembers its
// axis per channel (the connection's axis memory): choosing a microphone
// restores the axis it had the last time on this channel.
//
// One user action, one coefficient upload: a microphone choice sends its
// remembered axis and the microphone, an AXIS change the axis and the
// microphone, each followed by a single upload. It follows the cabinet list
// without sending anything back. A microphone value past the list counts as
// the first microphone. Owns its buttons, outlines and button style; listens
// to the cabinet list until destroyed. Message thread only.
class TorvanMicSelectComponent : public juce::Component,
                                 public juce::Button::Listener
{
public:
    static constexpr int microphoneCount = CabParam::microphone.highest + 1;

    TorvanMicSelectComponent (AmpConnection& connection, int channel);
    ~TorvanMicSelectComponent() override;

    void buttonClicked (juce::Button*) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Re-reads each microphone's remembered axis into its outline, then
    // repaints and lays out again.
    void updateIcons();

    int getSelectedMicrophone() const noexcept { return selectedMicrophone; }
    // The tile under a point of the chooser, or -1.
    int tileAt (juce::Point<int> point) const;
    // Whether microphone i is drawn in its off-axis variant.
    bool isDrawnOffAxis (int microphone) const { return drawnOffAxis[(size_t) microphone]; }

    juce::TextButton& getButton (int microphone) { return buttons[(size_t) microphone]; }
    juce::Rectangle<int> getTile (int microphone) const { return tiles[(size_t) microphone]; }
    juce::TextButton axisButton { "AXIS" };

    const int channel;
    const int microphoneParamId, axisParamId;

private:
    int microphoneFromList() const;
    void choose (int microphone);

    AmpConnection& connection;
    std::array<juce::Rectangle<int>, microphoneCount> tiles;
    std::array<juce::Path, microphoneCount> outlines;
    std::array<juce::Path, microphoneCount> outlinesShown;
    std::array<bool, microphoneCount> drawnOffAxis {};
    std::array<juce::TextButton, microphoneCount> buttons;
    juce::Rectangle<int> selectedTile;
    int selectedMicrophone = 0;
    TorVanTextButton buttonStyle;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvanMicSelectComponent)
};
