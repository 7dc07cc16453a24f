#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Holds back a find box's text until typing pauses: each change moves the
// moment the text is due to `delayMs` after that change, so a burst of keys
// yields the text once, after the last key. Times are milliseconds of any
// steady clock the caller chooses (tests use their own). Message thread.
class FilterDebounce
{
public:
    static constexpr double defaultDelayMs = 250.0;

    explicit FilterDebounce (double delayMs = defaultDelayMs) : delay (delayMs) {}

    void textChanged (const juce::String& text, double nowMs);

    // The text, once, when its moment has come; nothing before that or
    // when no change waits.
    std::optional<juce::String> takeDue (double nowMs);

    bool isWaiting() const noexcept { return waiting; }

    // Milliseconds until the waiting text is due (0 when due or none waits).
    double remainingMs (double nowMs) const noexcept;

private:
    double delay;
    double dueAt = 0.0;
    bool waiting = false;
    juce::String pending;
};
