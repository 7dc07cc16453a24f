#pragma once

#include "cabsim/model/LitePanelLayout.h"
#include "widgets/RandomWrapper.h"
#include "widgets/TorVanPanKnob.h"
#include "widgets/TorVanSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The compact cabinet panel of the amplifier with a lite cabinet of its own:
// one of nine cabinets, one of three microphones, on or off axis, and three
// levels, held in the connection's four-byte lite settings word. A cabinet,
// microphone or axis change uploads that choice's filters through the lite
// coefficient engine; a level travels as one byte of the word; the save
// button has the device keep its current lite settings.
//
// Owns its controls, their styles and the four outlines of its picture. It
// follows the connection and its cabinet list (each change message re-reads
// the lite word) and the connection's cabinet-edited value (the save button
// turns red). While the engine is busy with an upload the panel takes no
// input; it polls the engine until the upload is over, so a coalesced change
// message can never leave it disabled. Message thread only.
class TorVanLiteComponent : public RandomWrapper,
                            public juce::Button::Listener,
                            public juce::ComboBox::Listener,
                            public juce::Slider::Listener,
                            public juce::Value::Listener,
                            private juce::Timer
{
public:
    // valuePopups: the knobs show their value while dragged or hovered.
    TorVanLiteComponent (AmpConnection& connection, bool valuePopups);
    ~TorVanLiteComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void valueChanged (juce::Value&) override;

    // Loads the outlines of the current selections and lays out again.
    void updatePictures();

    // The information box of the selected cabinet.
    void showCabinetDescription();

    // What the dice button does: a random cabinet, microphone and axis shown
    // at once and uploaded in one send (nothing is sent without a model).
    void randomise();

    // Makes the dice draws repeatable (tests); 0 seeds each draw randomly.
    void setRandomSeed (juce::int64 seed) noexcept { randomSeed = seed; }

    int getSelectedCabinet() const { return cabinetSelector.getSelectedItemIndex(); }
    int getSelectedMicrophone() const { return microphoneSelector.getSelectedItemIndex(); }
    bool isOffAxis() const { return offAxisButton.getToggleState(); }
    int getLastByte0() const noexcept { return lastByte0; }
    bool isCabinetDrawn() const noexcept { return ! cabLine.isEmpty(); }
    bool isMicrophoneDrawn() const noexcept { return ! micLine.isEmpty(); }
    const LitePanelLayout::Result& getLayout() const noexcept { return layout; }
    juce::Colour getSaveColour() const noexcept { return saveColour; }

    static constexpr int busyPollMs = 50;
    static constexpr int popupHideMs = 2000;
    static constexpr juce::uint32 editedColour = 0xffd80a2e;

    juce::Label title;
    juce::ComboBox cabinetSelector, microphoneSelector;
    juce::TextButton offAxisButton;
    juce::Slider lowKnob, highKnob, levelFader;
    juce::ShapeButton saveButton { "save", juce::Colours::white, juce::Colours::white, juce::Colours::white };
    juce::ShapeButton infoButton { "torvanInfo", juce::Colours::white, juce::Colour (0xff575556), juce::Colours::white };

private:
    void timerCallback() override;
    void followEngine();
    void sendChoice();
    bool identified() const;
    int sliderPosition (const juce::Slider*) const;

    TorVanPanKnob knobStyle;
    TorVanSlider faderStyle;

    int lastByte0 = 255;
    juce::Colour saveColour { juce::Colours::white };
    juce::int64 randomSeed = 0;

    juce::Path cabLine, cabMask, micLine, micMask;
    juce::Path cabLineShown, cabMaskShown, micLineShown, micMaskShown;
    LitePanelLayout::Result layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanLiteComponent)
};
