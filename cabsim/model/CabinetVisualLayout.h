#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the cabinet visual puts its parts for one channel: the dice button,
// the area the picture is drawn in, the cabinet's rectangle (and the slightly
// narrower one of its mask for the open-backed 2x12s) and the microphone's
// rectangle in the lower half of the area, in front of the cabinet.
// Plain logic; any thread.
class CabinetVisualLayout
{
public:
    struct Input
    {
        int width = 0, height = 0;
        int cabinet = 0, microphone = 0;
        bool offAxis = false;
        int channel = 1;                  // 1 or 2
        bool twoChannelLayout = false;    // the visual shares its view with another
        bool twoChannelProduct = false;   // the connected product has two cabinet channels
        bool oneChannelProduct = false;   // the connected product has one cabinet channel
        bool buttonOnRight = true;
    };

    juce::Rectangle<int> buttonBounds;
    // Only one dice button per view: the one-channel product's, or channel
    // two's beside channel one (its button draws both channels).
    bool buttonAllowed = false;
    bool open2x12 = false;                // cabinets 12 and 13: the mask is 2.5 % narrower
    juce::Rectangle<float> drawArea;
    juce::Rectangle<float> cabinetArea;
    juce::Rectangle<float> cabinetMaskArea;
    juce::Rectangle<float> micArea;

    static CabinetVisualLayout compute (const Input& in);

    // The floor: a shallow roof peaking in the middle, or with the two-channel
    // layout one line rising to the right; each entry is a line's two ends.
    static juce::Array<juce::Line<float>> floorLines (int width, int height, bool twoChannelLayout);
};
