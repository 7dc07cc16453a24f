#pragma once

#include "app/ui/HoverTooltips.h"
#include "app/ui/model/MainComponentLayout.h"
#include "app/ui/model/ViewSelection.h"
#include "app/ui/MainViewSources.h"
#include "app/ui/NotConnected.h"
#include "app/ui/SidePanelContent.h"
#include "app/ui/SidePanelHeader.h"
#include "app/ui/TopBar.h"
#include "editor/AmpPanel.h"
#include "widgets/WidgetVariant.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Everything inside the main window. All views exist at once; the connection
// decides which show: amplifier panel with effects, the board's view, a
// cabinet-simulator view, the patches library or compact cabinet panel on
// the right, the community page, or the not-connected view. Above them
// sit the top bar and the sliding side panel. Each change announced by the
// connection, its system list or the community page re-selects the views and
// hands the application's look-and-feel the connected product's variant.
// The views come from one table (id, factory, selection rule, layout slot):
// a new view is one entry there. Message thread only.
class MainComponent : public juce::Component,
                      public juce::ChangeListener
{
public:
    // Every view the table makes, in the order the shown-views log names them.
    enum class ViewId { notConnected, ampPanel, effects, orlan, dovane, brellmor, community, patches, lite,
                        brellmorTest, dovaneTest };

    explicit MainComponent (MainViewSources sources);
    ~MainComponent() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // The width-to-height ratio the window locks for the connected product
    // (zero: none). Whatever size the component is given, its views are laid
    // out at this ratio, centred on its ground; lays them out again when the
    // ratio changes.
    void setLockedRatio (juce::Point<int> ratio);
    juce::Point<int> getLockedRatio() const noexcept { return lockedRatio; }
    // Where the views are laid out at present (the whole component unless
    // its size breaks the locked ratio).
    juce::Rectangle<int> getContentArea() const noexcept { return contentArea; }

    // Re-selects the views as an announcement of that source would.
    void selectViews (ViewSelection::Source source);

    // Hands the application's look-and-feel the variant of the connection
    // as it stands (and of whether the program is still starting). Called on
    // each connection change and by the application once start-up is over.
    void handOverWidgetVariant();

    // The view of that id (an empty component where the table makes none,
    // e.g. the community page of sources without one).
    juce::Component& view (ViewId id) const;
    NotConnected& notConnectedView() const;

    // The factory test screens (brellmorTest, dovaneTest) show only while
    // their flag is set: cleared here at construction, and nothing in the
    // program sets it in normal use. A shown screen covers the whole component
    // and stands on the component's own ground, not on the live views (a
    // screen may draw nothing but its controls).
    void setFactoryScreenShown (ViewId id, bool shown);
    bool isFactoryScreenShown (ViewId id) const noexcept;

    static constexpr int sidePanelWidth = 310;
    static constexpr int sidePanelTitleHeight = 50;
    static constexpr int tooltipDelayMs = 500;
    static constexpr int notConnectedFadeMs = 1000;

    juce::SidePanel sidePanel;
    SidePanelContent sidePanelContent;
    SidePanelHeader sidePanelHeader;
    TopBar topBar;

    // The amplifier panel, filling the amplifier view (none without a
    // connection to edit through).
    std::unique_ptr<AmpPanel> ampEditor;

private:
    // One row of the view table.
    struct ViewEntry
    {
        ViewId id;
        const char* logName;   // its name in the shown-views log
        int layer;             // stacking among the views: a higher layer lies above
        bool shownAtStart;
        // Makes the view; the community page is the application's and is
        // only borrowed.
        std::function<juce::OptionalScopedPointer<juce::Component> (MainComponent&)> make;
        // The view selection's answer that shows or hides it; null: never shown.
        std::optional<bool> ViewSelection::Visibility::* shownBy;
        // The layout's rectangle it fills.
        juce::Rectangle<int> MainComponentLayout::Result::* slot;
    };

    static const std::vector<ViewEntry>& viewTable();

    struct PlacedView
    {
        const ViewEntry* entry = nullptr;
        juce::OptionalScopedPointer<juce::Component> component;
    };

    ViewSelection::Inputs readInputs() const;
    void apply (const ViewSelection::Visibility& visibility);
    void placeView (ViewId id, juce::Component& component, juce::Rectangle<int> place);
    void logShownViews();

    // The component's ground, laid over the views while a factory screen
    // shows.
    struct FactoryGround : juce::Component
    {
        FactoryGround();
        void paint (juce::Graphics&) override;
    };

    MainViewSources sources;
    std::vector<PlacedView> views;   // in ViewId order
    FactoryGround factoryGround;
    mutable juce::Component noView;   // stands in for a view the table did not make
    std::unique_ptr<HoverTooltips> tooltipWindow;
    juce::String lastShownViews;
    juce::Point<int> lockedRatio;
    juce::Rectangle<int> contentArea;
    bool showBrellmorTest = false, showDovaneTest = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
