/*
 * Shared static drawing helpers for the styles; they keep no state between calls. A knob style
 * calls beginKnob, which sets the base colour, computes the KnobGeometry frame and draws the name.
 * It then draws its own parts and calls finishKnob with the returned Knob. drawCaption and
 * fontInsideEllipse fit text by narrowing to minimumTextScale before lowering the height;
 * drawRingButton uses the latter for its caption.
 */
#include "widgets/StyleDrawing.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"

juce::Font StyleDrawing::bookFont (float height)
{
    return jostBookFont().withHeight (height);
}

juce::Font StyleDrawing::boldFont (float height)
{
    return jostBoldFont().withHeight (height);
}

StyleDrawing::Knob StyleDrawing::beginKnob (juce::Graphics& g, int x, int y, int width, int height, float position,
                                            float startAngle, float endAngle, const juce::Slider& slider, bool withName)
{
    Knob knob;
    knob.enabled = slider.isEnabled();
    knob.focused = showsKeyFocus (slider);
    // Alpha 0x66 is 102 of 255, about 40 % opacity for a disabled knob.
    knob.base = white.withAlpha ((juce::uint8) (knob.enabled ? 0xff : 0x66));
    g.setColour (knob.base);

    // With no name the frame is asked for no name area, so the knob is laid out as if withName
    // were false.
    withName = withName && slider.getName().isNotEmpty();
    knob.frame = KnobGeometry::frame ((float) x, (float) y, (float) width, (float) height,
                                      position, startAngle, endAngle, withName);
    if (withName)
        drawKnobName (g, slider.getName(), knob.frame.nameArea, 14.0f);

    return knob;
}

void StyleDrawing::finishKnob (juce::Graphics& g, const Knob& knob, const std::vector<KnobGeometry::Arc>& rings)
{
    // A disabled knob loses its rings, but its pointer and circle are still drawn.
    if (knob.enabled)
        for (const auto& arc : rings)
            drawRingArc (g, knob.frame, arc, knob.base);

    // The base colour is set again because drawRingArc may have left red on g.
    g.setColour (knob.base);
    drawPointerAndCircle (g, knob.frame.centre, knob.frame.innerRadius, knob.frame.angle, knob.focused);
}

void StyleDrawing::drawRingArc (juce::Graphics& g, const KnobGeometry::Frame& frame, const KnobGeometry::Arc& arc,
                                juce::Colour base)
{
    juce::Path path;
    path.addCentredArc (frame.centre.x, frame.centre.y, frame.outerRadius, frame.outerRadius,
                        0.0f, arc.from, arc.to, true);

    const juce::PathStrokeType stroke (0.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const float dashes[] = { 1.0f, 3.0f };
    juce::Path dashed;
    // The dash pattern runs 1 pixel on and 3 off along the arc's length.
    stroke.createDashedStroke (dashed, path, dashes, 2);

    g.setColour (arc.accent ? red : base);
    g.strokePath (dashed, stroke);
}

void StyleDrawing::drawPointerAndCircle (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float angle,
                                         bool focused)
{
    juce::Path pointer;
    // The pointer is built pointing up from the origin, innerRadius - 1 long. It is then rotated
    // by angle, so angle 0 points straight up, and moved to the centre.
    pointer.startNewSubPath (0.0f, 1.0f - innerRadius);
    pointer.lineTo (0.0f, 0.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    g.strokePath (pointer, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Red is set only after the pointer is stroked, so the pointer keeps the base colour; g is
    // left red afterwards.
    if (focused)
        g.setColour (red);
    g.drawEllipse (centre.x - innerRadius, centre.y - innerRadius, 2.0f * innerRadius, 2.0f * innerRadius, 2.0f);
}

void StyleDrawing::drawKnobName (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float fontHeight)
{
    g.setFont (bookFont (fontHeight));
    drawCaption (g, inCapitals (name), area, juce::Justification::centred);
}

void StyleDrawing::drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                juce::Justification justification)
{
    if (text.isEmpty() || area.isEmpty())
        return;

    // The framework lets a line run a pixel past its area before it cuts;
    // past 70 % it would cut with dots, so the font shrinks first.
    constexpr float narrowest = WendlebryLookAndFeel::minimumTextScale;
    // The extra pixel is the framework's allowance; the glyphs start half a pixel left to split it
    // evenly.
    const auto width = area.getWidth() + 1.0f;
    auto font = g.getCurrentFont();
    const auto natural = font.getStringWidthFloat (text);
    // Example: text 100 wide in a 60-pixel area. 100 × 0.7 = 70 > 60, so the height is scaled by
    // 60 / 70 × 0.99 ≈ 0.85. A 14-pixel font becomes about 11.9, and narrowing then fits the line.
    if (natural * narrowest > width)
        font = font.withHeight (font.getHeight() * width / (natural * narrowest) * 0.99f);

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX() - 0.5f, area.getY(), width, area.getHeight(), justification, 1, narrowest);
    glyphs.draw (g);
}

juce::Font StyleDrawing::fontInsideEllipse (const juce::Font& font, const juce::String& text,
                                            juce::Rectangle<float> ellipse, float wanted)
{
    const auto a = 0.5f * ellipse.getWidth(), b = 0.5f * ellipse.getHeight();
    auto f = font.withHeight (wanted);
    // A degenerate ellipse or empty text returns the wanted height unchanged.
    if (a <= 2.0f || b <= 0.0f || text.isEmpty())
        return f;

    // A line of capitals of height h centred in the ellipse: its corners at
    // half the cap height above and below the centre must stay inside.
    const auto chordAt = [a, b] (const juce::Font& candidate)
    {
        // The cap height is taken as three quarters of the ascent. The rise is clamped so the
        // square root never goes negative. Example: a 40, b 20, halfInk 5 gives rise 0.25 and a
        // chord of 80 × 0.968 - 2 ≈ 75.5.
        const auto halfInk = 0.5f * candidate.getAscent() * 0.75f;
        const auto rise = juce::jmin (1.0f, halfInk / b);
        return 2.0f * a * std::sqrt (1.0f - rise * rise) - 2.0f;
    };

    // Narrowed first, as a fitted line of text is: the caption keeps the
    // height its neighbours have. Only past the narrowest it is made smaller.
    for (int step = 0; step < 40 && f.getHeight() > 1.0f; ++step)
    {
        const auto chord = chordAt (f);
        const auto width = f.getStringWidthFloat (text);
        if (width <= chord)
            return f;
        if (width * WendlebryLookAndFeel::minimumTextScale <= chord)
            return f.withHorizontalScale (chord / width);
        f = f.withHeight (f.getHeight() * 0.95f);
    }
    return f.withHorizontalScale (WendlebryLookAndFeel::minimumTextScale);
}

void StyleDrawing::drawRingButton (juce::Graphics& g, int width, int height, juce::Colour ring, juce::Colour face,
                                   float inset, const juce::String& text, float fontHeight, bool focused)
{
    // Two pixels of margin on every side; the clamp keeps tiny buttons from getting negative
    // sizes.
    const auto w = (float) juce::jmax (0, width - 4);
    const auto h = (float) juce::jmax (0, height - 4);
    const juce::Rectangle<float> outer (2.0f, 2.0f, w, h);

    // Near-black goes down first, so a translucent ring colour, like the tap button's breathing
    // light, blends over near-black rather than the background.
    g.setColour (nearBlack);
    g.fillEllipse (outer);
    g.setColour (ring);
    g.fillEllipse (outer);

    g.setColour (face);
    // The face is one pixel inside the inner outline, so the 1-pixel white line at inset stays
    // visible.
    g.fillEllipse (outer.reduced (inset + 1.0f));

    g.setColour (white);
    g.drawEllipse (outer, 1.0f);
    g.drawEllipse (outer.reduced (inset), 1.0f);

    if (focused)
    {
        g.setColour (red);
        // Expanded by 1, the red ring lies in the 2-pixel margin outside the white outline.
        g.drawEllipse (outer.expanded (1.0f), 1.5f);
        // White is restored so the caption is drawn white.
        g.setColour (white);
    }

    // The text stands on the face, clear of the inner outline: a longer
    // caption ("BANQUE") is narrowed rather than drawn over the ring, and
    // keeps the height a short one has.
    const auto faceArea = outer.reduced (inset + 1.0f);
    g.setFont (fontInsideEllipse (boldFont (fontHeight), text, faceArea, fontHeight));
    g.drawText (text, juce::Rectangle<float> (2.0f, 3.0f, w, h), juce::Justification::centred, true);
}

juce::Rectangle<int> StyleDrawing::referenceArea (const WidgetVariant& variant, const juce::Component& component)
{
    if (! variant.referenceArea.isEmpty())
        return variant.referenceArea;

    // The top-level component's local bounds start at (0, 0) and give its full size.
    return component.getTopLevelComponent()->getLocalBounds();
}
