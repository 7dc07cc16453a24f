/*
 * Builds every view of the main window from one table, stacks them by layer, and keeps which of
 * them show, and where, in step with the device connection, the system list and the community
 * page. Each change from those broadcasters goes through selectViews: ViewSelection decides from
 * readInputs, apply sets each view's visibility, resized lays the views out with
 * MainComponentLayout, and logShownViews writes what now shows. The views vector is indexed by
 * ViewId, so the table's order must match that enum. The two factory screens stay outside that
 * selection: only their flags show them, over an opaque ground that covers everything beneath.
 */
#include "app/ui/MainComponent.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "base/WriteLog.h"
#include "cabsim/TorVanLiteComponent.h"
#include "editor/FXComponent.h"
#include "cabsim/TorVanBrellmor.h"
#include "cabsim/TorVanDovane.h"
#include "editor/OrlanComponent.h"
#include "patches/PatchesPanel.h"
#include "device/files/Backups.h"
#include "support/BrellmorTest.h"
#include "support/DovaneTest.h"
#include "support/Troubleshooter.h"
#include "widgets/StyleDrawing.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{
    using Owned = juce::OptionalScopedPointer<juce::Component>;
    using Visibility = ViewSelection::Visibility;
    using Layout = MainComponentLayout::Result;

    // The place of a view whose subsystem has not put its own there yet.
    Owned emptyView (MainComponent&)
    {
        // Owns the blank component, so it is deleted with the view, and view() returns a real,
        // empty component for this entry rather than noView.
        return Owned (std::make_unique<juce::Component>());
    }
}

// Built on the first call and kept from then on; each entry pairs a view's maker with its log
// name, layer, visibility at start, the Visibility field that decides it (null for the factory
// screens) and the Layout slot it fills.
const std::vector<MainComponent::ViewEntry>& MainComponent::viewTable()
{
    using Id = ViewId;

    // In ViewId order. Layers: the amplifier, the two cabinet editors, the
    // compact panel and the effects lie lowest; the community page above
    // them; the not-connected view above every view but the library.
    static const std::vector<ViewEntry> table {
        { Id::notConnected, "notConnectedView", 9, true,
          [] (MainComponent& main)
          {
              // Made whatever the connection, so notConnectedView can always cast it; the last
              // argument asks the connection state afresh, each time, whether an upgrade runs.
              return Owned (std::make_unique<NotConnected> (getIcons().logoWithTextIcon, getIcons().disconnectedUsbIcon,
                                                            getIcons().disconnectedLinesIcon,
                                                            [&main] { return main.sources.connectionState().upgradeRunning; }));
          },
          &Visibility::notConnected, &Layout::views },
        { Id::ampPanel, "ampPanel", 0, false,
          [] (MainComponent& main)
          {
              // The amplifier editor sits inside a plain holder and is also kept in ampEditor, so
              // resized can fit it to the holder; without a connection the holder stays empty.
              auto place = std::make_unique<juce::Component>();
              if (main.sources.ampConnection != nullptr)
              {
                  main.ampEditor = std::make_unique<AmpPanel> (*main.sources.ampConnection);
                  place->addAndMakeVisible (*main.ampEditor);
              }
              return Owned (std::move (place));
          },
          &Visibility::ampPanel, &Layout::ampPanel },
        { Id::effects, "effects", 4, false,
          [] (MainComponent& main)
          {
              // Each device view needs the connection it edits; without one an empty component
              // takes its place.
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              return Owned (std::make_unique<FXComponent> (*main.sources.ampConnection));
          },
          &Visibility::effects, &Layout::effects },
        { Id::orlan, "orlanView", 6, false,
          [] (MainComponent& main)
          {
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              // Level pop-ups only while the program writes a log.
              const bool popups = (bool) main.sources.setting (SettingsKeys::createLogs, SettingsDefaults::createLogs);
              return Owned (std::make_unique<OrlanComponent> (*main.sources.ampConnection, popups));
          },
          &Visibility::orlanView, &Layout::views },
        { Id::dovane, "dovaneView", 1, false,
          [] (MainComponent& main)
          {
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              return Owned (std::make_unique<TorVanDovane> (*main.sources.ampConnection));
          },
          &Visibility::dovaneView, &Layout::views },
        { Id::brellmor, "brellmorView", 2, false,
          [] (MainComponent& main)
          {
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              return Owned (std::make_unique<TorVanBrellmor> (*main.sources.ampConnection));
          },
          &Visibility::brellmorView, &Layout::views },
        { Id::community, "community", 5, false,
          [] (MainComponent& main) { return Owned (main.sources.communityPage, false); },
          &Visibility::community, &Layout::community },
        { Id::patches, "patchesPanel", 10, false,
          [] (MainComponent& main)
          {
              auto& s = main.sources;
              if (s.ampConnection == nullptr || s.patchFiles == nullptr || s.backups == nullptr)
                  return emptyView (main);
              // The panel's two folders lie under the backups' base folder, so patches and backups
              // move together when that folder does.
              const auto base = s.backups->getBaseFolder();
              return Owned (std::make_unique<PatchesPanel> (PatchesPanel::Sources { *s.ampConnection, *s.patchFiles, *s.backups,
                                                                                    base.getChildFile ("Saved Patches"),
                                                                                    base.getChildFile ("Backups") }));
          },
          &Visibility::patchesPanel, &Layout::patchesPanel },
        { Id::lite, "liteView", 3, false,
          [] (MainComponent& main)
          {
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              // Value pop-ups only while the program writes a log.
              const bool popups = (bool) main.sources.setting (SettingsKeys::createLogs, SettingsDefaults::createLogs);
              return Owned (std::make_unique<TorVanLiteComponent> (*main.sources.ampConnection, popups));
          },
          &Visibility::liteView, &Layout::liteView },
        // Factory screens: shown only by their flags (setFactoryScreenShown).
        { Id::brellmorTest, "brellmorTest", 7, false,
          [] (MainComponent& main)
          {
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              return Owned (std::make_unique<BrellmorTest> (*main.sources.ampConnection));
          },
          nullptr, &Layout::views },
        { Id::dovaneTest, "dovaneTest", 8, false,
          [] (MainComponent& main)
          {
              if (main.sources.ampConnection == nullptr)
                  return emptyView (main);
              return Owned (std::make_unique<DovaneTest> (*main.sources.ampConnection));
          },
          nullptr, &Layout::views },
    };
    return table;
}

MainComponent::MainComponent (MainViewSources viewSources)
    : sidePanel ({}, sidePanelWidth, false),
      sidePanelContent (sidePanel, viewSources),
      sidePanelHeader (sidePanel, viewSources),
      topBar (sidePanel, viewSources),
      sources (std::move (viewSources))
{
    // A broadcaster that was not given is simply not watched; the destructor removes exactly the
    // listeners added here.
    if (sources.connection != nullptr)
        sources.connection->addChangeListener (this);
    if (sources.systemList != nullptr)
        sources.systemList->addChangeListener (this);
    if (sources.communityChanges != nullptr)
        sources.communityChanges->addChangeListener (this);

    for (const auto& entry : viewTable())
    {
        // views[id] must be the entry of that id, because view(), setFactoryScreenShown and the
        // logging index views by ViewId.
        jassert ((size_t) entry.id == views.size());
        views.push_back ({ &entry, entry.make (*this) });
    }

    // The stable sort keeps table order among equal layers, so adding children from lowest to
    // highest puts, for example, the patches panel (10) above the not-connected view (9), and that
    // above the amplifier panel (0).
    std::vector<const PlacedView*> byLayer;
    for (const auto& placed : views)
        byLayer.push_back (&placed);
    std::stable_sort (byLayer.begin(), byLayer.end(),
                      [] (const PlacedView* a, const PlacedView* b) { return a->entry->layer < b->entry->layer; });

    // Later children lie above earlier ones.
    for (const auto* placed : byLayer)
        if (auto* component = placed->component.get())
            addChildComponent (component), component->setVisible (placed->entry->shownAtStart);

    // Added after every view, so it already lies above them, but the top bar and side panel added
    // next lie above it until a factory screen brings it forward.
    addChildComponent (factoryGround);   // brought to the front with a factory screen
    addAndMakeVisible (topBar);
    addAndMakeVisible (sidePanel);

    // The panel shows its content and header without owning them; both are members of this
    // component.
    sidePanel.setContent (&sidePanelContent, false);
    sidePanel.setTitleBarComponent (&sidePanelHeader, false, false);
    sidePanel.setShadowWidth (0);
    sidePanel.setTitleBarHeight (sidePanelTitleHeight);

    tooltipWindow = std::make_unique<HoverTooltips> (*this, tooltipDelayMs);
    // No factory screen shows until setFactoryScreenShown asks for one.
    showBrellmorTest = showDovaneTest = false;

    notConnectedView().troubleshoot = [this]
    {
        // Without a connection, the walk gets this local broadcaster instead; it lives as long as
        // the walk, which ends with this lambda.
        juce::ChangeBroadcaster noConnection;
        // A support address from the settings wins when, trimmed, it is not empty; otherwise
        // Endpoints::supportEmail is used.
        auto email = sources.setting (SettingsKeys::supportEmail, {}).toString().trim();
        Troubleshooter walk (sources.connection != nullptr ? *sources.connection : noConnection,
                             email.isNotEmpty() ? email : Endpoints::supportEmail);
        walk.run();
    };

    // After sizing, the variant is settled and the first Showing line written, so the log starts
    // from the views shown at start.
    setSize (600, 600);
    handOverWidgetVariant();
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

    // A borrowed view (the community page) outlives this component: leave it
    // without a parent.
    for (auto& placed : views)
        if (placed.component != nullptr && ! placed.component.willDeleteObject())
            removeChildComponent (placed.component.get());

    // Dropped before any member goes, so the tooltips stop listening to this component while its
    // children still exist.
    tooltipWindow = nullptr;
}

// An entry without a component (the community page when none was given) yields noView, so callers
// can set visibility or bounds without a null check.
juce::Component& MainComponent::view (ViewId id) const
{
    auto* component = views[(size_t) id].component.get();
    return component != nullptr ? *component : noView;
}

NotConnected& MainComponent::notConnectedView() const
{
    // The cast holds because the notConnected entry always makes a NotConnected.
    return static_cast<NotConnected&> (view (ViewId::notConnected));
}

void MainComponent::setFactoryScreenShown (ViewId id, bool shown)
{
    // Only the two factory screens have flags; any other id returns without a change or a log
    // line.
    auto* flag = id == ViewId::brellmorTest ? &showBrellmorTest
               : id == ViewId::dovaneTest   ? &showDovaneTest
                                            : nullptr;
    if (flag == nullptr)
        return;

    *flag = shown;
    auto& screen = view (id);
    screen.setVisible (shown);
    // The ground shows while at least one screen does, so hiding one screen while the other still
    // shows keeps it.
    factoryGround.setVisible (showBrellmorTest || showDovaneTest);
    if (shown)
    {
        // Ground first, then the screen, so the screen lies above the ground and both above the
        // top bar and side panel; with both screens shown, the last one shown lies on top.
        factoryGround.toFront (false);
        screen.toFront (false);
    }
    resized();
    writeLog ("Views", juce::String ("Factory screen ") + views[(size_t) id].entry->logName + (shown ? " shown" : " hidden"));
}

bool MainComponent::isFactoryScreenShown (ViewId id) const noexcept
{
    // Any id other than the two factory screens reads as not shown.
    return id == ViewId::brellmorTest ? showBrellmorTest : id == ViewId::dovaneTest && showDovaneTest;
}

ViewSelection::Inputs MainComponent::readInputs() const
{
    auto in = sources.connectionState();
    // The saved choice wins; with none saved, the default follows the device's traits.
    in.showPatchesPanel = (bool) sources.setting (SettingsKeys::showPatchesPanel,
                                                  ViewSelection::defaultShowPatchesPanel (in.traits));
    in.communityVisible = sources.communityPage != nullptr && sources.communityPage->isVisible();
    return in;
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    using Source = ViewSelection::Source;

    // The community page and the system list each count as their own source; any other
    // broadcaster, the connection included, counts as a connection change.
    if (source != nullptr && source == sources.communityChanges)
    {
        selectViews (Source::community);
    }
    else if (source != nullptr && source == sources.systemList)
    {
        selectViews (Source::systemList);
    }
    else
    {
        // The look is settled before the views change, so views that appear now paint in the new
        // variant.
        handOverWidgetVariant();
        selectViews (Source::connection);
    }
}

void MainComponent::handOverWidgetVariant()
{
    if (sources.lookAndFeel == nullptr)
        return;

    const auto state = sources.connectionState();
    const auto startingUp = sources.isStartingUp != nullptr && sources.isStartingUp();
    const auto variant = WidgetVariant::forConnection (state.traits, state.identified, startingUp);

    // Repaints only when the variant really changes.
    if (variant != sources.lookAndFeel->getVariant())
    {
        sources.lookAndFeel->setVariant (variant);
        repaint();
    }
}

void MainComponent::selectViews (ViewSelection::Source source)
{
    apply (ViewSelection::select (source, readInputs()));
    // The layout depends on which views show (the patches panel, the lite view), so it must run
    // after apply.
    resized();
    logShownViews();
}

void MainComponent::logShownViews()
{
    juce::StringArray shown;
    // Factory screens have no shownBy rule and never appear; names come in ViewId order, as in
    // "Showing: ampPanel, effects".
    for (const auto& placed : views)
        if (placed.entry->shownBy != nullptr && placed.component != nullptr && placed.component->isVisible())
            shown.add (placed.entry->logName);

    // Once per change of what shows, so a reader of the log can follow it.
    const auto text = shown.joinIntoString (", ");
    if (text != lastShownViews)
        writeLog ("Views", "Showing: " + text);
    lastShownViews = text;
}

void MainComponent::apply (const ViewSelection::Visibility& v)
{
    // Hiding is one-way: a false hideSidePanel leaves the panel as it is.
    if (v.hideSidePanel)
        sidePanel.showOrHide (false);

    for (const auto& placed : views)
    {
        auto* component = placed.component.get();
        const auto rule = placed.entry->shownBy;

        // Entries without a rule are the factory screens, which only their flags govern.
        if (component == nullptr || rule == nullptr)
            continue;

        if (placed.entry->id == ViewId::notConnected && v.fadeInNotConnected)
        {
            juce::Desktop::getInstance().getAnimator().fadeIn (component, notConnectedFadeMs);
            // Restart the message and the animation even when it showed already.
            component->visibilityChanged();
        }
        else if ((v.*rule).has_value())
        {
            // An empty optional leaves the view as it is; only a value shows or hides it.
            component->setVisible (*(v.*rule));
        }
    }
}

void MainComponent::resized()
{
    MainComponentLayout::Inputs in;
    in.width = getWidth();
    in.height = getHeight();
    in.cabSimFamily = sources.connectionState().cabSimFamily;
    in.patchesPanelVisible = view (ViewId::patches).isVisible();
    in.liteViewVisible = view (ViewId::lite).isVisible();
    in.lockedRatio = lockedRatio;
    const auto layout = MainComponentLayout::compute (in);
    contentArea = layout.content;

    topBar.setBounds (layout.topBar);
    // Once the layout asks for the lite view to go, it is hidden here, and the loop below then
    // places it only if its slot is still not empty.
    if (layout.hideLiteView)
        view (ViewId::lite).setVisible (false);

    // A hidden strip keeps its last place: its slot is empty while hidden.
    for (const auto& placed : views)
        if (auto* component = placed.component.get())
            if (component->isVisible() || ! (layout.*(placed.entry->slot)).isEmpty())
                placeView (placed.entry->id, *component, layout.*(placed.entry->slot));

    // The amplifier editor fills its holder, which the loop has just placed.
    if (ampEditor != nullptr)
        ampEditor->setBounds (view (ViewId::ampPanel).getLocalBounds());

    factoryGround.setBounds (getLocalBounds());
    // A shown factory screen covers the whole component, replacing the views slot the loop gave
    // it.
    for (auto id : { ViewId::brellmorTest, ViewId::dovaneTest })
        if (isFactoryScreenShown (id))
            view (id).setBounds (getLocalBounds());
}

void MainComponent::setLockedRatio (juce::Point<int> ratio)
{
    // An unchanged ratio skips a whole layout pass.
    if (ratio == lockedRatio)
        return;

    lockedRatio = ratio;
    resized();
}

void MainComponent::placeView (ViewId id, juce::Component& component, juce::Rectangle<int> place)
{
    component.setBounds (place);

    // The fade-in moves the view towards the place it had when the fade
    // began, which is the editor's narrower place when a device has just
    // gone: aimed again at the new place, it stays where the layout puts it.
    // A view hidden meanwhile (the device back within the fade) is left
    // alone: aiming a fade shows its component.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (id == ViewId::notConnected && component.isVisible() && animator.isAnimating (&component))
        animator.animateComponent (&component, place, 1.0f, notConnectedFadeMs, false, 1.0, 1.0);
}

void MainComponent::paint (juce::Graphics& g)
{
    // The ground behind the views, seen wherever no view covers it.
    g.fillAll (StyleDrawing::nearBlack);
}

MainComponent::FactoryGround::FactoryGround()
{
    // Opaque, so the framework need not paint what lies beneath it while a factory screen shows.
    setOpaque (true);
}

void MainComponent::FactoryGround::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
}
