/*
 * Tests the dialog that saves a patch into a device slot, built on offline connections whose
 * product and range pick the model. It checks the proposed name and slot, the tab order, and the
 * locked chooser on fixed-slot models together with how it is drawn. It also checks which messages
 * the connection records after cancel, save, an overwrite warning, or a waiting caller thread
 * asked to exit. Sent messages are read back as strings, counted from a mark taken before each
 * action, so earlier traffic does not count.
 */
#include "base/UiStrings.h"
#include "app/ui/PatchToAmp.h"
#include "rigs/OfflineConnection.h"
#include "rigs/DeviceReports.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

#include <atomic>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchToAmpTests
{

namespace
{
using Strings = std::vector<std::string>;
using namespace UiTestHelpers;
} // namespace

TEST (PatchToAmp, TheDialogProposesTheNameItWasGivenAndTheSlot)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (1, 15);
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 1);
    offline.connection.getPatchList().setNameDirect (1, "Current Sound", false);
    ASSERT_EQ (offline.connection.getCurrentPatchName(), "Current Sound");

    PatchToAmp dialog (offline.connection, "A very long patch file name", 42, true);

    ASSERT_NE (dialog.getNameEditor(), nullptr);
    // The name field keeps only the first 21 characters, so "A very long patch file name" shows as
    // "A very long patch fil".
    EXPECT_EQ (dialog.getNameEditor()->getText(), juce::String ("A very long patch file name").substring (0, 21));
    EXPECT_EQ ((int) dialog.getSlotChooser().getValue(), 42);
    EXPECT_EQ ((int) dialog.getSlotChooser().getMaximum(), 128);
    EXPECT_TRUE (dialog.getSlotChooser().isEnabled());
    EXPECT_EQ (dialog.getAlertWindow().getName(), TRANS (UiStrings::savePatchToDevice).toUpperCase());
}

// Tab goes down the dialog: the name, the slot's arrows and number, then
// SAVE and CANCEL, so the slot is chosen before the button that stores
// into it.
TEST (PatchToAmp, TabGoesFromTheNameToTheSlotAndThenToTheButtons)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (1, 15);
    PatchToAmp dialog (offline.connection, "Lead", 3, false);
    auto& alert = dialog.getAlertWindow();

    Strings order;
    // The focus traverser lists the components in tab order. Each one is mapped to a short label
    // so the whole order compares as one list; anything unexpected appears as "other" with its
    // name and fails that comparison.
    for (auto* c : juce::KeyboardFocusTraverser().getAllComponents (&alert))
    {
        if (c == dialog.getNameEditor())
            order.push_back ("name");
        else if (dialog.getSlotChooser().isParentOf (c))
            order.push_back (dynamic_cast<juce::Button*> (c) != nullptr ? "slot arrow" : "slot number");
        else if (auto* b = dynamic_cast<juce::TextButton*> (c))
            order.push_back (b->getButtonText().toStdString());
        else
            order.push_back ("other " + c->getName().toStdString());
    }
    EXPECT_EQ (order, (Strings { "name", "slot arrow", "slot number", "slot arrow",
                                 TRANS (UiStrings::save).toUpperCase().toStdString(),
                                 TRANS (UiStrings::cancel).toUpperCase().toStdString() }));
}

TEST (PatchToAmp, FixedSlotModelsLockTheChooserAndTheCabinetPedalHasItsTitle)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection cell (18, 40);
    // On this model the chooser is disabled but still shows the slot it was given, 3.
    PatchToAmp fixed (cell.connection, "Lead", 3, false);
    EXPECT_FALSE (fixed.getSlotChooser().isEnabled());
    EXPECT_EQ ((int) fixed.getSlotChooser().getValue(), 3);

    OfflineConnection pedal (144, 0);
    PatchToAmp cabinet (pedal.connection, "Room", 2, false);
    EXPECT_EQ (cabinet.getAlertWindow().getName(), "SAVE PATCH TO PEDAL");
    EXPECT_TRUE (cabinet.getSlotChooser().isEnabled());
}

// The slot chooser is drawn whole in one state: on a model whose slot is
// fixed its number and both arrows are dimmed alike; elsewhere all are white.
TEST (PatchToAmp, ALockedSlotChooserIsDrawnDisabledArrowsAndAll)
{
    ScopedAppLookAndFeel lookAndFeel;
    struct Row { int product, range; bool locked; };
    // Two rows are locked models and one is free. This checks that the lock, and the drawing that
    // follows it, depend on the model and not on one product alone.
    for (const auto& row : { Row { 18, 40, true }, Row { 16, 40, true }, Row { 1, 15, false } })
    {
        SCOPED_TRACE (row.product);
        OfflineConnection offline (row.product, row.range);
        PatchToAmp dialog (offline.connection, "Lead", 3, false);
        auto& chooser = dialog.getSlotChooser();
        ASSERT_EQ (chooser.isEnabled(), ! row.locked);

        // The chooser is rendered once, and each child is judged by the lightest level drawn
        // within its bounds.
        const auto image = PixelProbe::snapshot (chooser);
        int arrows = 0, number = 0;
        for (auto* child : chooser.getChildren())
        {
            const auto drawn = PixelProbe::lightestIn (image, child->getBounds());
            if (dynamic_cast<juce::Button*> (child) != nullptr)
            {
                ++arrows;
                if (row.locked)
                    EXPECT_LT (drawn, 0xa0) << "a locked chooser's arrow is dimmed";
                else
                    EXPECT_GT (drawn, 0xe0) << "an arrow is drawn white";
            }
            else if (dynamic_cast<juce::Label*> (child) != nullptr)
            {
                number = drawn;
            }
        }
        EXPECT_EQ (arrows, 2);
        // The number must be lighter than 0x40 to be drawn at all. Locked, it must stay below 0xa0
        // like the arrows.
        EXPECT_GT (number, 0x40) << "the number is drawn";
        if (row.locked)
            EXPECT_LT (number, 0xa0) << "a locked chooser's number is dimmed";

        // The snapshot is kept under a name per product, so each row's drawing can be looked at.
        PixelProbe::keep (image, "slot-chooser-" + juce::String (row.product) + ".png");
    }
}

TEST (PatchToAmp, CancelSendsNothingAndSaveStoresTheChosenSlot)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (1, 15);
    // Only the messages sent after this count are compared, which leaves out whatever the offline
    // connection sent while being set up.
    const auto before = offline.sentCount();

    {
        PatchToAmp dialog (offline.connection, "Lead", 4, true);
        // The click is posted so that it runs inside runModal's loop. runModal then returns 0 for
        // cancel and 1 for save.
        juce::MessageManager::callAsync ([&dialog] { clickAlertButton (dialog.getAlertWindow(), TRANS (UiStrings::cancel).toUpperCase()); });
        EXPECT_EQ (dialog.runModal(), 0);
    }
    EXPECT_TRUE (offline.sentSince (before).empty());

    {
        PatchToAmp dialog (offline.connection, "Lead", 4, true);
        dialog.getSlotChooser().setValue (9);
        dialog.getNameEditor()->setText ("Edited");
        juce::MessageManager::callAsync ([&dialog] { clickAlertButton (dialog.getAlertWindow(), TRANS (UiStrings::save).toUpperCase()); });
        EXPECT_EQ (dialog.runModal(), 1);
    }
    EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 9", "write-data 9" }));
    // Slot 9 was written, yet the name is at index 8: the patch list counts from 0 while slots
    // count from 1.
    EXPECT_EQ (offline.connection.getPatchList().getName (8), "Edited");
}

TEST (PatchToAmp, TheVoiceWarningStoresIntoTheVoicesSlotOnOverwrite)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (18, 40);
    DeviceReports::wholeSound (offline.connection, 2);
    const auto before = offline.sentCount();

    {
        PatchToAmp dialog (offline.connection, "Lead", 5, false);
        // Result 1 is handled as a save of slot 5. On this model that raises a warning instead of
        // writing, and the dialog is destroyed at the end of this block.
        dialog.handleResult (1);
    }

    // The warning outlives the dialog.
    juce::AlertWindow* warning = nullptr;
    // The warning appears only once messages are pumped, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE (pumpUntil ([&] { return (warning = currentModalAlert()) != nullptr; }));
    EXPECT_EQ (warning->getName(), TRANS (UiStrings::savingPatchWrongSlot).toUpperCase());
    EXPECT_TRUE (offline.sentSince (before).empty());

    ASSERT_TRUE (clickAlertButton (*warning, TRANS (UiStrings::overwrite).toUpperCase()));
    // The writes follow the handled click, not the click call itself, so the test waits for the
    // count to grow. They go to slot 3, not the chosen 5, and end by selecting it.
    ASSERT_TRUE (pumpUntil ([&] { return offline.sentCount() > before; }));
    EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 3", "write-data 3", "select 3" }));
}

TEST (PatchToAmp, ACallerAskedToExitStopsWaitingAndNothingIsStored)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (1, 15);
    const auto before = offline.sentCount();

    // A worker that asks for the dialog and waits for it, as the patch-file
    // readers may.
    struct Caller : juce::Thread
    {
        // The caller calls showPatchToAmp from its own thread and blocks there. returned is atomic
        // because this test reads it from the message thread.
        explicit Caller (AmpConnection& c) : juce::Thread ("save caller"), connection (c) {}
        void run() override
        {
            showPatchToAmp (connection, "Lead", 4, true);
            returned = true;
        }
        AmpConnection& connection;
        std::atomic<bool> returned { false };
    } caller (offline.connection);

    // Acts from inside the dialog's modal loop, where this test is suspended:
    // the worker is asked to stop while the dialog is still open.
    struct StopWhileShown : juce::Timer
    {
        explicit StopWhileShown (Caller& c) : caller (c) { startTimer (10); }
        ~StopWhileShown() override { stopTimer(); }
        // This runs on the message thread inside the dialog's modal loop. It does nothing until an
        // alert is modal, then stops its own timer so that the exit is signalled only once.
        void timerCallback() override
        {
            if (currentModalAlert() == nullptr)
                return;
            stopTimer();
            caller.signalThreadShouldExit();
            sawDialog = true;
        }
        Caller& caller;
        bool sawDialog = false;
    } stopper (caller);

    caller.startThread();
    // Passing requires three things together: the dialog was seen, the caller returned, and no
    // modal alert remains. Stopping the thread must then succeed within the limit, and nothing
    // must have been sent.
    EXPECT_TRUE (pumpUntil ([&] { return stopper.sawDialog && caller.returned.load()
                                         && currentModalAlert() == nullptr; }));
    EXPECT_TRUE (caller.stopThread (TestTime::limitMs()));
    EXPECT_TRUE (offline.sentSince (before).empty());
}
} // namespace patchToAmpTests
