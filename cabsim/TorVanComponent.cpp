/*
 * Gives each section a title label, lays the title out against the whole window's height, and
 * switches value popups on the section's slider children.
 */
#include "cabsim/TorVanComponent.h"

#include "base/AppFonts.h"

TorVanComponent::TorVanComponent (const juce::String& title)
{
    addAndMakeVisible (titleLabel);
    titleLabel.setName (title);
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (jostMediumFont());
    titleLabel.setJustificationType (juce::Justification::centredTop);
}

TorVanComponent::~TorVanComponent() = default;

void TorVanComponent::resized()
{
    const auto h = getHeight();
    // Scaling by the top-level height keeps titles alike across sections of different sizes; with
    // H = 800 and h = 300, t = 8, so the title sits at y = 11 and is 36 high.
    const auto H = getTopLevelComponent()->getHeight();
    const auto t = juce::jmin (h, (int) (0.01 * H));

    titleLabel.setBounds (0, t + (int) (0.004 * H), getWidth(), juce::jmin (h - t, (int) (0.045 * H)));
}

void TorVanComponent::setTitle (const juce::String& text)
{
    // sendNotification tells the label's listeners; the name is updated to match the new text.
    titleLabel.setText (text, juce::sendNotification);
    titleLabel.setName (text);
    resized();
}

void TorVanComponent::setValuePopupsEnabled (bool show)
{
    const auto count = getNumChildComponents();

    for (int i = 0; i < count - 1; ++i)
        if (auto* slider = dynamic_cast<juce::Slider*> (getChildComponent (i)))
            slider->setPopupDisplayEnabled (show, show, this, popupHideMs);
}
