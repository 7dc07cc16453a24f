#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The icon store: vector outlines (non-zero winding) of the program's icons,
// parsed from the built-in SVG drawings once, plus two outlines kept as binary
// path data. Outlines keep the coordinates of their drawing; users scale them
// to their bounds and read the fields directly.
class SvgIcons
{
public:
    SvgIcons();

    // Fills result from one SVG text: the "d" of the first "path" element
    // directly under the root, else the "points" of the first such "polygon",
    // else nothing. Elements inside groups are not looked at.
    static void parseSvgInto (juce::Path& result, const juce::String& svgText);

    juce::Path logoIcon;
    juce::Path logoWithTextIcon;
    juce::Path starIcon;
    juce::Path disconnectedUsbIcon;
    juce::Path disconnectedLinesIcon;
    juce::Path settingsIcon;
    juce::Path downloadPresetIcon;
    juce::Path downloadManualIcon;
    juce::Path downloadTorVanIcon;
    juce::Path exportIcon;
    juce::Path saveIcon;
    juce::Path plusIcon;       // built in: a plus sign with rounded ends, 14 x 14
    juce::Path infoIcon;       // built in: a disc with a cut-out letter i, 100 x 100
    juce::Path torVanIcon;
    juce::Path presetsIcon;
    juce::Path communityIcon;
    juce::Path localIcon;
    juce::Path ampPresetsIcon;
    juce::Path arrowBackIcon;
    juce::Path arrowForwardIcon;
    juce::Path emailIcon;
    juce::Path catLineIcon;
    juce::Path catMaskIcon;
    juce::Path faderLineIcon;
    juce::Path faderMaskIcon;
    juce::Path smallEqIcon;
    std::array<juce::Path, 11> cabLineIcons;   // 1x10 combo ... 4x12 oversized
    juce::Path smallAmpsIcon;
    std::array<juce::Path, 11> cabMaskIcons;   // same cabinets, same order
    std::array<juce::Path, 12> micLineIcons;   // per microphone: on axis, then off axis
    juce::Path mic57LineIcon;
    std::array<juce::Path, 12> micMaskIcons;   // same order as micLineIcons
    juce::Path tunerIcon;
    juce::Path delayIcon;
    juce::Path modulationIcon;
    juce::Path reverbIcon;
    juce::Path noiseGateIcon;
    juce::Path distortionIcon;

    // Every outline, in field order (80 of them).
    std::vector<const juce::Path*> all() const;

private:
    JUCE_DECLARE_NON_COPYABLE (SvgIcons)
};

// The application's icon store. Built on the first call (the application
// makes that call during start-up, on the message thread) and kept until the
// program ends.
const SvgIcons& getIcons();
