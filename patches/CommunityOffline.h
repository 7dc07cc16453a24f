#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What the community page shows in place of the web view when its page could
// not load: the reason in words and a Retry button. Message thread only.
class CommunityOffline : public juce::Component
{
public:
    CommunityOffline();

    std::function<void()> onRetry;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton retryButton;

private:
    const juce::String text;
    juce::Rectangle<int> textArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommunityOffline)
};
