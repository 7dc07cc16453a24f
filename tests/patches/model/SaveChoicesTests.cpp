/*
 * Checks, for each product id, which save buttons are offered and where each numbered choice is
 * routed. Each row's traits and manual-mode flag are taken from ProductRules and fed to
 * SaveChoices, so the checks follow the product rules as they stand. A second test checks which
 * choice a save starts from.
 */
#include "device/state/ProductRules.h"
#include "patches/model/SaveChoices.h"

#include <gtest/gtest.h>

using Choice = SaveChoices::Choice;
using Route = SaveChoices::Route;

// Choices 1, 2 and 3 go to the row's device, local and manual columns, while 0 and 4 lie outside
// and route nothing. A manual-mode button appears only where ProductRules offers manual-mode save,
// which among these rows is only 18.
TEST (SaveChoices, ButtonsAndRoutesPerProduct)
{
    struct Row { int product; std::vector<Choice> buttons; Route device, local, manual; };
    const Row rows[] = {
        { 1,   { Choice::toDevice, Choice::local }, Route::deviceSlot, Route::localAmpFile, Route::nothing },
        { 18,  { Choice::toDevice, Choice::manualMode, Choice::local }, Route::deviceSlot, Route::localAmpFile, Route::manualModeSettings },
        { 48,  { Choice::toDevice, Choice::local }, Route::deviceSlot, Route::localAmpFile, Route::nothing },
        { 128, { Choice::toDevice, Choice::local }, Route::cabinetTwoChannels, Route::localCabinetFile, Route::nothing },
        { 144, { Choice::toDevice, Choice::local }, Route::cabinetOneChannel, Route::localCabinetFile, Route::nothing },
    };

    for (const auto& row : rows)
    {
        const auto traits = ProductRules::traits (row.product);
        const bool manual = ProductRules::offersManualModeSave (row.product);
        SCOPED_TRACE (row.product);
        EXPECT_EQ (SaveChoices::buttons (manual), row.buttons);
        // Only 128 and 144 route to a cabinet slot and a cabinet file; the others use the device
        // slot and the amplifier file.
        EXPECT_EQ (SaveChoices::route (1, traits, manual), row.device);
        EXPECT_EQ (SaveChoices::route (2, traits, manual), row.local);
        EXPECT_EQ (SaveChoices::route (3, traits, manual), row.manual);
        EXPECT_EQ (SaveChoices::route (0, traits, manual), Route::nothing);
        EXPECT_EQ (SaveChoices::route (4, traits, manual), Route::nothing);
    }
}

TEST (SaveChoices, TheSourceIsTheLocalPatchWhileOneIsActive)
{
    EXPECT_EQ (SaveChoices::source (true), Choice::local);
    EXPECT_EQ (SaveChoices::source (false), Choice::toDevice);
}
