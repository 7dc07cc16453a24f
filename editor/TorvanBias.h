#pragma once

#include "widgets/DeviceBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// The power-valve bias a cabinet-simulator amplifier measures, as a bar
// between Cold and Hot coloured by whether it is low, right or high. While
// shown it asks the device every 20 ms (only a product with a bias
// readout is asked); each reply updates SystemValue::bias, whose change
// message moves the bar. The user cannot move the bar. Owned by the device
// settings page and shown only inside its bias window. Message thread.
class TorvanBias : public juce::Component,
                   public juce::Button::Listener,
                   public juce::Slider::Listener,
                   private juce::Timer,
                   public juce::ChangeListener
{
public:
    explicit TorvanBias (AmpConnection& connection);
    ~TorvanBias() override;

    void visibilityChanged() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    // Every change message of the broadcasters the bindings name (the
    // connection, its lists) comes here and is handed on to them.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { bindings.handleChange (source); }

    void resized() override;
    void paint (juce::Graphics&) override;

    bool isPolling() const { return isTimerRunning(); }

    juce::Slider biasBar;
    juce::Label biasLabel;
    juce::ShapeButton biasInfoButton;

private:
    void timerCallback() override;

    AmpConnection& connection;
    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvanBias)
};
