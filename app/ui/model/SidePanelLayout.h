#pragma once

#include "device/state/ProductTraits.h"

#include <juce_graphics/juce_graphics.h>

// Where the side panel's children go and which settings switches apply, as
// plain functions: the panel's content (device identity, device settings and
// the settings button), its title bar, and the settings page.
class SidePanelLayout
{
public:
    static constexpr int width = 310;

    struct Content
    {
        juce::Rectangle<int> modelCaption, modelValue, rangeCaption, rangeValue,
                             versionCaption, versionValue, firmwareInfo, deviceSettings, settingsButton;
    };

    static Content content (int w, int h);

    struct Header
    {
        juce::Rectangle<int> dismiss, title, info;
    };

    static Header header (int w, int h);

    // The header's title: what follows the last "Tarnowick " in the
    // application's name (the whole name without it), in capitals.
    static juce::String headerTitle (const juce::String& applicationName);

    static constexpr int settingsPageWidth = 310;
    static constexpr int settingsPageHeight = 325;

    struct SettingsPage
    {
        juce::Rectangle<int> languageHeading, languageBox;
        juce::Rectangle<int> visibilityHeading, knobValues, tap, random;
        juce::Rectangle<int> logHeading, createLogs, sendLog;
        juce::Rectangle<int> feedbackHeading, feedback;
    };

    static SettingsPage settingsPage (int w, int h);

    // The settings page's switches: the three visibility switches need an
    // identified model, the tap switch also a product with effects, and it
    // is absent on the products with a cabinet editor; the log switch always
    // works.
    struct Switches
    {
        bool knobValuesEnabled = false, randomEnabled = false;
        bool tapEnabled = false, tapVisible = true;
        bool createLogsEnabled = true;
    };

    static Switches switches (bool identified, const ProductTraits& traits) noexcept;
};
