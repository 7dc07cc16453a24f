/*
 * Wraps one shape button that flips the side panel given through setSidePanel, and hides that
 * panel when the wrapper is destroyed.
 */
#include "app/ui/ShowSidePanelButton.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "widgets/StyleDrawing.h"

ShowSidePanelButton::ShowSidePanelButton()
    : button ("settings", StyleDrawing::white, StyleDrawing::white, StyleDrawing::white)
{
    button.setShape (getIcons().settingsIcon, true, true, false);
    button.setTooltip (TRANS (UiStrings::openSettings));
    button.onClick = [this]
    {
        // Clicks before setSidePanel do nothing; after it, each click flips the panel.
        if (sidePanel != nullptr)
            sidePanel->showOrHide (! sidePanel->isPanelShowing());
    };
    addAndMakeVisible (button);
}

ShowSidePanelButton::~ShowSidePanelButton()
{
    if (sidePanel != nullptr)
        sidePanel->showOrHide (false);
}

void ShowSidePanelButton::resized()
{
    button.setBounds (getLocalBounds());
}
