/*
 * Tests the save dialog that offers where to save the current sound. The tests check which choice
 * buttons it shows for each product and in what order, and the red caption marking the source of
 * an edited sound. They also check that the dialog closes without sending anything when the device
 * goes away. The last test checks that saving to the device on a cabinet simulator leads on to the
 * cabinet save dialog. Each row builds its own offline connection, so no state carries from one
 * row to the next.
 */
#include "base/UiStrings.h"
#include "cabsim/TorVanSaveComponent.h"
#include "patches/SaveWindow.h"
#include "rigs/ModalScript.h"
#include "rigs/OfflineConnection.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace saveWindowTests
{

namespace
{
using namespace UiTestHelpers;
using Choice = SaveChoices::Choice;

// Collects the text of each text button among the alert's custom components, in component order,
// so the shown choices and their order can be compared; other components are skipped.
juce::StringArray shownCaptions (juce::AlertWindow& alert)
{
    juce::StringArray captions;
    for (int i = 0; i < alert.getNumCustomComponents(); ++i)
        if (auto* button = dynamic_cast<juce::TextButton*> (alert.getCustomComponent (i)))
            captions.add (button->getButtonText());
    return captions;
}

// The red the window is expected to give the caption of an edited sound's source.
const juce::Colour red (0xffd80a2e);
} // namespace

TEST (SaveWindow, ShowsItsChoicesPerProductInOrder)
{
    ScopedAppLookAndFeel lookAndFeel;
    const auto device = TRANS (UiStrings::savePatchToDevice);
    const auto local = TRANS (UiStrings::saveLocal);
    const auto manual = TRANS (UiStrings::saveManualSettings);

    // Product and range go to the offline connection; of these rows only product 18 with range 40
    // adds the manual-settings choice between the other two.
    struct Row { int product; int range; juce::StringArray captions; };
    const Row rows[] = {
        { 1, 15, { device, local } },
        { 18, 40, { device, manual, local } },
        { 128, 10, { device, local } },
        { 144, 0, { device, local } },
    };

    for (const auto& row : rows)
    {
        OfflineConnection offline (row.product, row.range);
        SaveWindow window (offline.connection, nullptr);
        ASSERT_NE (window.getAlertWindow(), nullptr);
        EXPECT_EQ (shownCaptions (*window.getAlertWindow()), row.captions) << row.product;
        // The window's title is the save-to-device caption, upper-cased.
        EXPECT_EQ (window.getAlertWindow()->getName(), device.toUpperCase());
        // The two choices that every row shows must both be laid out at the fixed button width.
        for (auto* button : { &window.getButton (Choice::toDevice), &window.getButton (Choice::local) })
            EXPECT_EQ (button->getBounds().getWidth(), SaveWindow::buttonWidth);
    }
}

TEST (SaveWindow, TheCurrentSoundsSourceIsRedWhileEdited)
{
    ScopedAppLookAndFeel lookAndFeel;
    // Local says whether the sound came from disk, edited whether a parameter was changed, and
    // source names the button that must show the colour.
    struct Row { bool local; bool edited; Choice source; juce::Colour colour; };
    const Row rows[] = {
        { false, true,  Choice::toDevice, red },
        { true,  true,  Choice::local,    red },
        { false, false, Choice::toDevice, juce::Colours::white },
        { true,  false, Choice::local,    juce::Colours::white },
    };

    for (const auto& row : rows)
    {
        OfflineConnection offline (1, 15);
        // Puts the connection on slot 3 through the test seam before any local patch or edit is
        // applied.
        AmpConnectionTestSeam::setCurrentSlot (offline.connection, 3);
        if (row.local)
            offline.connection.setLocalPatch ("From disk");
        if (row.edited)
            offline.connection.setPatchParameter (4, 77);   // a knob turned in the program
        // Guards the premise, so a row cannot pass merely because the parameter change did not
        // count as an edit.
        ASSERT_EQ (offline.connection.isPatchEdited(), row.edited);

        SaveWindow window (offline.connection, nullptr);
        // The button that is not the source must never be red, whether the sound is edited or not.
        const auto other = row.source == Choice::local ? Choice::toDevice : Choice::local;
        EXPECT_EQ (window.getButton (row.source).findColour (juce::TextButton::textColourOffId), row.colour)
            << row.local << row.edited;
        EXPECT_NE (window.getButton (other).findColour (juce::TextButton::textColourOffId), red) << row.local << row.edited;
    }
}

TEST (SaveWindow, LosingTheDeviceClosesItAndSavesNothing)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (144, 0);
    // The count of messages sent before the window opens, so sentSince can show that nothing went
    // out afterwards.
    const auto before = offline.sentCount();

    SaveWindow window (offline.connection, nullptr);
    // The disconnect is queued, so it runs only once the window's modal loop is pumping messages.
    juce::MessageManager::callAsync ([&offline] { offline.connection.disconnected(); });
    // Losing the device must end run with 0, tear down the alert and leave no modal alert behind.
    EXPECT_EQ (window.run(), 0);

    EXPECT_EQ (window.getAlertWindow(), nullptr);
    EXPECT_EQ (currentModalAlert(), nullptr);
    EXPECT_TRUE (offline.sentSince (before).empty());
}

TEST (SaveWindow, SaveToDeviceOnACabinetSimulatorOpensTheCabinetSaveWindow)
{
    ScopedAppLookAndFeel lookAndFeel;
    for (const int product : { 128, 144 })
    {
        // Product 128 goes with range 10 and product 144 with range 0, as in the first test's
        // rows.
        OfflineConnection offline (product, product == 128 ? 10 : 0);
        const auto before = offline.sentCount();
        // The cabinet window is recognised by its title: the model name plus the patch-saving
        // suffix, all upper-cased.
        const auto cabinetTitle = (offline.connection.getModelName().toUpperCase() + TRANS (" - PATCH SAVING")).toUpperCase();
        bool twoChannelChooser = false;

        // The script answers the save window, found by its title, by clicking save-to-device. It
        // then inspects the cabinet window that follows and closes it.
        ModalScript script ({ { TRANS (UiStrings::savePatchToDevice).toUpperCase(),
                                ModalScript::click (TRANS (UiStrings::savePatchToDevice)) },
                              { cabinetTitle, [&] (juce::AlertWindow& alert)
                                {
                                    // The two-channel chooser draws a second picture per slot.
                                    for (int i = 0; i < alert.getNumCustomComponents(); ++i)
                                        if (auto* chooser = dynamic_cast<TorVanSaveComponent*> (alert.getCustomComponent (i)))
                                            twoChannelChooser = ! chooser->getSlotLayout (0).pictureTwo.isEmpty();
                                    // Dismissing with 0 ends the cabinet window without choosing a
                                    // slot; the checks below expect no message sent.
                                    alert.exitModalState (0);
                                } } });

        // The script's handlers run as each alert with a matching title comes up during this call;
        // finished shows that both did.
        runSaveWindow (offline.connection, nullptr);
        EXPECT_TRUE (script.finished()) << product;
        // Only product 128 offers the chooser with a second picture per slot.
        EXPECT_EQ (twoChannelChooser, product == 128);
        EXPECT_TRUE (offline.sentSince (before).empty()) << product;
    }
}
} // namespace saveWindowTests
