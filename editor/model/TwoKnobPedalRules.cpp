/*
 * Returns one static definition per pedal kind, built on first use and shared by every caller. The
 * noise gate has no type selector, so its type parameter is -1. The reverb and the distortion edit
 * the same parameters and differ only in names, types and colour.
 */
#include "editor/model/TwoKnobPedalRules.h"

#include "base/UiStrings.h"
#include "device/state/AmpValues.h"

const TwoKnobPedalRules::Definition& TwoKnobPedalRules::definitionOf (Kind kind)
{
    using namespace AmpValue;
    // The gate's knobs edit its two values in id order, whatever the patch
    // files call them.
    static const Definition noiseGate { UiStrings::noiseGate, {}, -1, gateOn.id,
                                  { UiStrings::sens, false, gateAmount.id }, { UiStrings::amount, false, gateSensibility.id }, 0xff00b9f1 };
    static const Definition reverb { UiStrings::reverb,
                               { UiStrings::room, UiStrings::hall, UiStrings::spring, UiStrings::plate }, reverbType.id, reverbOn.id,
                               { UiStrings::size, true, reverbAdjust1.id }, { UiStrings::level, false, reverbLevel.id }, 0xfffb2028 };
    static const Definition distortion { UiStrings::distortion,
                                   { UiStrings::drive, UiStrings::distortion, UiStrings::modern, UiStrings::fuzz }, reverbType.id, reverbOn.id,
                                   { UiStrings::blend, true, reverbAdjust1.id }, { UiStrings::ampControlGain, false, reverbLevel.id }, 0xff951c81 };

    // Each enumerator returns here. The fallback after the switch only catches a Kind value
    // outside the enumerators.
    switch (kind)
    {
        case Kind::noiseGate:  return noiseGate;
        case Kind::reverb:     return reverb;
        case Kind::distortion: return distortion;
    }
    return reverb;
}
