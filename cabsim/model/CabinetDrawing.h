#pragma once

#include <juce_graphics/juce_graphics.h>

// The drawing helpers that the cabinet editor shares: which outlines of the
// icon store stand for a cabinet model or microphone, and where inside an
// area a cabinet or a microphone is drawn (the cabinet visual, the selection
// windows, the save dialog and the lite cabinet panel use them).
//
// Cabinet numbers are positions in cabinetModels() (0 "DI" to 23),
// microphone numbers positions in cabinetMicrophones() (0 to 5). An icon
// comes as two outlines, the lines drawn and the silhouette filled as a
// mask. Plain functions; the icon store must have been built
// (getIcons), which the program does at start-up on the message thread.
class CabinetDrawing
{
public:
    // Empties both outlines, then copies the pair of that cabinet. A number
    // past the list takes the stack's pair (the one listed as number 15); a
    // negative one leaves them empty and returns false: nothing is drawn.
    static bool getCabinetIcons (juce::Path& line, juce::Path& mask, int cabinet);

    // The same for a microphone on or off axis.
    static bool getMicIcons (juce::Path& line, juce::Path& mask, int microphone, bool offAxis);

    // The rectangle inside area in which a cabinet is drawn: smaller cabinets
    // stand lower and narrower, so that a cabinet's picture keeps its size
    // relative to the others. Numbers past the list take the whole area.
    static juce::Rectangle<float> getCabinetDrawArea (int cabinet, juce::Rectangle<float> area);

    // The rectangle in which a microphone is drawn in front of its cabinet:
    // always as wide as area, shifted and stretched per model. On the
    // two-channel product the 57 and the 160 sit elsewhere on and off axis,
    // and the 414 does not shift.
    static juce::Rectangle<float> getMicDrawArea (int microphone, bool offAxis, bool twoChannelProduct,
                                                  juce::Rectangle<float> area);

    // The lite cabinet panel's rectangles for its cabinet choice (0..8, a
    // position in liteCabinets()) and microphone choice (0..2). Other
    // choices, the oversized 4x12 (8) included, take the area itself.
    static juce::Rectangle<float> getLiteCabinetDrawArea (int choice, juce::Rectangle<float> area);
    static juce::Rectangle<float> getLiteMicDrawArea (int choice, bool offAxis, juce::Rectangle<float> area);

    // The outline's fill colours of the cabinet pictures.
    static constexpr juce::uint32 backgroundTop = 0xff231f20;
    static constexpr juce::uint32 backgroundBottom = 0xff575556;
    static constexpr juce::uint32 lineColour = 0xffffffff;       // floor line and cabinet lines
    static constexpr juce::uint32 maskColour = 0xff2c2a2b;       // backgroundBottom darker (0.4) twice
    static constexpr juce::uint32 micLineColour = 0xffb6b6b6;    // white darker (0.4) once
};
