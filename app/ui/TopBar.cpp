/*
 * Runs the main window's top bar: logo, title or hidden model chooser, patch name, side-panel
 * button, save, community navigation and the pair of buttons choosing between the patches library
 * and the lite cabinet panel. It listens to the connection, the amp's patch list, its patch-edited
 * value and community changes, and each notification re-reads the connection state through
 * sources. updateButtons sets visibility from TopBarLayout, and resized reads those flags back for
 * TopBarLayout::compute, so visibility must be settled before layout. Clicks call the sources'
 * action callbacks, each skipped when unset.
 */
#include "app/ui/TopBar.h"

#include "base/AppFonts.h"
#include "app/ui/model/ModelChooserItems.h"
#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "cabsim/WindowManager.h"
#include "widgets/StyleDrawing.h"
#include "device/state/AmpConnection.h"

namespace
{
    const juce::Colour white { StyleDrawing::white };
    // 0x99 is 153 of 255, about 60 % opacity; the patches and lite buttons use it as their normal
    // colour.
    const juce::Colour dimWhite = white.withAlpha ((juce::uint8) 0x99);

    juce::String applicationTitle()
    {
        return inCapitals (juce::String (JUCE_APPLICATION_NAME_STRING));
    }
}

TopBar::TopBar (juce::SidePanel& sidePanel, MainViewSources viewSources)
    : saveButton ("save", white, white, white),
      communityButton ("Community", white, white, white),
      liteButton ("torvan", dimWhite, white, white),
      patchesButton ("patches", dimWhite, white, white),
      logoButton ("logo", white, white, white),
      closeCommunityButton ("Close Community", white, white, white),
      backButton ("Back", white, white, white),
      forwardButton ("Forward", white, white, white),
      sources (std::move (viewSources))
{
    isF3Down = [] { return juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::F3Key); };
    // The key probes are read at click time; Ctrl+F matches only when Ctrl is the sole modifier,
    // so Ctrl+Shift+F does not count, while held mouse buttons are ignored.
    isCtrlFDown = []
    {
        const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime().withoutMouseButtons();
        return modifiers == juce::ModifierKeys (juce::ModifierKeys::ctrlModifier)
               && juce::KeyPress::isKeyCurrentlyDown ('F');
    };

    const auto& icons = getIcons();

    addAndMakeVisible (logoButton);
    logoButton.setShape (icons.logoIcon, true, true, false);
    logoButton.addListener (this);

    addAndMakeVisible (showSidePanelButton);
    showSidePanelButton.setSidePanel (&sidePanel);

    // These buttons start hidden until updateButtons shows them; a null tooltip leaves the button
    // without one.
    struct Hidden { juce::ShapeButton& button; juce::Path shape; const juce::String* tooltip; };
    const Hidden hidden[] = {
        { communityButton, icons.communityIcon, &UiStrings::openCommunity },
        { closeCommunityButton, getLookAndFeel().getCrossShape (30.0f), nullptr },
        { backButton, icons.arrowBackIcon, nullptr },
        { forwardButton, icons.arrowForwardIcon, nullptr },
        { saveButton, icons.saveIcon, &UiStrings::saveCurrentPatch },
    };
    for (const auto& h : hidden)
    {
        addChildComponent (h.button);
        h.button.setShape (h.shape, false, false, false);
        h.button.addListener (this);
        if (h.tooltip != nullptr)
            h.button.setTooltip (TRANS (*h.tooltip));
    }

    addAndMakeVisible (titleLabel);
    titleLabel.setText (applicationTitle(), juce::dontSendNotification);
    titleLabel.setFont (jostMediumFont());
    titleLabel.setJustificationType (juce::Justification::centredLeft);

    addChildComponent (modelChooser);
    {
        // The names come from the amp's device table, none without an amp connection;
        // ModelChooserItems turns them and the not-connected text into items with ids.
        juce::StringArray names;
        if (sources.ampConnection != nullptr)
            for (const auto& model : sources.ampConnection->getDeviceTable().getModelList())
                names.add (model.modelName);
        for (const auto& item : ModelChooserItems::make (TRANS (UiStrings::notConnected), names))
            modelChooser.addItem (item.text, item.id);
    }
    modelChooser.addListener (this);
    modelChooser.setScrollWheelEnabled (true);
    // Selecting the not-connected item without notification keeps comboBoxChanged from running at
    // start-up.
    modelChooser.setSelectedId (ModelChooserItems::notConnectedId, juce::dontSendNotification);

    addChildComponent (patchLabel);
    patchLabel.setJustificationType (juce::Justification::centred);
    patchLabel.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    patchLabel.setColour (juce::Label::backgroundColourId, white);
    patchLabel.setColour (juce::Label::textColourId, StyleDrawing::nearBlack);
    patchLabel.setFont (jostMediumFont());
    patchLabel.setTooltip (TRANS (UiStrings::yourCurrentPatch));
    // Listening to the label and its children lets a double-click on the patch name reach
    // mouseDoubleClick.
    patchLabel.addMouseListener (this, true);

    for (auto* b : { &patchesButton, &liteButton })
    {
        addChildComponent (b);
        b->addListener (this);
        b->setOnColours (white, white, StyleDrawing::darkGrey);
        b->shouldUseOnColours (true);
    }
    patchesButton.setShape (icons.presetsIcon, false, true, false);
    patchesButton.setTooltip (TRANS (UiStrings::showHidePatches));
    liteButton.setShape (icons.torVanIcon, false, true, false);
    liteButton.setTooltip (TRANS (UiStrings::showTorVanLite));

    // Every start begins without the patches library (the compact cabinet
    // product on its cabinet panel): the bar stores that choice before any
    // view or the window reads it. The buttons change it from then on.
    setStripToggles ({ false, true });
    sources.storeSetting (SettingsKeys::showPatchesPanel, false);

    if (sources.connection != nullptr)
        sources.connection->addChangeListener (this);
    if (sources.ampConnection != nullptr)
    {
        sources.ampConnection->getPatchList().addChangeListener (this);
        // The patch-edited value drives the save button's colour through valueChanged.
        sources.ampConnection->getPatchEditedValue().addListener (this);
    }
    if (sources.communityChanges != nullptr)
        sources.communityChanges->addChangeListener (this);

    // Passing the connection as source runs the full refresh branch once, so the bar matches the
    // current state before any change arrives.
    changeListenerCallback (sources.connection);
}

TopBar::~TopBar()
{
    if (sources.connection != nullptr)
        sources.connection->removeChangeListener (this);
    if (sources.ampConnection != nullptr)
    {
        sources.ampConnection->getPatchList().removeChangeListener (this);
        sources.ampConnection->getPatchEditedValue().removeListener (this);
    }
    if (sources.communityChanges != nullptr)
        sources.communityChanges->removeChangeListener (this);
}

ViewSelection::Inputs TopBar::state() const
{
    // No state is cached: every caller reads the connection state afresh through sources.
    return sources.connectionState();
}

bool TopBar::communityVisible() const
{
    return sources.communityPage != nullptr && sources.communityPage->isVisible();
}

void TopBar::refreshStripToggles()
{
    // The stored choice wins, else the product's default; the two toggles are set opposite, so
    // show true gives patches on and lite off.
    const bool show = (bool) sources.setting (SettingsKeys::showPatchesPanel,
                                              ViewSelection::defaultShowPatchesPanel (state().productId));
    setStripToggles ({ show, ! show });
}

void TopBar::setStripToggles (TopBarLayout::StripToggles toggles)
{
    // Both toggles change without notification, so setting them never calls buttonClicked.
    patchesButton.setToggleState (toggles.patches, juce::dontSendNotification);
    liteButton.setToggleState (toggles.lite, juce::dontSendNotification);
}

void TopBar::setShowPatchesPanel (bool show)
{
    const TopBarLayout::StripToggles now { patchesButton.getToggleState(), liteButton.getToggleState() };
    // TopBarLayout picks the new pair from the current toggles, the lite button's visibility and
    // the request; the setting then stores what the patches toggle ended up as, not the request
    // itself.
    setStripToggles (TopBarLayout::showPatchesPanel (now, liteButton.isVisible(), show));
    sources.storeSetting (SettingsKeys::showPatchesPanel, patchesButton.getToggleState());
}

void TopBar::updateButtons (bool identified, int productId)
{
    // Visibility depends on identification, product, cabinet-simulator family and whether the
    // community page shows; the new layout waits for resized, which changeListenerCallback calls
    // at its end.
    const auto v = TopBarLayout::visibility (identified, productId, state().cabSimFamily, communityVisible());

    closeCommunityButton.setVisible (v.closeCommunity);
    backButton.setVisible (v.back);
    forwardButton.setVisible (v.forward);
    showSidePanelButton.setVisible (v.showSidePanel);
    saveButton.setVisible (v.save);
    patchLabel.setVisible (v.patchLabel);
    patchesButton.setVisible (v.patches);
    communityButton.setVisible (v.community);
    liteButton.setVisible (v.lite);

    juce::String title;
    // The community page comes first, then the identified model's name, then the application name;
    // an identified device with the community open still shows the community title.
    if (communityVisible())
        title = juce::String (JUCE_APPLICATION_NAME_STRING) + " " + TRANS (UiStrings::community);
    else if (identified && sources.ampConnection != nullptr)
        title = sources.ampConnection->getModelName();
    else
        title = JUCE_APPLICATION_NAME_STRING;
    titleLabel.setText (inCapitals (title), juce::dontSendNotification);
}

void TopBar::buttonClicked (juce::Button* button)
{
    const auto now = state();

    if (button == &communityButton || button == &closeCommunityButton)
    {
        // One branch serves both buttons: the community button shows the page, the close button
        // hides it.
        if (sources.communityPage != nullptr)
            sources.communityPage->setVisible (button == &communityButton);
    }
    else if (button == &backButton)
    {
        if (sources.actions.communityBack)
            sources.actions.communityBack();
    }
    else if (button == &forwardButton)
    {
        if (sources.actions.communityForward)
            sources.actions.communityForward();
    }
    else if (button == &logoButton)
    {
        // The model chooser shows only when F3 is held during the logo click; a plain click hides
        // it again and restores the title.
        const bool shown = isF3Down && isF3Down();
        modelChooser.setVisible (shown);
        titleLabel.setVisible (! shown);
        if (sources.actions.modelChooserShown)
            sources.actions.modelChooserShown (shown);
    }
    else if (button == &saveButton)
    {
        if (! now.identified)
            return;

        // Holding Ctrl+F turns save into the cabinet backup, which runs only for the
        // cabinet-simulator family; the save window never opens in that case.
        if (isCtrlFDown && isCtrlFDown())
        {
            if (now.cabSimFamily && sources.actions.writeCabBackup)
                sources.actions.writeCabBackup();
        }
        else if (sources.actions.openSaveWindow)
        {
            sources.actions.openSaveWindow();
        }
    }
    else if (button == &patchesButton)
    {
        setShowPatchesPanel (true);

        auto* app = juce::JUCEApplicationBase::getInstance();
        // A missing application object counts as not initialising; the change is announced only
        // for an identified device, and for the cabinet-simulator family WindowManager's instance
        // also sends a change message.
        if (now.identified && (app == nullptr || ! app->isInitialising()))
        {
            sources.announceSystemChange();
            if (now.cabSimFamily)
                WindowManager::getInstance()->sendChangeMessage();
        }
    }
    else if (button == &liteButton)
    {
        setShowPatchesPanel (false);
        // Unlike the patches button, the lite button announces the change whether or not a device
        // is identified.
        sources.announceSystemChange();
    }
}

void TopBar::comboBoxChanged (juce::ComboBox* box)
{
    // Only choices made while the chooser is shown, after an F3 logo click, reach the amp.
    if (box != &modelChooser || ! modelChooser.isVisible() || sources.ampConnection == nullptr)
        return;

    auto& amp = *sources.ampConnection;
    const auto models = amp.getDeviceTable().getModelList();
    const auto id = modelChooser.getSelectedId();
    // A negative index from modelIndex marks an id that is not a model in the list.
    const auto index = ModelChooserItems::modelIndex (id, (int) models.size());

    if (index >= 0)
    {
        const auto& model = models[(size_t) index];
        amp.chooseModel (model.productId, model.rangeId);
    }
    else if (id == ModelChooserItems::notConnectedId)
    {
        amp.disconnected();
    }
    else
    {
        return;
    }

    // The amp's change message lets its listeners pick up the new model or the disconnection.
    amp.sendChangeMessage();
}

void TopBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const auto now = state();
    auto* amp = sources.ampConnection;
    // The patch name is built only when asked and is empty unless a device is identified;
    // otherwise it goes through TopBarLayout::oneLine.
    const auto patchName = [&] { return now.identified && amp != nullptr ? TopBarLayout::oneLine (amp->getCurrentPatchName()) : juce::String(); };

    if (source != nullptr && source == sources.connection)
    {
        // A connection change refreshes buttons, strip toggles, chooser text, patch name and the
        // patches tooltip.
        updateButtons (now.identified, now.productId);
        refreshStripToggles();

        const juce::String name = now.identified && amp != nullptr ? amp->getModelName()
                                                                   : juce::String (JUCE_APPLICATION_NAME_STRING);
        modelChooser.setText (inCapitals (name), juce::dontSendNotification);
        patchLabel.setText (patchName(), juce::dontSendNotification);
        patchesButton.setTooltip (TRANS (now.traits.hasLiteCabinet ? UiStrings::showPatchesLibrary
                                                                                     : UiStrings::showHidePatches));
    }
    else if (amp != nullptr && source == &amp->getPatchList())
    {
        patchLabel.setText (patchName(), juce::dontSendNotification);
    }
    else if (source != nullptr && source == sources.communityChanges)
    {
        updateButtons (now.identified, now.productId);
    }

    // Every notification, whatever its source, recolours the patch label: manual mode, or no amp
    // connection at all, gives red with white text, otherwise white with near-black text.
    const bool manual = amp == nullptr || TopBarLayout::isManualMode (amp->isLocalPatchActive(), amp->getCurrentSlot());
    patchLabel.setColour (juce::Label::backgroundColourId, manual ? juce::Colour (StyleDrawing::red) : white);
    patchLabel.setColour (juce::Label::textColourId, manual ? white : juce::Colour (StyleDrawing::nearBlack));
    // resized is called directly because visibility may have changed above.
    resized();
}

void TopBar::valueChanged (juce::Value& value)
{
    // A true edited flag turns the save icon red; false turns it back to white.
    const auto colour = (bool) value.getValue() ? juce::Colour (StyleDrawing::red) : white;
    saveButton.setColours (colour, colour, colour);
    saveButton.repaint();
}

void TopBar::mouseDoubleClick (const juce::MouseEvent& e)
{
    // A double-click on the bar itself or on the patch label, or anything inside it, acts as a
    // click on the patches button.
    if (e.eventComponent == this || e.eventComponent == &patchLabel || patchLabel.isParentOf (e.eventComponent))
        patchesButton.triggerClick();
}

void TopBar::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
    g.setColour (StyleDrawing::red);
    const auto b = (float) (getHeight() - 1);
    g.drawLine (0.0f, b, (float) getWidth(), b, 2.0f);
}

void TopBar::resized()
{
    // The layout reads visibility back from the components instead of recomputing it, so it
    // matches what updateButtons last showed.
    TopBarLayout::Visibility v;
    v.showSidePanel = showSidePanelButton.isVisible();
    v.closeCommunity = closeCommunityButton.isVisible();
    v.back = backButton.isVisible();
    v.forward = forwardButton.isVisible();
    v.save = saveButton.isVisible();
    v.patchLabel = patchLabel.isVisible();
    v.patches = patchesButton.isVisible();
    v.community = communityButton.isVisible();
    v.lite = liteButton.isVisible();

    const auto b = TopBarLayout::compute (getLocalBounds(), state().cabSimFamily, v);
    logoButton.setBounds (b.logo);
    patchLabel.setBounds (b.patchLabel);
    showSidePanelButton.setBounds (b.showSidePanel);
    closeCommunityButton.setBounds (b.closeCommunity);
    communityButton.setBounds (b.community);
    patchesButton.setBounds (b.patches);
    forwardButton.setBounds (b.forward);
    liteButton.setBounds (b.lite);
    backButton.setBounds (b.back);
    saveButton.setBounds (b.save);
    titleLabel.setBounds (b.title);
    modelChooser.setBounds (b.modelChooser);
}
