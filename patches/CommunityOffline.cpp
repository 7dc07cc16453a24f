/*
 * Paints the failure text over a near-black fill with a Retry button below it. Clicking the button
 * calls onRetry when one is set.
 */
#include "patches/CommunityOffline.h"

#include "app/base/AppFonts.h"
#include "app/base/UiStrings.h"
#include "widgets/StyleDrawing.h"

CommunityOffline::CommunityOffline()
    : text (TRANS (UiStrings::communityCommsFailure).trimEnd())
{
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
    g.setColour (StyleDrawing::white);
    g.setFont (jostBookFont().withHeight (18.0f));
    g.drawFittedText (text, textArea, juce::Justification::centred, 4);
}

void CommunityOffline::resized()
{
    // For example, at 800 by 600 the block is 520 by 160: the bottom 36 rows hold a button 140
    // wide, and the text gets the 124 rows above.
    auto area = getLocalBounds().withSizeKeepingCentre (juce::jmin (getWidth(), 520), juce::jmin (getHeight(), 160));
    retryButton.setBounds (area.removeFromBottom (36).withSizeKeepingCentre (juce::jmin (area.getWidth(), 140), 36));
    textArea = area;
}
