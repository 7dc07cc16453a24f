/*
 * Turns the save chooser into data: buttons gives the choices in screen order, source picks the
 * one that stands for the current sound, and route maps a choice, or the chooser's raw integer
 * result, to the operation for a product's traits.
 */
#include "patches/model/SaveChoices.h"

std::vector<SaveChoices::Choice> SaveChoices::buttons (bool offersManualMode)
{
    if (offersManualMode)
        return { Choice::toDevice, Choice::manualMode, Choice::local };

    return { Choice::toDevice, Choice::local };
}

SaveChoices::Choice SaveChoices::source (bool localPatchActive) noexcept
{
    return localPatchActive ? Choice::local : Choice::toDevice;
}

SaveChoices::Route SaveChoices::route (Choice choice, const ProductTraits& traits, bool offersManualMode) noexcept
{
    switch (choice)
    {
        case Choice::toDevice:
            if (traits.hasCabinetEditor)
                return traits.cabinetChannels == 2 ? Route::cabinetTwoChannels : Route::cabinetOneChannel;
            return Route::deviceSlot;

        case Choice::local:
            return traits.cabSimFamily ? Route::localCabinetFile : Route::localAmpFile;

        // Only a chooser that showed the button can return it.
        case Choice::manualMode:
            return offersManualMode ? Route::manualModeSettings : Route::nothing;

        case Choice::none:
            break;
    }

    return Route::nothing;
}

SaveChoices::Route SaveChoices::route (int result, const ProductTraits& traits, bool offersManualMode) noexcept
{
    // Only 1 to 3 are cast to a choice; 0 (none), negatives and 4 or more lead nowhere.
    if (result < (int) Choice::toDevice || result > (int) Choice::manualMode)
        return Route::nothing;

    return route ((Choice) result, traits, offersManualMode);
}
