#pragma once

#include <juce_core/juce_core.h>

// Collects every log line written while it exists, from any thread, instead of
// letting them reach the debugger output. Restores no-logger on destruction.
class ScopedLogCapture : private juce::Logger
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture() override;

    juce::StringArray getLines() const;
    int countContaining (const juce::String& text) const;
    int size() const;

    // The lines of one category ("<time> -- CATEGORY -- message"), whole or
    // only their message part.
    juce::StringArray linesOf (const juce::String& category) const;
    juce::StringArray messagesOf (const juce::String& category) const;

private:
    void logMessage (const juce::String& message) override;

    juce::CriticalSection lock;
    juce::StringArray lines;
};
