#include "cabsim/model/LiteCabinetChoice.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"

LiteCabinetChoice LiteCabinetChoice::fromByte (unsigned char byte0) noexcept
{
    LiteCabinetChoice c;
    const int cabinet = byte0 & 0x0f;
    const int microphone = (byte0 >> 4) & 0x03;
    c.cabinet = cabinet < cabinetCount ? cabinet : -1;
    c.microphone = microphone < microphoneCount ? microphone : -1;
    c.offAxis = (byte0 & 0x40) != 0;
    return c;
}

int LiteCabinetChoice::cabinetIconIndex (int cabinet) noexcept
{
    // The icon store's cabinets: 1x10 combo, 1x12 combo, 1x12, 2x10,
    // 2x12 open, 2x12, 2x12 stack, 4x10, 4x12 angled, 4x12, 4x12 oversized.
    // Both combos share one drawing, as do the classic and vintage 4x12.
    static constexpr int icon[cabinetCount] = { 1, 1, 2, 4, 5, 8, 8, 9, 10 };
    return juce::isPositiveAndBelow (cabinet, cabinetCount) ? icon[cabinet] : 10;
}

int LiteCabinetChoice::microphoneIconIndex (int microphone, bool offAxis) noexcept
{
    // The icon store keeps 67, 414, 57, 421, 121, 160, each on then off axis;
    // the lite microphones are the 57, the 67 and the 121.
    static constexpr int icon[microphoneCount] = { 4, 0, 8 };
    return juce::isPositiveAndBelow (microphone, microphoneCount) ? icon[microphone] + (offAxis ? 1 : 0) : -1;
}

void LiteCabinetChoice::cabinetOutlines (int cabinet, juce::Path& line, juce::Path& mask)
{
    const auto& icons = getIcons();
    const auto index = (size_t) cabinetIconIndex (cabinet);
    line = icons.cabLineIcons[index];
    mask = icons.cabMaskIcons[index];
}

void LiteCabinetChoice::microphoneOutlines (int microphone, bool offAxis, juce::Path& line, juce::Path& mask)
{
    line.clear();
    mask.clear();

    const auto index = microphoneIconIndex (microphone, offAxis);
    if (index < 0)
        return;

    const auto& icons = getIcons();
    line = icons.micLineIcons[(size_t) index];
    mask = icons.micMaskIcons[(size_t) index];
}

juce::String LiteCabinetChoice::description (int cabinet)
{
    using namespace UiStrings;

    // The 4x12 classic and vintage texts are crossed in their shared names,
    // as in the cabinet list: position 5 describes the 10-inch drivers.
    static const juce::StringArray texts { oneByTenComboDef, oneByTwelveComboDef, oneByTwelveCabDef,
                                           twoByTwelveOpenDef, twoByTwelveClosedDef, fourByTwelveVintageDef,
                                           fourByTwelveClassicDef, fourByTwelveModernDef, fourByTwelveOversizedDef };
    return juce::isPositiveAndBelow (cabinet, cabinetCount) ? texts[cabinet] : juce::String();
}
