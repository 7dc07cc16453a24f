#include "patches/CommunityOffline.h"

#include "app/base/AppFonts.h"
#include "app/base/UiStrings.h"
#include "widgets/StyleDrawing.h"

CommunityOffline::CommunityOffline()
{
    addAndMakeVisible (message);
    message.setText (TRANS (UiStrings::communityCommsFailure).trimEnd(), juce::dontSendNotification);
    message.setJustificationType (juce::Justification::centred);
    message.setColour (juce::Label::textColourId, StyleDrawing::white);
    message.setFont (jostMediumFont().withHeight (20.0f));

    addAndMakeVisible (retryButton);
    retryButton.setButtonText (TRANS (UiStrings::retry).toUpperCase());
    retryButton.onClick = [this]
    {
        if (onRetry)
            onRetry();
    };
}

void CommunityOffline::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
}

void CommunityOffline::resized()
{
    auto area = getLocalBounds().withSizeKeepingCentre (juce::jmin (getWidth(), 520), juce::jmin (getHeight(), 160));
    retryButton.setBounds (area.removeFromBottom (36).withSizeKeepingCentre (juce::jmin (area.getWidth(), 140), 36));
    message.setBounds (area);
}
