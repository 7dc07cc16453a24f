#include "app/ui/MainComponent.h"

#include "app/ui/model/MainComponentLayout.h"
#include "app/base/SvgIcons.h"
#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"
#include "widgets/StyleDrawing.h"

namespace
{
    void setShown (juce::Component& view, const std::optional<bool>& shown)
    {
        if (shown.has_value())
            view.setVisible (*shown);
    }
}

MainComponent::MainComponent (MainViewSources viewSources)
    : notConnectedView (getIcons().logoWithTextIcon, getIcons().disconnectedUsbIcon,
                        getIcons().disconnectedLinesIcon,
                        [this] { return sources.connectionState().upgradeRunning; }),
      sidePanel ({}, sidePanelWidth, false),
      sidePanelContent (sidePanel, viewSources),
      sidePanelHeader (sidePanel, viewSources),
      topBar (sidePanel, viewSources),
      sources (std::move (viewSources))
{
    tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr, tooltipDelayMs);
    tooltipWindow->setOpaque (false);

    if (sources.connection != nullptr)
        sources.connection->addChangeListener (this);
    if (sources.systemList != nullptr)
        sources.systemList->addChangeListener (this);
    if (sources.communityChanges != nullptr)
        sources.communityChanges->addChangeListener (this);

    // Later children lie above earlier ones.
    for (auto* view : { &ampPanel, &dovaneView, &brellmorView, &liteView, &effects })
        addChildComponent (view);
    if (sources.communityPage != nullptr)
        addChildComponent (sources.communityPage);   // owned by the application
    for (auto* view : { &orlanView, &brellmorTest, &dovaneTest })
        addChildComponent (view);
    addAndMakeVisible (notConnectedView);
    addChildComponent (patchesPanel);
    addAndMakeVisible (topBar);
    addAndMakeVisible (sidePanel);

    if (sources.ampConnection != nullptr)
    {
        ampEditor = std::make_unique<AmpPanel> (*sources.ampConnection);
        ampPanel.addAndMakeVisible (*ampEditor);
    }

    sidePanel.setContent (&sidePanelContent, false);
    sidePanel.setTitleBarComponent (&sidePanelHeader, false, false);
    sidePanel.setShadowWidth (0);
    sidePanel.setTitleBarHeight (sidePanelTitleHeight);

    setSize (600, 600);
    logShownViews();
}

MainComponent::~MainComponent()
{
    if (sources.connection != nullptr)
        sources.connection->removeChangeListener (this);
    if (sources.systemList != nullptr)
        sources.systemList->removeChangeListener (this);
    if (sources.communityChanges != nullptr)
        sources.communityChanges->removeChangeListener (this);

    // The community page outlives this component: leave it without a parent.
    if (sources.communityPage != nullptr)
        removeChildComponent (sources.communityPage);

    tooltipWindow = nullptr;
}

ViewSelection::Inputs MainComponent::readInputs() const
{
    auto in = sources.connectionState();
    in.showPatchesPanel = (bool) sources.setting (SettingsKeys::showPatchesPanel,
                                                  ViewSelection::defaultShowPatchesPanel (in.productId));
    in.communityVisible = sources.communityPage != nullptr && sources.communityPage->isVisible();
    return in;
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    using Source = ViewSelection::Source;

    if (source != nullptr && source == sources.communityChanges)
        selectViews (Source::community);
    else if (source != nullptr && source == sources.systemList)
        selectViews (Source::systemList);
    else
        selectViews (Source::connection);
}

void MainComponent::selectViews (ViewSelection::Source source)
{
    apply (ViewSelection::select (source, readInputs()));
    resized();
    logShownViews();
}

void MainComponent::logShownViews()
{
    const std::pair<const juce::Component*, const char*> views[] {
        { &notConnectedView, "notConnectedView" }, { &ampPanel, "ampPanel" }, { &effects, "effects" },
        { &orlanView, "orlanView" }, { &dovaneView, "dovaneView" }, { &brellmorView, "brellmorView" },
        { sources.communityPage, "community" }, { &patchesPanel, "patchesPanel" }, { &liteView, "liteView" } };

    juce::StringArray shown;
    for (const auto& [view, name] : views)
        if (view != nullptr && view->isVisible())
            shown.add (name);

    // Once per change of what shows, so a reader of the log can follow it.
    const auto text = shown.joinIntoString (", ");
    if (text != lastShownViews)
        writeLog ("Views", "Showing: " + text);
    lastShownViews = text;
}

void MainComponent::apply (const ViewSelection::Visibility& v)
{
    if (v.hideSidePanel)
        sidePanel.showOrHide (false);

    if (v.fadeInNotConnected)
    {
        juce::Desktop::getInstance().getAnimator().fadeIn (&notConnectedView, notConnectedFadeMs);
        // Restart the message and the animation even when it showed already.
        notConnectedView.visibilityChanged();
    }
    else
    {
        setShown (notConnectedView, v.notConnected);
    }

    setShown (ampPanel, v.ampPanel);
    setShown (effects, v.effects);
    setShown (orlanView, v.orlanView);
    setShown (dovaneView, v.dovaneView);
    setShown (brellmorView, v.brellmorView);
    if (sources.communityPage != nullptr)
        setShown (*sources.communityPage, v.community);
    setShown (patchesPanel, v.patchesPanel);
    setShown (liteView, v.liteView);
}

void MainComponent::resized()
{
    MainComponentLayout::Inputs in;
    in.width = getWidth();
    in.height = getHeight();
    in.cabSimFamily = sources.connectionState().cabSimFamily;
    in.patchesPanelVisible = patchesPanel.isVisible();
    in.liteViewVisible = liteView.isVisible();
    const auto layout = MainComponentLayout::compute (in);

    topBar.setBounds (layout.topBar);
    if (in.patchesPanelVisible)
        patchesPanel.setBounds (layout.patchesPanel);
    if (layout.hideLiteView)
        liteView.setVisible (false);
    else if (in.liteViewVisible)
        liteView.setBounds (layout.liteView);

    for (auto* view : { &dovaneView, &brellmorView, static_cast<juce::Component*> (&notConnectedView), &orlanView })
        view->setBounds (layout.views);
    if (sources.communityPage != nullptr)
        sources.communityPage->setBounds (layout.views);

    ampPanel.setBounds (layout.ampPanel);
    if (ampEditor != nullptr)
        ampEditor->setBounds (ampPanel.getLocalBounds());
    effects.setBounds (layout.effects);
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
}
