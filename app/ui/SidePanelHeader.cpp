/*
 * Builds the side panel's title bar, with a close cross, an info button that runs the new-version
 * check action when one is set, and the application title, and hides the panel when the bar is
 * destroyed.
 */
#include "app/ui/SidePanelHeader.h"

#include "base/AppFonts.h"
#include "app/ui/model/SidePanelLayout.h"
#include "base/SvgIcons.h"
#include "widgets/StyleDrawing.h"

SidePanelHeader::SidePanelHeader (juce::SidePanel& panel, MainViewSources viewSources)
    : dismissButton ("dismissButton", StyleDrawing::white, StyleDrawing::white, StyleDrawing::red),
      infoButton ("infoButton", StyleDrawing::white, StyleDrawing::darkGrey, StyleDrawing::white),
      sidePanel (panel),
      sources (std::move (viewSources))
{
    addAndMakeVisible (dismissButton);
    // The cross is sized from the panel's title-bar height.
    dismissButton.setShape (getLookAndFeel().getCrossShape ((float) sidePanel.getTitleBarHeight()), false, true, false);
    dismissButton.setOutline (StyleDrawing::white, 2.0f);
    // The click flips the panel's state rather than only closing it.
    dismissButton.onClick = [this] { sidePanel.showOrHide (! sidePanel.isPanelShowing()); };

    addAndMakeVisible (infoButton);
    infoButton.setShape (getIcons().infoIcon, false, true, false);
    infoButton.onClick = [this]
    {
        if (sources.actions.checkForNewVersion)
            sources.actions.checkForNewVersion();
    };

    addAndMakeVisible (headerTitle);
    headerTitle.setJustificationType (juce::Justification::centredLeft);
    // The title text comes from the side panel layout, built from the application name.
    headerTitle.setText (SidePanelLayout::headerTitle (JUCE_APPLICATION_NAME_STRING), juce::dontSendNotification);
    headerTitle.setFont (jostMediumFont());
}

SidePanelHeader::~SidePanelHeader()
{
    sidePanel.showOrHide (false);
}

void SidePanelHeader::resized()
{
    const auto r = SidePanelLayout::header (getWidth(), getHeight());
    dismissButton.setBounds (r.dismiss);
    headerTitle.setBounds (r.title);
    infoButton.setBounds (r.info);
}

void SidePanelHeader::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
    g.setColour (StyleDrawing::red);
    // Red lines run along the bottom, one pixel above the edge, and down the left edge.
    const auto b = (float) (getHeight() - 1);
    g.drawLine (0.0f, b, (float) getWidth(), b, 2.0f);
    g.drawLine (0.0f, 0.0f, 0.0f, (float) getHeight(), 2.0f);
}
