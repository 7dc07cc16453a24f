#pragma once

#include "app/ui/model/BlinkSchedule.h"
#include "base/WaveNumber.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Shown as long as no model is identified: the unplugged USB picture
// whose red disconnection lines blink for a moment about every 15 s, the
// "NO DEVICE CONNECTED" message, the maker's logo and a "CAN'T CONNECT?"
// button. Its timer runs only while it is visible.
class NotConnected : public juce::Component,
                     private juce::Timer
{
public:
    // The three outlines are copied and then fitted in place by each layout.
    // upgradeRunning tells whether a firmware upgrade runs: the message is
    // then left empty.
    NotConnected (const juce::Path& logoWithText, const juce::Path& usb, const juce::Path& lines,
                  std::function<bool()> upgradeRunning);
    ~NotConnected() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;

    static constexpr int frameIntervalMs = 33;

    const juce::Label& getMessageLabel() const noexcept { return messageLabel; }
    juce::TextButton& getTroubleshootButton() noexcept  { return troubleshootButton; }
    // Where the three drawings stand, in the view's own coordinates.
    juce::Rectangle<float> getLogoBounds() const        { return logoShape.getBounds(); }
    juce::Rectangle<float> getUsbBounds() const         { return usbShape.getBounds(); }
    juce::Rectangle<float> getLinesBounds() const       { return breakShape.getBounds(); }

    // What "CAN'T CONNECT?" starts (the connection troubleshooter); it runs
    // inside the click and returns when the walk has ended. Empty: nothing.
    std::function<void()> troubleshoot;
    bool isAnimating() const noexcept                   { return isTimerRunning(); }

private:
    void timerCallback() override;
    void scheduleNextTick();

    BlinkSchedule blink;
    SineWaveNumber oscillator { 2.5, 0.0 };
    juce::Path logoShape, usbShape, breakShape;
    juce::Label messageLabel;
    juce::TextButton troubleshootButton { "CAN'T CONNECT?" };
    std::function<bool()> upgradeRunning;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotConnected)
};
