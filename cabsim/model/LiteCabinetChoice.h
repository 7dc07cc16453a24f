#pragma once

#include <juce_graphics/juce_graphics.h>

// The lite cabinet's choice as byte 0 of the lite settings word holds it
// (cabinet in bits 0-3, microphone in bits 4-5, off axis in bit 6), the
// outlines of the icon store that picture it, and the cabinets'
// descriptions. Plain functions; the outlines need the icon store built
// (getIcons), as at start-up on the message thread.
class LiteCabinetChoice
{
public:
    static constexpr int cabinetCount = 9;
    static constexpr int microphoneCount = 3;

    // A field outside its list reads as -1 (nothing selected).
    int cabinet = -1;
    int microphone = -1;
    bool offAxis = false;

    static LiteCabinetChoice fromByte (unsigned char byte0) noexcept;

    // Positions in the icon store's cabinet arrays (SvgIcons::cabLineIcons)
    // and microphone arrays (micLineIcons). No cabinet draws the oversized
    // 4x12; no microphone, -1 (nothing drawn).
    static int cabinetIconIndex (int cabinet) noexcept;
    static int microphoneIconIndex (int microphone, bool offAxis) noexcept;

    // Both outlines of the cabinet, or of the microphone (emptied when none).
    static void cabinetOutlines (int cabinet, juce::Path& line, juce::Path& mask);
    static void microphoneOutlines (int microphone, bool offAxis, juce::Path& line, juce::Path& mask);

    // The English description of a cabinet; empty when none is selected.
    static juce::String description (int cabinet);
};
