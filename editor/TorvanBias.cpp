/*
 * Shows the device's power-valve bias as a vertical bar that the user cannot move. While visible,
 * a timer asks the connection for a new reading every poll interval. The value arrives through the
 * bound system parameter and sets the bar with a synchronous notification, which only recolours
 * the bar through sliderValueChanged. paint adds the Hot and Cold marks, and the info button opens
 * the instructions.
 */
#include "editor/TorvanBias.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "editor/model/BiasReadout.h"
#include "widgets/OKCancelBox.h"

TorvanBias::TorvanBias (AmpConnection& connectionToUse)
    : biasInfoButton ("biasInfo", juce::Colour (0xffffffff), juce::Colour (0xff575556), juce::Colour (0xffffffff)),
      connection (connectionToUse)
{
    addAndMakeVisible (biasBar);
    biasBar.setSliderStyle (juce::Slider::LinearBarVertical);
    // The bar runs from 0 to barMaximum in whole steps, matching the one-byte system value.
    biasBar.setRange (0.0, BiasReadout::barMaximum, 1.0);
    biasBar.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    biasBar.setValue (0.0, juce::dontSendNotification);
    biasBar.setName (inCapitals (TRANS (UiStrings::bias)));
    // Ignoring the mouse keeps the bar a readout only.
    biasBar.setInterceptsMouseClicks (false, false);
    // The bar listens to itself so each new value recolours its track.
    biasBar.addListener (this);

    addAndMakeVisible (biasLabel);
    biasLabel.setText (inCapitals (TRANS (UiStrings::bias)), juce::dontSendNotification);
    biasLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (biasInfoButton);
    biasInfoButton.setShape (getIcons().infoIcon, true, true, false);
    biasInfoButton.addListener (this);

    // The bar's own notification only recolours it; nothing goes to the device.
    bindings.showWhile = [this] { return connection.getModelRecord() != nullptr; };
    bindings.value (connection.getSystemParams(), BiasReadout::systemId,
                    [this] (unsigned char v) { biasBar.setValue ((double) v, juce::sendNotificationSync); });
    setSize (BiasReadout::width, BiasReadout::height);
}

TorvanBias::~TorvanBias()
{
    // The timer stops before the connection it calls could be used by a late tick.
    stopTimer();
}

void TorvanBias::visibilityChanged()
{
    // Polling runs only while the readout is visible, and stops again as soon as it is hidden.
    if (isVisible())
        startTimer (BiasReadout::pollIntervalMs);
    else
        stopTimer();
}

void TorvanBias::timerCallback()
{
    // Only asks; the reply comes back through the binding to the bias system value.
    connection.requestBiasReading();
}

void TorvanBias::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &biasBar)
        biasBar.setColour (juce::Slider::trackColourId, BiasReadout::colourFor (biasBar.getValue()));
}

void TorvanBias::buttonClicked (juce::Button* button)
{
    if (button == &biasInfoButton)
        showMessageBox (TRANS (UiStrings::biasInformation), TRANS (UiStrings::biasInstructions), 3, {}, false, false);
}

void TorvanBias::resized()
{
    const auto l = BiasReadout::layout (getWidth(), getHeight());
    biasLabel.setBounds (l.label);
    biasBar.setBounds (l.bar);
    biasInfoButton.setBounds (l.info);
}

void TorvanBias::paint (juce::Graphics& g)
{
    const auto l = BiasReadout::layout (getWidth(), getHeight());
    g.setColour (juce::Colours::white);
    g.setFont (jostBookFont());
    // A 10×1 tick marks the top of the scale, with the Hot label beside it; the Cold tick and
    // label mirror it at the bottom.
    g.fillRect (l.topTick.getStartX(), l.topTick.getStartY(), 10.0f, 1.0f);
    g.drawText (UiStrings::biasHot, l.hotRow, juce::Justification::topLeft, true);
    g.fillRect (l.bottomTick.getStartX(), l.bottomTick.getStartY(), 10.0f, 1.0f);
    g.drawText (UiStrings::biasCold, l.coldRow, juce::Justification::bottomLeft, false);
}
