#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class WendlebryLookAndFeel;

namespace UiTestHelpers
{
    // Makes a fresh WendlebryLookAndFeel the default look-and-feel for the
    // lifetime of the object, as the application does at start-up.
    class ScopedAppLookAndFeel
    {
    public:
        ScopedAppLookAndFeel();
        ~ScopedAppLookAndFeel();

        WendlebryLookAndFeel& get() noexcept  { return *lookAndFeel; }

    private:
        std::unique_ptr<WendlebryLookAndFeel> lookAndFeel;
    };

    // Runs the message loop until the condition holds or the time runs out;
    // returns the condition's last value.
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000);

    // The alert window currently running modally, or null.
    juce::AlertWindow* currentModalAlert();

    // Clicks the alert's button whose caption is the given text (the click is
    // delivered asynchronously). Returns false when there is no such button.
    bool clickAlertButton (juce::AlertWindow& alert, const juce::String& caption);

    // True when two colours differ by at most the tolerance in every channel.
    bool near (juce::Colour a, juce::Colour b, int tolerance = 24);
}
