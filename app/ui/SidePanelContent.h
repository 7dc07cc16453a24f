#pragma once

#include "widgets/ButtonWithIcon.h"
#include "app/ui/MainViewSources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AmpSettings;

// The side panel's content: the connected device's model, range and
// firmware version (with a firmware-update check button), the
// device's settings page, and the button that opens the program's own
// settings. Dragging it to the right closes the panel.
class SidePanelContent : public juce::Component,
                         public juce::ChangeListener
{
public:
    SidePanelContent (juce::SidePanel& sidePanel, MainViewSources sources);
    ~SidePanelContent() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Runs the settings page in its modal window until it is closed.
    void launchPellmarchSettings();

    juce::Label rangeCaption, rangeValue, modelCaption, modelValue, versionCaption, versionValue;
    juce::ShapeButton firmwareInfoButton;
    // The connected product's device settings: the place shows with the
    // panel, the page in it (made when there is a connection) with a model.
    juce::Component deviceSettings;
    std::unique_ptr<AmpSettings> settingsPage;
    ButtonWithIcon settingsButton;

private:
    juce::SidePanel& sidePanel;
    MainViewSources sources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelContent)
};
