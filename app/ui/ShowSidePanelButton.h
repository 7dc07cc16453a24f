#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The top bar's settings button: opens the side panel when it is closed and
// closes it when it is open. Closing with it gone, the panel never stays
// open without a way back.
class ShowSidePanelButton : public juce::Component
{
public:
    ShowSidePanelButton();
    ~ShowSidePanelButton() override;

    // Set by the owner right after construction.
    void setSidePanel (juce::SidePanel* panel) noexcept { sidePanel = panel; }

    void resized() override;

    juce::ShapeButton button;

private:
    juce::SidePanel* sidePanel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShowSidePanelButton)
};
