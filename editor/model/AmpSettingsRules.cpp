/*
 * Decides which settings controls show, and stacks them top-down in one column. A Column cursor
 * hands out rows and never goes past the bottom. Visibility from visibility() drives layout, so
 * the two must agree on which flags reserve space. The line-out helpers convert between the
 * device's 0 to 255 level and decibel text in both directions.
 */
#include "editor/model/AmpSettingsRules.h"

#include <algorithm>

namespace
{
    // Takes rows from the top of what remains, never more than remains.
    struct Column
    {
        int width, y, bottom;

        juce::Rectangle<int> take (int h, int w)
        {
            // A row taller than what remains is shortened. With 20 pixels left, take (30) yields a
            // 20-pixel row and leaves nothing.
            const int height = std::clamp (h, 0, std::max (0, bottom - y));
            const juce::Rectangle<int> r (0, y, std::max (0, w), height);
            y += height;
            return r;
        }

        juce::Rectangle<int> take (int h) { return take (h, width); }
        void gap (int h) { take (h); }
        int remaining() const { return std::max (0, bottom - y); }
    };
}

AmpSettingsRules::Visibility AmpSettingsRules::visibility (bool identified, const ProductTraits& t, const ModelTraits& model,
                                                           const std::optional<VersionNumber>& firmware) noexcept
{
    Visibility v;
    // The title row and bias block are decided before the identified check, so their space stays
    // reserved while no model is identified.
    v.titleRow = ! t.isPedal;
    v.biasBlock = t.hasBiasReadout;

    if (! identified)
        return v;

    v.title = ! t.isPedal;
    v.noiseGate = t.settingsNoiseGate;
    v.requestBias = t.hasBiasReadout;
    v.lineOut = isLineOutSupported (t, firmware);
    v.audioMode = t.hasAudioModeChoice;
    v.routings = t.hasSignalRouting;
    v.midiAndLoop = t.hasMidiAndEffectsLoop && model.hasMidiAndEffectsLoop;
    v.reamping = t.hasReampingSwitch;
    v.footDefault = t.hasTwoSwitchFootController;
    v.footSwitchModes = t.hasFootSwitchModes;
    v.footModeLabel = t.hasTwoSwitchFootController || t.hasFootSwitchModes;
    v.stereoWidening = t.hasStereoWidening;
    return v;
}

bool AmpSettingsRules::isLineOutSupported (const ProductTraits& traits, const std::optional<VersionNumber>& firmware) noexcept
{
    // A missing or invalid firmware version gives false. Otherwise versions compare in order, so
    // 1.2.0 and later qualify.
    return traits.hasLineOutLevel && firmware.has_value() && firmware->isValid()
        && VersionNumber::compare (*firmware, VersionNumber (1, 2, 0)) >= 0;
}

bool AmpSettingsRules::hasRoutingInterlock (const ProductTraits& traits, const ModelTraits& model) noexcept
{
    return traits.hasSignalRouting && model.hasRoutingInterlock;
}

juce::String AmpSettingsRules::lineOutText (double value)
{
    // Maps 0 to 255 onto -20 to +10 dB, so 170 gives 0.0. The snaps absorb float error; 118 gives
    // -6.118, which is shown as -6.0.
    auto x = (float) value * 30.0f / 255.0f - 20.0f;
    if (x >= -0.1f && x < 0.1f)
        x = 0.0f;
    else if (x >= -6.15f && x < -5.9f)
        x = -6.0f;
    return juce::String (x, 1) + " dB";
}

double AmpSettingsRules::lineOutValue (const juce::String& text)
{
    auto number = text;
    if (number.endsWith (" dB"))
        number = number.dropLastCharacters (3);
    else if (number.endsWith ("dB"))
        number = number.dropLastCharacters (2);
    // Inverse of lineOutText with the unit suffix stripped: "-6.0 dB" gives (14) x 255 / 30 = 119.
    // The result is not clamped to 0 to 255.
    return (number.getDoubleValue() + 20.0) * 255.0 / 30.0;
}

AmpSettingsRules::Layout AmpSettingsRules::layout (int width, int height, const Visibility& shown) noexcept
{
    Layout l;
    const int w = std::max (0, width);
    Column c { w, 0, std::max (0, height) };

    if (shown.titleRow)
        l.title = c.take (30);

    if (shown.noiseGate)
    {
        l.noiseGateLabel = c.take (30);
        l.noiseGateBox = c.take (30, w - 150);
        c.gap (15);
    }

    if (shown.midiAndLoop)
    {
        l.midiLabel = c.take (30);
        l.midiBox = c.take (30, w - 30);
        c.gap (15);
    }

    if (shown.audioMode)
    {
        l.audioModeLabel = c.take (30);
        l.audioModeBox = c.take (30, w - 30);
        c.gap (15);
    }

    // Toggle rows follow this fixed order, each 20 pixels high, and hidden ones take no space.
    const std::pair<bool, juce::Rectangle<int>*> toggles[] = {
        { shown.stereoWidening, &l.stereo }, { shown.reamping, &l.reamping }, { shown.footDefault, &l.speakerMute },
        { shown.routings, &l.noiseReduction }, { shown.midiAndLoop, &l.effectsLoop },
    };
    for (const auto& [visible, place] : toggles)
        if (visible)
            *place = c.take (20);

    // Without the bias block, the 15-pixel gap before the routings comes here instead.
    if (! shown.biasBlock)
        c.gap (15);

    if (shown.routings)
    {
        for (auto* place : { &l.lineInEmulated, &l.lineInPowerAmp, &l.usbInEmulated, &l.usbInPowerAmp })
            *place = c.take (20);
        c.gap (15);
    }

    if (shown.footDefault)
    {
        l.footModeLabel = c.take (30);
        l.footModeBox = c.take (30);
        // A 16-pixel info icon centred 70 pixels left of the label's right edge, on the label's
        // row.
        l.footInfo = juce::Rectangle<int> (16, 16).withCentre ({ l.footModeLabel.getRight() - 70, l.footModeLabel.getCentreY() });
        const int half = w / 2;
        const auto labels = c.take (30);
        l.patchOneLabel = labels.withWidth (std::max (0, half - 5));
        l.patchTwoLabel = labels.withX (half + 5).withWidth (std::max (0, w - half - 5));
        const auto boxes = c.take (30);
        l.patchOneBox = boxes.withWidth (std::max (0, half - 5));
        l.patchTwoBox = boxes.withX (half + 5).withWidth (std::max (0, w - half - 5));
        c.gap (15);
    }
    else if (shown.footSwitchModes)
    {
        l.footModeLabel = c.take (30);
        l.footSwitchBox = c.take (30);
        l.footSettings = c.take (30);
    }

    if (shown.biasBlock)
    {
        // The block's parts are fractions of the height remaining at this point. With r = 400, the
        // gap is 20, the block 120, and the save row 27 high, inset by 20% of the width on each
        // side.
        const int r = c.remaining();
        c.gap ((int) (r * 0.05));
        const auto block = c.take ((int) (r * 0.3));
        const int inset = (int) (w * 0.2);
        const int saveHeight = (int) (block.getHeight() * 0.225);
        l.saveButton = block.withHeight (saveHeight).reduced (inset, 0);
        l.lineOutKnob = block.withTrimmedTop (saveHeight);

        // Request Bias is anchored 10 pixels above the bottom. Its height is 7.5% of r (30 for r =
        // 400), clamped to the space left below the column's cursor.
        const int bottom = std::max (0, height) - 10;
        const int buttonHeight = std::clamp ((int) (r * 0.075), 0, std::max (0, bottom - c.y));
        l.requestBias = { 0, bottom - buttonHeight, w, buttonHeight };
    }

    return l;
}
