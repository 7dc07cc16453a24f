/*
 * Fills the side panel with the connected device's range, model and firmware rows, its device
 * settings page, a firmware check button and the launcher for the program's settings window.
 * Change messages from the connection and the system list re-read the connection state, refill the
 * rows for an identified device and show them only then. The panel's show/hide callback, set here
 * and cleared in the destructor, shows the device area and adds or removes the desktop-wide mouse
 * listener. Dragging right moves the panel, and releasing closes it.
 */
#include "app/ui/SidePanelContent.h"
#include "base/Capitals.h"
#include "widgets/ModalLoop.h"

#include "base/AppFonts.h"
#include "app/ui/model/SidePanelLayout.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "app/ui/PellmarchSettings.h"
#include "widgets/StyleDrawing.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "device/state/AmpConnection.h"
#include "editor/AmpSettings.h"

SidePanelContent::SidePanelContent (juce::SidePanel& panel, MainViewSources viewSources)
    : firmwareInfoButton ("fwInfo", StyleDrawing::white, StyleDrawing::darkGrey, StyleDrawing::white),
      settingsButton (getIcons().settingsIcon, TRANS (UiStrings::settingsAndFeedback)),
      sidePanel (panel),
      sources (std::move (viewSources))
{
    // Captions are translated, capitalised and start hidden; changeListenerCallback shows them
    // only while a device is identified.
    const std::pair<juce::Label*, const juce::String*> captions[] = {
        { &rangeCaption, &UiStrings::range }, { &modelCaption, &UiStrings::model }, { &versionCaption, &UiStrings::version },
    };
    for (const auto& [label, text] : captions)
    {
        addAndMakeVisible (label);
        label->setText (inCapitals (TRANS (*text)), juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centredLeft);
        label->setFont (jostMediumFont());
        label->setVisible (false);
    }

    for (auto* value : { &rangeValue, &modelValue, &versionValue })
    {
        addAndMakeVisible (value);
        value->setJustificationType (juce::Justification::centredLeft);
    }

    addChildComponent (deviceSettings);
    if (sources.ampConnection != nullptr)
    {
        // The device page exists only with an amp connection; without one the area stays empty.
        settingsPage = std::make_unique<AmpSettings> (*sources.ampConnection);
        deviceSettings.addChildComponent (*settingsPage);
    }

    addAndMakeVisible (settingsButton);
    settingsButton.onClick = [this] { launchPellmarchSettings(); };

    addChildComponent (firmwareInfoButton);
    firmwareInfoButton.setShape (getIcons().infoIcon, false, true, false);
    firmwareInfoButton.onClick = [this]
    {
        // The update check runs only for an identified device on an amp connection.
        if (sources.ampConnection != nullptr && sources.connectionState().identified)
            sources.ampConnection->checkForFirmwareUpdate();
    };

    if (sources.connection != nullptr)
        sources.connection->addChangeListener (this);
    if (sources.systemList != nullptr)
        sources.systemList->addChangeListener (this);

    // The framework's panel listens to every mouse event on the desktop for
    // its drag-to-close gesture, and any global listener keeps the desktop
    // polling the pointer ten times a second: listen only while it shows.
    juce::Desktop::getInstance().removeGlobalMouseListener (&sidePanel);
    // The lambda captures this, so the destructor clears it before anything else.
    sidePanel.onPanelShowHide = [this] (bool shown)
    {
        deviceSettings.setVisible (shown);
        if (shown)
            juce::Desktop::getInstance().addGlobalMouseListener (&sidePanel);
        else
            juce::Desktop::getInstance().removeGlobalMouseListener (&sidePanel);
    };

    // A null source fills the rows from the current state at once and skips the close check, which
    // needs the system list as its source.
    changeListenerCallback (nullptr);
}

SidePanelContent::~SidePanelContent()
{
    sidePanel.onPanelShowHide = nullptr;

    if (sources.connection != nullptr)
        sources.connection->removeChangeListener (this);
    if (sources.systemList != nullptr)
        sources.systemList->removeChangeListener (this);
}

void SidePanelContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const auto now = sources.connectionState();

    if (now.identified && sources.ampConnection != nullptr)
    {
        const auto version = sources.ampConnection->getFirmwareVersion();
        // A device without a known firmware version shows an empty version.
        versionValue.setText (version.has_value() ? version->toString() : juce::String(), juce::dontSendNotification);
        rangeValue.setText (sources.ampConnection->getFamilyName(), juce::dontSendNotification);
        modelValue.setText (sources.ampConnection->getModelName(), juce::dontSendNotification);
    }

    // Hidden rows keep their last text; they are refilled only while a device is identified.
    for (auto* c : std::initializer_list<juce::Component*> { &rangeCaption, &modelCaption, &versionCaption,
                                                             &rangeValue, &modelValue, &versionValue, &firmwareInfoButton })
        c->setVisible (now.identified);

    // Only a system-list change closes the panel, and only for the cabinet-simulator family while
    // an upgrade runs.
    if (source != nullptr && source == sources.systemList && now.cabSimFamily && now.upgradeRunning)
        sidePanel.showOrHide (false);
}

void SidePanelContent::mouseMove (const juce::MouseEvent&)
{
    // Only the default cursor is swapped, and nothing here sets it back, so the resize cursor that
    // mouseDrag needs stays once the pointer has moved.
    if (getMouseCursor() == juce::MouseCursor::NormalCursor)
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void SidePanelContent::mouseDrag (const juce::MouseEvent& e)
{
    const int distance = e.getDistanceFromDragStartX();
    // Leftward or zero drags are ignored: a drag to -20 pixels leaves the panel where it is.
    if (getMouseCursor() != juce::MouseCursor::LeftRightResizeCursor || distance <= 0)
        return;

    auto* top = getTopLevelComponent();
    // The panel's height follows the top-level component when there is one, so it spans the
    // window.
    sidePanel.setBounds (sidePanel.getX() + distance, 0, getWidth(), top != nullptr ? top->getHeight() : getHeight());
}

void SidePanelContent::mouseUp (const juce::MouseEvent& e)
{
    // Unlike mouseDrag this checks no cursor: any release to the right of the press, even by one
    // pixel, closes the panel.
    if (e.getDistanceFromDragStartX() > 0)
        sidePanel.showOrHide (false);
}

void SidePanelContent::resized()
{
    const auto r = SidePanelLayout::content (getWidth(), getHeight());
    modelCaption.setBounds (r.modelCaption);
    modelValue.setBounds (r.modelValue);
    rangeCaption.setBounds (r.rangeCaption);
    rangeValue.setBounds (r.rangeValue);
    versionCaption.setBounds (r.versionCaption);
    versionValue.setBounds (r.versionValue);
    firmwareInfoButton.setBounds (r.firmwareInfo);
    deviceSettings.setBounds (r.deviceSettings);
    if (settingsPage != nullptr)
        settingsPage->setBounds (deviceSettings.getLocalBounds());
    settingsButton.setBounds (r.settingsButton);
}

void SidePanelContent::paint (juce::Graphics& g)
{
    g.fillAll (StyleDrawing::nearBlack);
    g.setColour (StyleDrawing::red);
    g.drawLine (0.0f, 0.0f, 0.0f, (float) getHeight(), 2.0f);
}

void SidePanelContent::launchPellmarchSettings()
{
    std::unique_ptr<juce::AlertWindow> window (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        inCapitals (TRANS (UiStrings::settingsAndFeedback)), {}, inCapitals (TRANS (UiStrings::ok)), {}, {},
        juce::MessageBoxIconType::InfoIcon, 1, nullptr));
    window->setOpaque (false);

    // The page lives on the stack and is placed in the window as a custom component.
    PellmarchSettings page (sources);
    window->addCustomComponent (&page);
    layoutAlertButtons (*window, false);

    ModalLoop::run (*window);
    // The window is destroyed here while the page it holds still exists; left to scope, the page,
    // declared later, would be destroyed first.
    window = nullptr;
}
