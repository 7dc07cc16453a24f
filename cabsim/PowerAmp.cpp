/*
 * Builds a row of four rotary knobs, three stepped selectors and a continuous drive, each tied to
 * one cabinet value. A knob turn sends its value through setCabParameter; bindings write reported
 * bytes back without notification, and only while a model is identified. The selectors also take
 * clicks on their entry labels: mouseUp maps the release point through entryAt to an entry and
 * sets it with an async notification, which then sends it. handVariantToSelectors keeps the
 * selector styles' drawing variant in step with the connected product.
 */
#include "cabsim/PowerAmp.h"
#include "widgets/KeyFocusMark.h"

#include "base/UiStrings.h"
#include "device/state/CabinetValues.h"
#include "device/state/AmpConnection.h"
#include "editor/model/AmpLists.h"
#include "editor/model/AmpPanelRules.h"

namespace
{
    const juce::Colour red (0xffd80a2e);
    constexpr float pi = juce::MathConstants<float>::pi;
}

PowerAmp::PowerAmp (AmpConnection& c)
    : TorVanComponent (TRANS (UiStrings::powerAmp)),
      connection (c),
      valveKnobStyle (powerAmpValves(), red),
      resonanceKnobStyle (oneToFive(), red),
      presenceKnobStyle (oneToFive(), red)
{
    for (int i = 0; i < 4; ++i)
    {
        auto& k = knobs[(size_t) i];
        addAndMakeVisible (k);
        k.setName (TRANS (knobNames[i]));
        k.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        k.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        k.addListener (this);
        KeyFocusMark::letKeysReach (k);
        k.textFromValueFunction = [] (double v) { return AmpPanelRules::knobValueText (v); };
        // Only the three selectors get this component as a recursive mouse listener, so mouseUp
        // sees releases on them and their children; drive does not.
        if (i < drive)
        {
            k.addMouseListener (this, true);
        }
    }

    knobs[valve].setLookAndFeel (&valveKnobStyle);
    knobs[valve].setRotaryParameters (8.0f * pi / (float) ampVoices().size(), 9.9f * pi / 6.0f, true);
    // The valve range runs from 0 to one less than the valve list's size in whole steps, one step
    // per entry.
    knobs[valve].setRange (0.0, (double) powerAmpValves().size() - 1.0, 1.0);

    for (auto knob : { resonance, presence })
    {
        knobs[(size_t) knob].setLookAndFeel (knob == resonance ? &resonanceKnobStyle : &presenceKnobStyle);
        knobs[(size_t) knob].setRotaryParameters (6.4f * pi / (float) fiveEmpty().size(), 1.72f * pi, true);
        // Resonance and presence each run over the five-step list's positions from 0.
        knobs[(size_t) knob].setRange (0.0, (double) oneToFive().size() - 1.0, 1.0);
    }

    knobs[drive].setLookAndFeel (&driveKnobStyle);
    // Drive covers the full 0 to 127 byte range.
    knobs[drive].setRange (0.0, 127.0, 1.0);

    // Only an identified model's values show.
    bindings.showWhile = [this] { return connection.getModelRecord() != nullptr; };
    for (int i = 0; i < 4; ++i)
        bindings.value (connection.getCabinetParams(), idOf (i), [this, i] (unsigned char v) {
            knobs[(size_t) i].setValue (v, juce::dontSendNotification);
        });
    handVariantToSelectors();
}

void PowerAmp::handVariantToSelectors()
{
    const auto variant = WidgetVariant::forConnection (connection.getTraits(), connection.getModelRecord() != nullptr, false);

    for (auto* style : { &valveKnobStyle, &resonanceKnobStyle, &presenceKnobStyle })
    {
        // Repaints only when a style's variant actually changes, so a repeated call for the same
        // product does nothing.
        if (style->variant != variant)
        {
            style->variant = variant;
            repaint();
        }
    }
}

PowerAmp::~PowerAmp()
{
    for (auto& k : knobs)
        k.setLookAndFeel (nullptr);
}

int PowerAmp::idOf (int knob)
{
    switch (knob)
    {
        case valve:     return CabParam::preAmpValve.id;
        case resonance: return CabParam::preAmpResonance.id;
        case presence:  return CabParam::preAmpPresence.id;
        // Any value other than the three selectors, drive included, maps to the drive id.
        default:        return CabParam::preAmpDrive.id;
    }
}

void PowerAmp::sliderValueChanged (juce::Slider* slider)
{
    for (int i = 0; i < 4; ++i)
        if (slider == &knobs[(size_t) i])
            connection.setCabParameter (idOf (i), (unsigned char) (int) slider->getValue());
}

int PowerAmp::entryAt (int x, int y, int w, int h, int entries, int margin)
{
    // Only the left half of the knob, x from 0 up to w / 2, holds labels; a point outside it, or a
    // knob with no entries, yields -1.
    const auto half = juce::jmin (w, (int) (0.5 * w));
    if (x < 0 || x >= half || entries <= 0)
        return -1;

    // Bands of equal height are counted upward from the bottom margin, entry 0 lowest. Example: h
    // 100, margin 10 and 5 entries give inner 80 and step 16, so entry 0 is y 74 to 89, entry 1 is
    // 58 to 73, and so on up to entry 4 at 10 to 25; any remainder of inner over entries, at the
    // top, lies in no band.
    const auto inner = juce::jmax (0, h - 2 * margin);
    const auto step = inner / entries;
    auto bottom = margin + inner;

    for (int i = 0; i < entries; ++i)
    {
        // Clamping the band to what is left above the top margin keeps the last band from crossing
        // it.
        const auto band = juce::jmin (step, bottom - margin);
        if (y >= bottom - band && y < bottom)
            return i;
        bottom -= band;
    }
    return -1;
}

void PowerAmp::mouseUp (const juce::MouseEvent& e)
{
    for (int i = 0; i < drive; ++i)
    {
        auto& k = knobs[(size_t) i];
        if (e.eventComponent != &k)
            continue;

        // Converts to the knob's own coordinates, since the event may come from a child of the
        // knob.
        const auto p = e.getEventRelativeTo (&k).getPosition();
        const auto h = k.getHeight();
        const auto entries = i == valve ? powerAmpValves().size() : oneToFive().size();
        // The valve selector's labels use no margin; the others keep 11.25 % of the height at top
        // and bottom, 11 pixels on a knob 100 high.
        const auto margin = i == valve ? 0 : (int) (0.1125 * h);
        const auto entry = entryAt (p.x, p.y, k.getWidth(), h, entries, margin);

        // Sets only a different entry, asynchronously, so sliderValueChanged then sends it; a
        // release on the current entry sends nothing.
        if (entry >= 0 && (int) k.getValue() != entry)
            k.setValue (entry, juce::sendNotificationAsync);
    }

    // Lays out and repaints after every release, whether or not it hit an entry.
    resized();
    repaint();
}

void PowerAmp::resized()
{
    TorVanComponent::resized();

    const auto W = getWidth(), H = getHeight();
    // Example: a 400 by 200 row gives inner 160 and y0 28 and four columns 100 wide, placing valve
    // at x 7, resonance at 95, presence at 190 and drive at 293, dropped to y 44. The fourth
    // column takes whatever the first three leave, so a width not divisible by 4 widens drive.
    const auto inner = juce::jmax (0, H - 2 * (int) (0.1 * H));
    const auto y0 = (int) (0.1 * H) + (int) (0.05 * inner);
    const auto q = W / 4;
    const auto c1 = juce::jmin (q, W);
    const auto c2 = juce::jmin (q, W - c1);
    const auto c3 = juce::jmin (q, W - c1 - c2);
    const auto r = W - c1 - c2 - c3;

    knobs[valve].setBounds ((int) (0.025 * (W - c1)), y0, c1, inner);
    knobs[resonance].setBounds (c1 - (int) (0.025 * (W - c1 - c2)), y0, c2, inner);
    knobs[presence].setBounds (c1 + c2 - (int) (0.1 * r), y0, c3, inner);
    knobs[drive].setBounds (c1 + c2 + c3 - (int) (0.075 * r), y0 + (int) (0.1 * inner), r, inner);
}
