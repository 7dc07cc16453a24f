#pragma once

#include "widgets/WendlebryLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

    // "v1.1.4 - 16 May 2022 16:19": the version and when it was built.
    static juce::String versionText (const juce::String& version, juce::Time buildTime);

    // Shown for this long once the timer runs (the application sets it).
    juce::RelativeTime displayTime;

    static constexpr int tickMs = 10;
    static constexpr float scale = 0.8f;

    const juce::Label& getVersionLabel() const noexcept { return versionLabel; }
    const juce::Label& getAddressLabel() const noexcept { return addressLabel; }

private:
    juce::Label addressLabel;
    juce::Label versionLabel;
    std::unique_ptr<WendlebryLookAndFeel> lookAndFeel;
    juce::Image image;
    juce::int64 creationTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendlebrySplashScreen)
};
