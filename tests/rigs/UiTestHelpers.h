#pragma once

#include "rigs/TestTime.h"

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

    // Runs the message loop until the condition holds or the limit (a base
    // stretched by TestTime's scale) runs out; returns the condition's last
    // value.
    bool pumpUntil (const std::function<bool()>& condition, int baseLimitMs = TestTime::patienceMs);

    // Runs the message loop until the condition holds. The limit (a base
    // stretched by TestTime's scale) is only a safety cap: when it passes,
    // the running test fails and names what it waited for. Returns the
    // condition's last value.
    bool waitFor (const char* what, const std::function<bool()>& condition, int baseLimitMs = TestTime::patienceMs);

    // Runs the message loop until every message posted before the call has
    // been delivered, and what those post in turn, `hops` deep: each hop
    // posts a marker behind the queue and runs the loop until it arrives.
    // Change messages, asynchronous clicks and value updates are chains of
    // a few hops; timers are not messages yet, so wait for their effect.
    void deliverPending (int hops = 4);

    // Starts a timer of the interval and runs the loop until it has ticked
    // `ticks` times. A component's private timer of the same interval,
    // started before the call, has then ticked at least as often: the
    // framework fires its timers in the order they fall due.
    void waitForTicksBehind (int intervalMs, int ticks);

    // Brings a desktop window up to date with the display: a round trip to
    // the X server (a pointer query) reads every event the server sent
    // before its reply into the client's queue, those are dispatched (the
    // window's expose events among them), and the window paints whatever is
    // pending. A window that paints nothing during the call was quiet:
    // nothing the server had sent up to then was left to paint.
    void catchUpWithDisplay (juce::Component& window);

    // The alert window currently running modally, or null.
    juce::AlertWindow* currentModalAlert();

    // Clicks the alert's button whose caption is the given text (the click is
    // delivered asynchronously). Returns false when there is no such button.
    bool clickAlertButton (juce::AlertWindow& alert, const juce::String& caption);

    // True when two colours differ by at most the tolerance in every channel.
    bool near (juce::Colour a, juce::Colour b, int tolerance = 24);
}
