#include "cabsim/model/EqualiserModel.h"

#include "cabsim/model/CabinetValueText.h"
#include "device/state/CabinetValues.h"

#include <cmath>

namespace EqualiserModel
{
namespace
{
    // A preset as it is kept: gains in dB, frequencies in Hz, as texts that
    // the value boxes would accept, converted only when chosen.
    struct PresetText
    {
        const char* low;
        const char* lowMid;
        const char* highMid;
        const char* high;
        bool lowCutOn;
        const char* lowCut;
        bool highCutOn;
        const char* highCut;
    };

    constexpr PresetText presetTexts[presetCount] {
        { "0.0", "0.0", "0.0", "0.0",   false, "20",  false, "20000" },   // Flattened
        { "2.5", "1.4", "0.0", "-1.4",  false, "20",  true,  "10530" },   // Cab In The Room
        { "1.4", "-2.2", "0.0", "2.1",  true,  "189", true,  "8970" },    // Focussed
        { "2.9", "-2.1", "0.0", "0.0",  true,  "104", false, "20000" },   // Bass Boost
        { "0.0", "0.0", "2.5", "4.1",   false, "20",  true,  "10840" },   // Treble Boost
        { "0.0", "-2.2", "-4.2", "0.0", false, "20",  false, "20000" },   // Mid Scoop
        { "-2.0", "3.2", "10", "-4.4",  true,  "104", true,  "6660" },    // Cocked Wah
        { "-10", "6.8", "3.4", "0.0",   true,  "350", true,  "2270" },    // Lo-Fi
        { "0.0", "0.0", "0.0", "-4.5",  false, "20",  true,  "8000" },    // Dynamic 57
        { "-2.0", "0.0", "0.0", "-3.0", false, "20",  true,  "9000" },    // Dynamic 421
        { "0.0", "0.0", "0.0", "-2.5",  false, "20",  false, "20000" },   // Condenser 67
        { "-5.0", "0.0", "0.0", "0.0",  false, "20",  true,  "10000" },   // Condenser 414
        { "-6.0", "0.0", "0.0", "0.0",  false, "20",  true,  "11000" },   // Ribbon 121
        { "-3.0", "0.0", "0.0", "0.0",  false, "20",  true,  "11000" },   // Ribbon 160
    };

    int gainOf (const char* text)
    {
        return (int) CabinetValueText::gainFromText (text);
    }

    int frequencyOf (const char* text, float minHz, float maxHz)
    {
        return (int) CabinetValueText::frequencyFromText (text, minHz, maxHz);
    }

    // The framework's rectangle cuts and fractions: never below 0, a
    // fraction of a size truncated toward zero.
    int part (double fraction, int size) noexcept { return (int) (fraction * size); }
    int atLeastZero (int v) noexcept { return v < 0 ? 0 : v; }
}

double highCutSkewFactor() noexcept
{
    return std::log (0.5) / std::log (40.0 / 255.0);
}

std::optional<int> parameterId (Control control, int channel, const ProductTraits& traits) noexcept
{
    using namespace CabParam;

    if (channel == 1 || channel == 2)
    {
        switch (control)
        {
            case Control::low:       return ofChannel (channel, eqLow).id;
            case Control::lowMid:    return ofChannel (channel, eqLowMid).id;
            case Control::highMid:   return ofChannel (channel, eqHighMid).id;
            case Control::high:      return ofChannel (channel, eqHigh).id;
            case Control::lowCut:    return ofChannel (channel, eqLowCut).id;
            case Control::highCut:   return ofChannel (channel, eqHighCut).id;
            case Control::lowCutOn:  return ofChannel (channel, eqLowCutOn).id;
            case Control::highCutOn: return ofChannel (channel, eqHighCutOn).id;
            case Control::bypass:    return ofChannel (channel, eqBypass).id;
        }
    }

    if (channel == masterChannel)
    {
        switch (control)
        {
            case Control::low:       return masterEqLow.id;
            case Control::lowMid:    return masterEqLowMid.id;
            case Control::highMid:   return masterEqHighMid.id;
            case Control::high:      return masterEqHigh.id;
            case Control::lowCut:    return masterEqLowCut.id;
            case Control::highCut:   return masterEqHighCut.id;
            case Control::lowCutOn:  return masterEqLowCutOn.id;
            case Control::highCutOn: return masterEqHighCutOn.id;
            case Control::bypass:
                // The master run differs between the two simulators: the
                // pedal keeps its master bypass after the high-mid band.
                if (traits.hasCabinetEditor && traits.cabinetChannels == 2)
                    return masterEqBypass.id;
                if (traits.hasCabinetEditor && traits.cabinetChannels == 1)
                    return masterEqBypassOneChannel.id;
                return std::nullopt;
        }
    }

    return std::nullopt;
}

bool EqPreset::operator== (const EqPreset& o) const noexcept
{
    return low == o.low && lowMid == o.lowMid && highMid == o.highMid && high == o.high
        && lowCutFrequency == o.lowCutFrequency && highCutFrequency == o.highCutFrequency
        && lowCutOn == o.lowCutOn && highCutOn == o.highCutOn;
}

std::optional<EqPreset> makePreset (int position)
{
    if (position < 0 || position >= presetCount)
        return std::nullopt;

    const auto& t = presetTexts[position];
    EqPreset p;
    p.low = gainOf (t.low);
    p.lowMid = gainOf (t.lowMid);
    p.highMid = gainOf (t.highMid);
    p.high = gainOf (t.high);
    p.lowCutFrequency = frequencyOf (t.lowCut, CabinetValueText::lowCutMinHz, CabinetValueText::lowCutMaxHz);
    p.highCutFrequency = frequencyOf (t.highCut, CabinetValueText::highCutMinHz, CabinetValueText::highCutMaxHz);
    p.lowCutOn = t.lowCutOn;
    p.highCutOn = t.highCutOn;
    return p;
}

Layout layout (int W, int H) noexcept
{
    Layout l;

    // The inner area, a twentieth in from every side, cut in six columns:
    // the left and right ones hold the cut filters, the middle the faders.
    const int x0 = part (0.05, W), y0 = part (0.05, H);
    const int iw = atLeastZero (W - 2 * x0), ih = atLeastZero (H - 2 * y0);
    const int c = iw / 6;
    const int cl = juce::jmin (c, iw);
    const int cr = juce::jmin (c, iw - cl);
    const int xr = x0 + iw - cr;
    const int middle = iw - cl - cr;

    // The body below a free band at the top.
    const int t = juce::jmin (ih, part (0.075, ih));
    const int yb = y0 + t;
    const int b = ih - t;

    const int r = juce::jmin (b, part (0.15, b));
    l.bypassButton = { x0, yb, cl, r };
    l.presetBox = { xr, yb, cr, r };

    const int y2 = yb + r;
    const int R = b - r;

    const int a = juce::jmin (R, part (0.175, R));
    const int switchY = y0 + ih - a - part (0.25, R - a);
    const int e = part (0.1, c);
    l.lowCutButton = { x0 + e, switchY, atLeastZero (cl - 2 * e), a };
    l.highCutButton = { xr + e, switchY, atLeastZero (cr - 2 * e), a };

    const int k = part (0.175, b);
    const int knobHeight = atLeastZero (R - a - 2 * k);
    l.lowCutKnob = { x0, y2 + k, cl, knobHeight };
    l.highCutKnob = { xr, y2 + k, cr, knobHeight };

    // The faders reach below the inner area by the same amount they start
    // below the body's top, so their value boxes line up with the switches.
    int x = x0 + cl, left = middle;
    for (auto& fader : l.faders)
    {
        const int w = juce::jmin (c, left);
        fader = { x, yb + part (0.0375, b), w, b };
        x += w;
        left -= w;
    }

    // The dismiss cross sits in the top right corner, overlapping the inner area's edge.
    const int s = juce::jmin (ih, part (0.2, ih));
    const int g = part (0.04, ih - s);
    const int ys = y0 + g;
    const int hs = atLeastZero (s - 2 * g);
    const int w5 = juce::jmin (iw, part (0.05, iw));
    const int q = part (0.25, hs);
    l.dismissButton = { x0 + iw - w5 + q + part (0.375, c), ys + q - part (0.1075, b),
                        atLeastZero (w5 - 2 * q), atLeastZero (hs - 2 * q) };
    return l;
}
}
