#pragma once

#include "device/state/ModelDetectionChoices.h"
#include "device/state/ProductTraits.h"

#include <vector>

// Everything the program knows of one USB product, written out once in the
// device table beside the product's family and model rows: how the handshake
// asks it, how it answers, which reported ranges name a model, and what it
// has (its traits). The product rules read their answers from here; a
// product the table has no record of gets a default record with every trait
// off.
struct ProductRecord
{
    int productId = 0;

    // The queries the handshake sends, in order (ProductRules::bootQuery,
    // ProductRules::versionQuery).
    std::vector<int> handshakeQueries;

    // Identified by its version reply alone, with range id 0.
    bool identifiedByVersionReply = false;

    // The version reply's three numbers come as minor, patch, major.
    bool versionReplyMinorFirst = false;

    // Which reported range ids name a model: none, exactly those of the
    // product's model rows in the device table (an unlisted one asks the user
    // through the picker), or any range (the model lookup decides).
    enum class Ranges { none, modelRows, any };
    Ranges ranges = Ranges::none;

    // The models the picker offers when the product reports a range its model
    // rows do not list (only for Ranges::modelRows).
    std::vector<ModelDetectionChoices::Choice> pickerChoices;

    // The save chooser also offers to store the manual-mode settings.
    bool offersManualModeSave = false;

    // Numbers written into amplifier and cabinet patch files.
    int ampGeneration = 1;
    int cabFormatVersion = 1;

    // What sets the product apart, asked by name everywhere above the table.
    ProductTraits traits;
};
