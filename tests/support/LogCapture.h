#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

// Collects every log line written while it exists (from any thread) and puts
// the previous logger back when it goes.
class LogCapture : public juce::Logger
{
public:
    LogCapture();
    ~LogCapture() override;

    juce::StringArray lines() const;

    // The lines whose text after "<time> -- " starts with "CATEGORY -- ".
    juce::StringArray linesOf (const juce::String& category) const;

    // The message part ("<time> -- CATEGORY -- message") of those lines.
    juce::StringArray messagesOf (const juce::String& category) const;

    void logMessage (const juce::String& message) override;

private:
    juce::Logger* previous = nullptr;
    mutable std::mutex lock;
    juce::StringArray collected;
};
