#include "app/ui/NotConnected.h"

#include "app/ui/model/NotConnectedLayout.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "widgets/StyleDrawing.h"

namespace
{
    juce::String noDeviceText()
    {
        return inCapitals (TRANS (UiStrings::noDeviceConnected));
    }
}

NotConnected::NotConnected (const juce::Path& logoWithText, const juce::Path& usb, const juce::Path& lines,
                            std::function<bool()> isUpgradeRunning)
    : logoShape (logoWithText), usbShape (usb), breakShape (lines),
      upgradeRunning (std::move (isUpgradeRunning))
{
    addAndMakeVisible (messageLabel);
    messageLabel.setText (noDeviceText(), juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (troubleshootButton);
    troubleshootButton.onClick = [this]
    {
        if (troubleshoot != nullptr)
            troubleshoot();
    };
}

NotConnected::~NotConnected()
{
    stopTimer();
}

void NotConnected::visibilityChanged()
{
    const bool upgrading = upgradeRunning != nullptr && upgradeRunning();
    messageLabel.setText (upgrading ? juce::String() : noDeviceText(), juce::dontSendNotification);

    if (isVisible())
    {
        blink.restart();
        startTimer (blink.quietWaitMs (frameIntervalMs));
    }
    else
    {
        stopTimer();
    }
}

void NotConnected::scheduleNextTick()
{
    // Between blinks nothing changes on screen: sleep through the quiet time
    // in one step rather than waking 30 times a second.
    const int next = blink.isBlinking() ? frameIntervalMs : blink.quietWaitMs (frameIntervalMs);
    if (! isTimerRunning() || next != getTimerInterval())
        startTimer (next);
}

void NotConnected::timerCallback()
{
    // Only the red lines change: the rest of the view is left as drawn.
    if (blink.tick (getTimerInterval(), oscillator.getValue()))
        repaint (breakShape.getBounds().getSmallestIntegerContainer().expanded (1));

    scheduleNextTick();
}

void NotConnected::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.setColour (StyleDrawing::white);
    g.fillPath (logoShape);
    g.fillPath (usbShape);

    g.setColour (StyleDrawing::red.withAlpha (juce::jlimit (0.0f, 1.0f, blink.getBlinkAlpha())));
    g.fillPath (breakShape);
}

void NotConnected::resized()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const auto boxes = NotConnectedLayout::compute (parent->getBounds());
    NotConnectedLayout::fitInto (usbShape, boxes.usbBox);
    NotConnectedLayout::fitInto (breakShape, boxes.breakBox);
    NotConnectedLayout::fitInto (logoShape, boxes.logoBox);
    messageLabel.setBounds (boxes.messageLabel);
    troubleshootButton.setBounds (boxes.troubleshootButton);
}

// The layout is taken from the parent's size, which may change while the
// view keeps its own (the library shown or hidden as the window grows or
// shrinks by its width).
void NotConnected::parentSizeChanged()
{
    resized();
}
