#pragma once

#include "app/ui/MainViewSources.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The side panel's title bar: the product title, a button that checks for a
// newer version of the application, and the close button.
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
