#pragma once

#include "device/state/CabinetValues.h"
#include "widgets/DeviceBindings.h"
#include "widgets/TorVanTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AmpConnection;

// The cabinet chooser of one cabinet channel: 24 tiles in a 6 x 4 grid, each
// with the cabinet's outline and a radio button with its name. A click on a
// tile or its button chooses that cabinet: the channel's cabinet parameter
// goes to the device, then one coefficient upload. Clicking the cabinet chosen
// last in this chooser again sends nothing. It follows the cabinet list (the
// device's values, a loaded patch) without sending anything back.
//
// A cabinet value past the list shows no cabinet as chosen. Owns its buttons,
// outlines and button style; listens to the cabinet list until destroyed.
// Message thread only.
class TorvanCabSelectComponent : public juce::Component,
                                 public juce::Button::Listener
{
public:
    // A tile for every cabinet the value takes, "DI" first.
    static constexpr int cabinetCount = CabParam::cabinet.highest + 1;

    TorvanCabSelectComponent (AmpConnection& connection, int channel);
    ~TorvanCabSelectComponent() override;

    void buttonClicked (juce::Button*) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

    // The cabinet whose button is on, or -1.
    int getChosenCabinet() const;
    // The tile under a point of the chooser, or -1.
    int tileAt (juce::Point<int> point) const;

    juce::TextButton& getButton (int cabinet) { return buttons[(size_t) cabinet]; }
    juce::Rectangle<int> getTile (int cabinet) const { return tiles[(size_t) cabinet]; }

    const int channel;
    const int cabinetParamId;

private:
    void selectFromList();

    AmpConnection& connection;
    std::array<juce::Rectangle<int>, cabinetCount> tiles;
    std::array<juce::Path, cabinetCount> outlines;
    std::array<juce::Path, cabinetCount> outlinesShown;
    std::array<juce::TextButton, cabinetCount> buttons;
    juce::Rectangle<int> selectedTile;
    TorVanTextButton buttonStyle;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvanCabSelectComponent)
};
