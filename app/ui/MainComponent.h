#pragma once

#include "app/ui/model/ViewSelection.h"
#include "app/ui/MainViewSources.h"
#include "app/ui/NotConnected.h"
#include "app/ui/SidePanelContent.h"
#include "app/ui/SidePanelHeader.h"
#include "app/ui/TopBar.h"
#include "editor/AmpPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The main window's content. It holds every view at once and shows the ones
// that suit the connection: the amplifier panel and effects, the board's
// view, the cabinet-simulator views, the patches library or compact cabinet
// panel at the right, the community page, or the not-connected view. The top
// bar and the sliding side panel lie above them. Each change announced by the
// connection, its system list or the community page re-selects the views.
class MainComponent : public juce::Component,
                      public juce::ChangeListener
{
public:
    explicit MainComponent (MainViewSources sources);
    ~MainComponent() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Re-selects the views as an announcement of that source would.
    void selectViews (ViewSelection::Source source);

    static constexpr int sidePanelWidth = 310;
    static constexpr int sidePanelTitleHeight = 50;
    static constexpr int tooltipDelayMs = 500;
    static constexpr int notConnectedFadeMs = 1000;

    // The views of the editors, the cabinet simulators, the patch library and
    // the support screens; each subsystem puts its own view in its place.
    juce::Component ampPanel;
    juce::Component effects;
    juce::Component dovaneView;
    juce::Component brellmorView;
    juce::Component liteView;
    NotConnected notConnectedView;
    juce::Component patchesPanel;
    juce::Component orlanView;
    juce::Component brellmorTest, dovaneTest;   // factory screens, never shown
    juce::SidePanel sidePanel;
    SidePanelContent sidePanelContent;
    SidePanelHeader sidePanelHeader;
    TopBar topBar;

    // The amplifier panel, filling its place (none without a connection).
    std::unique_ptr<AmpPanel> ampEditor;

private:
    ViewSelection::Inputs readInputs() const;
    void apply (const ViewSelection::Visibility& visibility);
    void logShownViews();

    MainViewSources sources;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    juce::String lastShownViews;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
