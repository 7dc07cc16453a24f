#pragma once

#include "device/state/ProductTraits.h"

#include <vector>

// What the save chooser offers and where each choice leads, without a
// screen: the buttons in their order on screen, which one stands for the
// current sound's source, and the operation a choice starts on a product.
struct SaveChoices
{
    // The chooser's results: the alert window's own Cancel (and a lost
    // device) give none.
    enum class Choice { none = 0, toDevice = 1, local = 2, manualMode = 3 };

    enum class Route
    {
        nothing,
        cabinetTwoChannels,     // the cabinet save window, two channels
        cabinetOneChannel,      // the cabinet save window, one channel
        deviceSlot,             // the save-to-slot dialog for the current sound
        localCabinetFile,       // the cabinet patch file of the live cabinet values
        localAmpFile,           // the amplifier patch file of the device patch values
        manualModeSettings      // the manual-mode settings dialog
    };

    // Top to bottom: to the device, manual mode where offered
    // (ProductRules::offersManualModeSave), local.
    static std::vector<Choice> buttons (bool offersManualMode);

    // The current sound's source: the local patch while one is active.
    static Choice source (bool localPatchActive) noexcept;

    static Route route (Choice choice, const ProductTraits& traits, bool offersManualMode) noexcept;
    static Route route (int result, const ProductTraits& traits, bool offersManualMode) noexcept;
};
