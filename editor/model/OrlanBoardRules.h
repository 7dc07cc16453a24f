#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// What the board's view decides without a screen: which patch parameter each
// knob and switch stands for, the byte a knob position sends, and where every
// control and the board picture go for a given view size. The layout is
// worked out afresh from the fixed reference drawing each time, so a layout
// at a tiny or zero size leaves no trace in the next one.
class OrlanBoardRules
{
public:
    static constexpr int knobCount = 12;
    static constexpr int shownKnobCount = 10;   // the last two never show
    static constexpr int usbInCount = 4;
    static constexpr int pairCount = 3;          // left and right BALANCED switches, one value a pair
    static constexpr int lowerBalancedCount = 3;

    static constexpr int knobMinimum = -243;     // dB
    static constexpr int knobMaximum = 12;

    // Patch parameters, controls counted from 0.
    static constexpr int toAllParameter = 0;
    static constexpr int usbInParameter (int i) noexcept         { return 1 + i; }
    static constexpr int pairParameter (int k) noexcept          { return 5 + k; }
    static constexpr int lowerBalancedParameter (int k) noexcept { return 8 + k; }
    static constexpr int knobParameter (int k) noexcept          { return 11 + k; }

    // The byte a knob position sends: the level plus 243, held to 0 ... 255.
    static int knobByte (double value) noexcept;

    static constexpr int switchByte (bool on) noexcept { return on ? 1 : 0; }

    // The board picture's own size in pixels.
    static constexpr int pictureWidth = 911, pictureHeight = 756;

    // The drawing the control positions were measured on: a view whose area
    // inside the margins is 880 x 630, the picture fitted into it (by its
    // height: 630 / 756 of its own size, centred across).
    static constexpr int referenceWidth = 880, referenceHeight = 630;
    static constexpr float firstColumnX = 129.0f, columnStep = 100.0f, toAllOffset = 53.0f;
    static constexpr float pairRowY = 113.0f, knobRowOneY = 187.0f, toAllRowY = 274.0f,
                           usbRowY = 374.0f, knobRowTwoY = 462.0f, lowerBalancedRowY = 559.0f;

    // The view keeps a 10 pixel margin on every side.
    static constexpr int margin = 10;

    struct Layout
    {
        std::array<juce::Rectangle<int>, knobCount> knobs {};   // empty for the two hidden knobs
        std::array<juce::Rectangle<int>, usbInCount> usbIn {};
        std::array<juce::Rectangle<int>, lowerBalancedCount> balancedLower {};
        std::array<juce::Rectangle<int>, pairCount> balancedLeft {}, balancedRight {};
        juce::Rectangle<int> toAll;
        int knobTextBoxWidth = 0, knobTextBoxHeight = 0;   // the value box below each knob
        juce::Rectangle<float> picture;                     // where the board picture is drawn
    };

    // The captions a control stands on are printed in the picture, and the
    // picture keeps its proportions while the view's do not (the top bar
    // keeps its height as the window grows at a fixed ratio). So every
    // control is placed on the picture as drawn: its point of the reference
    // drawing, taken to the picture there and from the picture to where it
    // is drawn now. Knobs are an eighth of the area that picture stands for
    // across and down, switches 6 % across and 6.4 % down; at the reference
    // size that area is the view's own, less the margins.
    static Layout layout (int width, int height);
};
