/*
 * Lets UI tests on the message thread wait for asynchronous work: pumpUntil runs the JUCE dispatch
 * loop in 1 ms slices until a condition holds or a scaled limit passes, and waitFor,
 * deliverPending and waitForTicksBehind build on it, with waitFor turning a passed limit into a
 * gtest failure. The other helpers install the application's look-and-feel, bring a window up to
 * date with the display, and find and click modal alerts.
 */
#include "rigs/UiTestHelpers.h"

#include "widgets/WaitingEventDispatcher.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace UiTestHelpers
{
    ScopedAppLookAndFeel::ScopedAppLookAndFeel()
        : lookAndFeel (std::make_unique<WendlebryLookAndFeel>())
    {
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    }

    ScopedAppLookAndFeel::~ScopedAppLookAndFeel()
    {
        // The default only points at the owned object, so it is cleared here, before the member is
        // destroyed, so that the framework never holds a pointer to a freed look-and-feel.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    bool pumpUntil (const std::function<bool()>& condition, int baseLimitMs)
    {
        // The deadline is fixed once from the scaled limit; for example, base 60000 with a scale
        // of 2 puts the end 120000 ms after now.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) TestTime::limitMs (baseLimitMs);

        while (! condition())
        {
            // On timeout the condition is asked once more, so a result that arrived during the
            // last slice still counts.
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();

            // Each slice dispatches for at most 1 ms, so the condition is checked again about
            // every millisecond.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        return true;
    }

    bool waitFor (const char* what, const std::function<bool()>& condition, int baseLimitMs)
    {
        if (pumpUntil (condition, baseLimitMs))
            return true;

        // The scaled limit is reported, not the base, so the message shows how long the wait
        // really lasted.
        ADD_FAILURE() << "Gave up after " << TestTime::limitMs (baseLimitMs) << " ms waiting for " << what;
        return false;
    }

    void deliverPending (int hops)
    {
        for (int hop = 0; hop < hops; ++hop)
        {
            // The flag is shared and atomic so that the posted lambda still has a valid flag to
            // set if this wait gives up and returns before the lambda runs.
            auto arrived = std::make_shared<std::atomic<bool>> (false);
            juce::MessageManager::callAsync ([arrived] { *arrived = true; });
            // Messages are delivered in posting order, so the marker's arrival means that
            // everything posted before it has run; each further hop also covers what those
            // messages posted.
            waitFor ("a marker posted behind the pending messages", [&arrived] { return arrived->load(); });
        }
    }

    void waitForTicksBehind (int intervalMs, int ticks)
    {
        struct Ticker : juce::Timer
        {
            void timerCallback() override { ++count; }
            int count = 0;
        } ticker;

        // This timer starts after any timer of the same interval that is already running, so its
        // count reaching `ticks` bounds theirs from below.
        ticker.startTimer (intervalMs);
        waitFor ("ticks of a timer started behind another", [&] { return ticker.count >= ticks; });
        ticker.stopTimer();
    }

    void catchUpWithDisplay (juce::Component& window)
    {
        // The returned position is discarded; only the round trip matters.
        juce::Desktop::getMousePosition();
        if (WaitingEventDispatcher::eventsWaiting())
            WaitingEventDispatcher::dispatchWaiting();
        // A window that is not on the desktop has no peer and is left unpainted.
        if (auto* peer = window.getPeer())
            peer->performAnyPendingRepaintsNow();
    }

    juce::AlertWindow* currentModalAlert()
    {
        auto* manager = juce::ModalComponentManager::getInstance();

        // Returns the first AlertWindow in the manager's order and skips modal components of any
        // other type.
        for (int i = 0; i < manager->getNumModalComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (manager->getModalComponent (i)))
                return alert;

        return nullptr;
    }

    bool clickAlertButton (juce::AlertWindow& alert, const juce::String& caption)
    {
        // Only direct children are searched, and the first TextButton whose caption matches
        // exactly is clicked.
        for (auto* child : alert.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
            {
                if (button->getButtonText() == caption)
                {
                    button->triggerClick();
                    return true;
                }
            }
        }

        return false;
    }

    bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        // Each channel is compared on its own; with a tolerance of 24, red 200 against 176 passes
        // and against 175 fails.
        auto close = [tolerance] (int p, int q) { return std::abs (p - q) <= tolerance; };
        return close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
            && close (a.getBlue(), b.getBlue()) && close (a.getAlpha(), b.getAlpha());
    }
}
