/*
 * Draws a rotary selector with a pointer and circle from StyleDrawing, and one dot and translated
 * name per entry of names at the places VoiceSelectLayout computes. The selected entry comes from
 * the slider's value and is shown by colour. variant chooses the pedal-style drawing, with dots
 * and text sized as shares of the height, or the fixed-size dots with selectionColour. variant
 * also hides the entries while startingUp is set. The slider's name, when it has one, goes at the
 * bottom of the knob column.
 */
#include "widgets/VoiceSelectKnob.h"

#include "base/Capitals.h"
#include "widgets/model/VoiceSelectLayout.h"
#include "widgets/StyleDrawing.h"

VoiceSelectKnob::VoiceSelectKnob (const juce::StringArray& namesToUse, juce::Colour selectionColourToUse)
    : names (namesToUse), selectionColour (selectionColourToUse)
{
}

void VoiceSelectKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                        float startAngle, float endAngle, juce::Slider& slider)
{
    const auto pedalStyle = variant.voiceValueCountsFromZero;
    const auto count = names.size();
    // The index is derived from the raw value, the count and whether values start at zero. It may
    // match no entry, and then none is highlighted.
    const auto selected = VoiceSelectLayout::selectedIndex (slider.getValue(), pedalStyle, count);
    const auto layout = VoiceSelectLayout::compute ((float) x, (float) y, (float) width, (float) height, count,
                                                    position, startAngle, endAngle);
    const auto H = (float) height;

    g.setColour (StyleDrawing::white);
    StyleDrawing::drawPointerAndCircle (g, layout.centre, layout.innerRadius, layout.angle, showsKeyFocus (slider));

    // While starting up, only the pointer, the circle and the name are drawn.
    if (! variant.startingUp)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto& entry = layout.entries[(size_t) i];
            const auto isSelected = i == selected;
            const auto p = entry.dot;
            // Names are translated before capitals are applied, so the translation is what gets
            // set in capitals.
            const auto text = inCapitals (juce::translate (names[i]));

            if (pedalStyle)
            {
                g.setColour (isSelected ? StyleDrawing::white : StyleDrawing::nearBlack);
                // The pedal dots grow with the height: H = 200 gives a 23-pixel filled dot and a
                // 16.5-pixel ring. Selection swaps their white and near-black.
                g.fillEllipse (p.x - 0.05f * H, p.y - 0.075f * H, 0.115f * H, 0.115f * H);
                g.setColour (isSelected ? StyleDrawing::nearBlack : StyleDrawing::white);
                g.drawEllipse (p.x - 0.035f * H, p.y - 0.0575f * H, 0.0825f * H, 0.0825f * H, 1.0f);

                g.setColour (isSelected ? StyleDrawing::white : StyleDrawing::darkGrey);
                // The letter size is the smaller of 0.275 × width and 0.1375 × H. This stops a
                // tall, narrow slider from getting text wider than its column.
                g.setFont (StyleDrawing::bookFont (juce::jmin (0.275f * (float) width, 0.1375f * H)));
                // The text box ends 0.0625 × H to the left of the dot: for H = 200, it spans p.x −
                // 62.5 to p.x − 12.5.
                g.drawText (text, (int) (p.x - 0.3125f * H), (int) (p.y - 0.0275f * H), (int) (0.25f * H),
                            (int) (0.0275f * H), juce::Justification::centred, true);
            }
            else
            {
                g.setColour (isSelected ? selectionColour : StyleDrawing::nearBlack);
                // Outside the pedal style, the dots have a fixed pixel size whatever the knob's
                // size. Only the selected one takes selectionColour.
                g.fillEllipse (p.x - 5.0f, p.y - 5.0f, 12.0f, 12.0f);
                g.setColour (StyleDrawing::white);
                g.drawEllipse (p.x - 4.0f, p.y - 4.0f, 10.0f, 10.0f, 2.0f);

                g.setColour (isSelected ? StyleDrawing::white : StyleDrawing::darkGrey);
                g.setFont (StyleDrawing::bookFont (0.125f * H));
                g.drawText (text, entry.textArea, juce::Justification::centredRight, true);
            }
        }
    }

    if (slider.getName().isNotEmpty())
    {
        // The name's strip is at most 25 pixels, taken from the bottom of the bounds, and spans
        // only the knob column, not the names' column.
        const auto m = juce::jmin (H, 25.0f);
        g.setColour (StyleDrawing::white);
        g.setFont (StyleDrawing::bookFont (14.0f));
        StyleDrawing::drawCaption (g, inCapitals (slider.getName()),
                                   juce::Rectangle<float> (layout.knobColumn.getX(), (float) y + H - m, layout.knobColumn.getWidth(), m),
                                   juce::Justification::centredBottom);
    }
}
