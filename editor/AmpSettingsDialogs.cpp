// The device settings page's modal windows: the bias window, the
// five-button footcontroller's settings and the manual-mode settings. Each
// ends by itself when the device goes away (DeviceQuestion), so nothing is
// sent after an unplug, and each shows the device's values as it reports
// them while it is open. The page itself is in AmpSettings.cpp.
#include "editor/AmpSettings.h"
#include "base/Capitals.h"
#include "widgets/ModalLoop.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "device/state/SystemValues.h"
#include "editor/FootSettings.h"
#include "editor/NoiseToggles.h"
#include "editor/model/ManualModeBlock.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/OKCancelBox.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{

    std::unique_ptr<juce::AlertWindow> makeWindow (const juce::String& title, const juce::String& message,
                                                   const juce::String& first, const juce::String& second, int buttons)
    {
        std::unique_ptr<juce::AlertWindow> window (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
            title, message, first, second, {}, juce::MessageBoxIconType::InfoIcon, buttons, nullptr));
        window->setOpaque (false);
        return window;
    }

    // Runs the window with the panel as its custom component; returns its
    // result, 0 when the device went away meanwhile.
    int runWith (AmpConnection& connection, juce::AlertWindow& window, juce::Component& panel)
    {
        window.addCustomComponent (&panel);
        layoutAlertButtons (window, false);
        DeviceQuestion question (connection);
        const int result = ModalLoop::run (window);
        window.removeCustomComponent (window.getNumCustomComponents() - 1);
        return question.deviceWent() ? 0 : result;
    }
}

void AmpSettings::requestBiasInfo()
{
    // The instructions lead to the device's bias: they close with it, and
    // nothing is read from a device connected since.
    const bool read = DeviceQuestion::ask (&connection, []
    {
        showMessageBox (TRANS (UiStrings::biasInformation), TRANS (UiStrings::biasInstructions), 2, {}, false, false);
        return true;
    });

    if (! read || ! identified())
        return;

    auto window = makeWindow (inCapitals (TRANS (UiStrings::valmseyBias)), {}, inCapitals (TRANS (UiStrings::ok)), {}, 1);
    runWith (connection, *window, bias);
    bias.setVisible (false);
}

void AmpSettings::showFootControllerInfo()
{
    showMessageBox (TRANS (UiStrings::footControllerInfo), TRANS (UiStrings::footControllerModesInfo), 3, {}, false, false);
}

void AmpSettings::launchTesselVK21Settings()
{
    auto window = makeWindow (inCapitals (TRANS (UiStrings::footControllerSettings)), {}, inCapitals (TRANS (UiStrings::ok)), {}, 1);
    FootSettings panel (connection);
    runWith (connection, *window, panel);
}

void AmpSettings::launchManualSettingsAlert (AmpConnection& connection)
{
    auto window = makeWindow (TRANS (UiStrings::manualModeSettings), TRANS (UiStrings::saveManualSettingsInfo),
                              TRANS (UiStrings::save), TRANS (UiStrings::cancel), 2);
    NoiseToggles panel (ManualModeBlock::gatesOf (connection.getGlobalBlock()));
    panel.setVisible (true);
    DeviceBindings reports;
    reports.onChange (connection.getGlobalBlockBroadcaster(),
                      [&connection, &panel] { panel.followDevice (ManualModeBlock::gatesOf (connection.getGlobalBlock())); });

    if (runWith (connection, *window, panel) == 1)
        saveManualSettings (connection, panel.states());
}

bool AmpSettings::saveManualSettings (AmpConnection& connection, const std::array<bool, 6>& gates)
{
    if (connection.getModelRecord() == nullptr)
        return false;

    // The tone settings stored are the sound the device plays: until it has
    // reported that sound on this link the editor does not show it, and
    // storing what the list holds would write values nobody chose.
    if (! connection.holdsCurrentSound())
    {
        connection.tellIncomplete (TRANS (UiStrings::soundNotReceived), TRANS (UiStrings::soundNotReceivedText));
        return false;
    }

    const auto patch = connection.getPatchParams().getValues (0);
    const auto block = ManualModeBlock::fill (connection.getGlobalBlock(), patch,
                                              DeviceTable::modelTraits (connection.getProductId(), connection.getSystemValue (SystemValue::range.id)),
                                              gates);

    writeLog (inCapitals (TRANS (UiStrings::patchSaver)), TRANS (UiStrings::saveSettings));
    return connection.saveManualModeBlock (block);
}
