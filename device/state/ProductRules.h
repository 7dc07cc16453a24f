#pragma once

#include "base/VersionNumber.h"
#include "device/state/ProductTraits.h"

#include <vector>

// What sets the products apart during the handshake and identification, as
// plain functions of the USB product id. The device-model table says which
// models exist and holds each product's record; these rules answer from the
// record how each product is asked and answers.
struct ProductRules
{
    static constexpr int versionQuery = 0x07;
    static constexpr int bootQuery = 0x81;

    // The queries the handshake sends, in order.
    static std::vector<int> handshakeQueries (int productId);

    // Products identified by their version reply alone (with range id 0).
    static bool identifiedByVersionReply (int productId) noexcept;

    // The system-list id that carries the product's range id.
    static int rangeSystemId (int productId) noexcept;

    // True when the range names a model of the product: for a product with a
    // table of ranges, when one of its model rows has that range; for a
    // product whose record takes any range (the cabinet simulators), always,
    // and the model lookup decides; for the others (the board), never.
    static bool acceptsRange (int productId, int rangeId) noexcept;

    // True when an unlisted range of this product asks the user for the model.
    static bool hasRangeTable (int productId) noexcept;

    // The version a reply's numbers a, b, c stand for: a product whose record
    // says so (product 1) sends them in the order minor, patch, major.
    static VersionNumber firmwareVersionFromReply (int productId, int a, int b, int c) noexcept;

    // Every named difference of the product at once.
    static ProductTraits traits (int productId) noexcept;

    static bool isCabSimFamily (int productId) noexcept;
    static bool hasCabinetPatches (int productId) noexcept;    // 85-value cabinet slots
    // The save chooser also offers to store the manual-mode settings.
    static bool offersManualModeSave (int productId) noexcept;
    static int patchBlockSize (int productId) noexcept;        // values of one slot: 85 or 43
    static int ampGeneration (int productId) noexcept;
    static int cabFormatVersion (int productId) noexcept;
};
