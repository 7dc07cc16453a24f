#pragma once

#include "widgets/model/KnobGeometry.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing shared by the knob, fader and button styles: their colours and
// fonts and the parts every round knob has. Stateless; message thread.
class StyleDrawing
{
public:
    static inline const juce::Colour white { WendlebryLookAndFeel::white };
    static inline const juce::Colour nearBlack { WendlebryLookAndFeel::nearBlack };
    static inline const juce::Colour red { WendlebryLookAndFeel::red };
    static inline const juce::Colour darkGrey { WendlebryLookAndFeel::darkGrey };

    static juce::Font bookFont (float height);
    static juce::Font boldFont (float height);

    // The shared start of a round knob: the base colour (white, dimmed on a
    // disabled slider) set on g, the frame, and the slider's name drawn when
    // it has one and withName allows it.
    struct Knob
    {
        KnobGeometry::Frame frame;
        juce::Colour base;
        bool enabled = true;
        bool focused = false;   // the knob takes the keys: its circle is red
    };
    static Knob beginKnob (juce::Graphics& g, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, const juce::Slider& slider, bool withName);

    // The shared end: the rings (only on an enabled slider), the pointer and
    // the circle.
    static void finishKnob (juce::Graphics& g, const Knob& knob, const std::vector<KnobGeometry::Arc>& rings);

    // A ring arc of the knob frame's outer radius: 1-on 3-off dashes of a
    // 0.8 pixel stroke, the dashes' outline stroked again.
    static void drawRingArc (juce::Graphics& g, const KnobGeometry::Frame& frame, const KnobGeometry::Arc& arc,
                             juce::Colour base);

    // The pointer from the centre towards the angle and the circle around
    // it, in the current colour; the circle in red on a knob that takes the
    // keys.
    static void drawPointerAndCircle (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float angle,
                                      bool focused = false);

    // A knob's name, upper-cased, centred, never shortened.
    static void drawKnobName (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float fontHeight);

    // One line of a caption in the current font, never cut: a caption wider
    // than its area is narrowed (to 70 % at most) and then drawn smaller
    // until it fits, as the framework fits a label's text. A caption cut at
    // the edge would read as another word ("ETAPA DE POTENCI").
    static void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                             juce::Justification justification);

    // The font in which a line of text stands inside an ellipse of the
    // given size with a pixel to spare at each end: at the height asked for,
    // narrowed (to the look-and-feel's minimumTextScale at most) when the text's width would
    // reach the ellipse's edge at the text's top or bottom, and made smaller
    // only when even the narrowest would.
    static juce::Font fontInsideEllipse (const juce::Font& font, const juce::String& text,
                                         juce::Rectangle<float> ellipse, float wanted);

    // A round button of the given size: the ellipse inset 2 pixels filled
    // near-black, then with the ring colour, its face (inset by inset + 1)
    // filled with the face colour, white outlines around the ellipse and at
    // the inset, and the text in white bold at the font height. A button
    // that takes the keys (focused) has a red ring around it, in the margin
    // outside its white outline: clear of its own ring, whatever colour that
    // shows, and of its caption.
    static void drawRingButton (juce::Graphics& g, int width, int height, juce::Colour ring, juce::Colour face,
                                float inset, const juce::String& text, float fontHeight, bool focused = false);

    // The area a fader scales its proportions by: the variant's reference
    // area, or the component's own top-level component where it names none
    // (a window of its own, a test).
    static juce::Rectangle<int> referenceArea (const WidgetVariant& variant, const juce::Component& component);
};
