#pragma once

#include "app/ui/MainViewSources.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Title bar of the side panel: product title, the application-update check
// button, and close.
class SidePanelHeader : public juce::Component
{
public:
    SidePanelHeader (juce::SidePanel& sidePanel, MainViewSources sources);
    ~SidePanelHeader() override;

    void resized() override;
    void paint (juce::Graphics&) override;

    juce::Label headerTitle;
    juce::ShapeButton dismissButton, infoButton;

private:
    juce::SidePanel& sidePanel;
    MainViewSources sources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelHeader)
};
