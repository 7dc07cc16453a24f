#include "editor/model/TwoKnobPedalRules.h"

#include "base/UiStrings.h"

const TwoKnobPedalRules::Definition& TwoKnobPedalRules::definitionOf (Kind kind)
{
    static const Definition noiseGate { UiStrings::noiseGate, {}, -1, 40,
                                  { UiStrings::sens, false, 38 }, { UiStrings::amount, false, 39 }, 0xff00b9f1 };
    static const Definition reverb { UiStrings::reverb,
                               { UiStrings::room, UiStrings::hall, UiStrings::spring, UiStrings::plate }, 29, 17,
                               { UiStrings::size, true, 30 }, { UiStrings::level, false, 32 }, 0xfffb2028 };
    static const Definition distortion { UiStrings::distortion,
                                   { UiStrings::drive, UiStrings::distortion, UiStrings::modern, UiStrings::fuzz }, 29, 17,
                                   { UiStrings::blend, true, 30 }, { UiStrings::ampControlGain, false, 32 }, 0xff951c81 };

    switch (kind)
    {
        case Kind::noiseGate:  return noiseGate;
        case Kind::reverb:     return reverb;
        case Kind::distortion: return distortion;
    }
    return reverb;
}
