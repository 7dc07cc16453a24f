#pragma once

#include "widgets/WendlebryLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <future>

// A borderless picture during start-up: the splash image, version and
// build date at the top right, the maker's web
// address at the bottom right. It stays above every window and removes
// itself at its first tick past the display time (or the framework does, at
// exit, when the program ends earlier). No one keeps a pointer to it.
class WendlebrySplashScreen : public juce::Component,
                              public juce::Timer,
                              public juce::DeletedAtShutdown
{
public:
    // Shows itself at once, centred on the work area of the display that
    // holds the main window's centre.
    WendlebrySplashScreen (const juce::String& makerAddress, juce::Rectangle<int> mainWindowBounds);
    WendlebrySplashScreen (const juce::Image& splashImage, const juce::String& makerAddress,
                           juce::Rectangle<int> mainWindowBounds);
    ~WendlebrySplashScreen() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // The built-in splash picture.
    static juce::Image loadImage();
    // The same, decoded on a thread of its own (here, should no thread
    // start): the application asks for it first thing and takes it when it
    // makes the splash, so the decoding runs while the framework starts up.
    static std::future<juce::Image> loadImageAhead();

    // "v1.1.4 - 16 May 2022 16:19": the version and when it was built.
    static juce::String versionText (const juce::String& version, juce::Time buildTime);

    // Shown for this long once the timer runs (the application sets it).
    juce::RelativeTime displayTime;

    static constexpr int tickMs = 10;
    static constexpr float scale = 0.8f;

    const juce::Label& getVersionLabel() const noexcept { return versionLabel; }
    const juce::Label& getAddressLabel() const noexcept { return addressLabel; }

    // Called once, on the message thread, when the splash is on the screen:
    // the display has mapped it, it has been painted since, and that picture
    // has been sent to the display. Start-up work the splash does not need
    // waits for this, so that the user sees the splash first.
    std::function<void()> onShown;

private:
    // The display reports the window mapped (the constructor's own raise
    // comes before the window can be, and is not counted).
    void broughtToFront() override;
    // Once a frame: announces the splash shown one frame after the first
    // paint that followed the map; the frame's repaint pass sends that
    // picture to the display first.
    void onFrame();

    juce::Label addressLabel;
    juce::Label versionLabel;
    std::unique_ptr<WendlebryLookAndFeel> lookAndFeel;
    juce::Image image;
    juce::int64 creationTime = 0;
    bool constructed = false, mapped = false, paintedMapped = false;
    juce::VBlankAttachment frames { this, [this] { onFrame(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendlebrySplashScreen)
};
