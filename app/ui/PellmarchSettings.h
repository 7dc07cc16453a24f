#pragma once

#include "widgets/AnimatedToggleButton.h"
#include "app/ui/MainViewSources.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The program's own settings, shown in a modal window from the side panel:
// the interface language (not selectable yet), the three switches that show
// or hide elements of the editors, the log-file switch (effective from the
// next start, with how to send the log), and the way to the feedback form.
// Each switch shows its setting as it is when the page is
// built and stores it when clicked; the views re-read the visibility
// settings when the system list announces the change.
class PellmarchSettings : public juce::Component,
                          public juce::Button::Listener,
                          public juce::ComboBox::Listener
{
public:
    explicit PellmarchSettings (MainViewSources sources);
    ~PellmarchSettings() override;

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void resized() override;
    void paint (juce::Graphics&) override {}

    juce::ComboBox languageBox;
    juce::Label languageHeading, visibilityHeading, feedbackHeading, logHeading;
    AnimatedToggleButton knobValuesToggle, randomToggle, tapToggle, createLogsToggle;
    juce::TextButton feedbackButton, sendLogButton;

private:
    struct Switch
    {
        AnimatedToggleButton* toggle;
        const juce::String* caption;
        const juce::Identifier* key;
        bool defaultValue;
    };
    std::vector<Switch> switches();

    MainViewSources sources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PellmarchSettings)
};
