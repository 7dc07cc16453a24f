#pragma once

// What sets one product apart from the others, asked by name. The product
// rules fill it from the USB product id (ProductRules::traits); everything
// above the device table asks these names instead of comparing product ids.
// A product id the program does not know has every trait off.
struct ProductTraits
{
    // One of the cabinet-simulation family: the board (90), the two
    // cabinet-simulator products (128, 144) and their kin (112, 114).
    bool cabSimFamily = false;

    // A cabinet-simulator product with its own cabinet editor and 85-value
    // cabinet patches in its slots (128, 144).
    bool hasCabinetEditor = false;

    // The amplifier family with the compact cabinet panel and the lite
    // coefficient upload (18).
    bool hasLiteCabinet = false;

    // The board (90): one view of its own and no patch library.
    bool isBoard = false;

    // The cabinet simulator in pedal form (144): its own editor view, and
    // patches are saved "to the pedal".
    bool isPedal = false;

    // The amplifier panel's extra controls: the VXT valve selector (1), the
    // resonance and presence knobs (18), the second voice bank behind the
    // Bank button (32).
    bool hasVxtSelector = false;
    bool hasResonanceAndPresence = false;
    bool hasSecondVoiceBank = false;

    // The voice selector's marker sits at the value itself, not at value - 1
    // (144, whose voice values count from 0).
    bool voiceValueCountsFromZero = false;
};
