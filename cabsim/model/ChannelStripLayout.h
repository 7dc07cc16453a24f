#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the mixer strips of the cabinet-simulator views put their controls,
// as plain rectangles of the strip's own coordinates. All strips start from
// the same split, controls on top and the fader area beneath (fader in
// the middle, solo above mute in a column at the right); the cabinet, master
// and room strips then place their own controls inside the control area.
//
// The full proportions serve the two-channel product and the unconnected
// editor, the compact ones the one-channel pedal; only the full proportions
// cut a lower slice off the control area (the pan control's and the width
// selector's place). Products of fractions are truncated toward zero and no
// size goes below 0. Plain functions; any thread.
class ChannelStripLayout
{
public:
    struct Base
    {
        int controlHeight = 0;          // trunc(k1 x strip height), before clamping
        int lowerSliceHeight = 0;       // full proportions only
        juce::Rectangle<int> controlArea, lowerControlArea, faderArea;
        juce::Rectangle<int> fader, solo, mute;
    };

    static Base base (int width, int height, bool fullSize);

    struct CabStrip
    {
        juce::Rectangle<int> controlArea;   // after the strip's own cut
        juce::Rectangle<int> cab, mic, eq, pan;
        int controlMargin = 0;
    };

    // The pan control and the EQ button have places only in the two-channel layout.
    static CabStrip cabStrip (const Base& base, int width, bool twoChannelLayout);

    struct Master
    {
        juce::Rectangle<int> eq;
        int controlMargin = 0;
    };

    static Master master (const Base& base, bool fullSize);

    struct Room
    {
        juce::Rectangle<int> roomSelector, widthSelector;
        int selectorGap = 0;
    };

    static Room room (const Base& base, int height, bool fullSize);

    // The outline a strip draws around one of its icon buttons: grown by a
    // tenth of its height above and below and, when widened, by 15 % of its
    // width left and right.
    static juce::Rectangle<int> outlineAround (juce::Rectangle<int> button, bool widened);
};
