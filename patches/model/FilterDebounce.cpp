/*
 * Each change restarts the wait; takeDue hands the text out once and clears the wait, after which
 * remainingMs reports 0.
 */
#include "patches/model/FilterDebounce.h"

void FilterDebounce::textChanged (const juce::String& text, double nowMs)
{
    pending = text;
    dueAt = nowMs + delay;
    waiting = true;
}

std::optional<juce::String> FilterDebounce::takeDue (double nowMs)
{
    if (! waiting || nowMs < dueAt)
        return std::nullopt;

    waiting = false;
    return pending;
}

double FilterDebounce::remainingMs (double nowMs) const noexcept
{
    return waiting ? juce::jmax (0.0, dueAt - nowMs) : 0.0;
}
