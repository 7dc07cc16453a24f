#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Shows a warning box with an OK button without blocking the caller;
// onClosed runs on the message thread once the user has closed it. The
// start-up path uses this one function for its boxes, so the application's
// own styled message box can take its place in one spot.
void showNoticeBox (const juce::String& title, const juce::String& message, std::function<void()> onClosed = {});
