/*
 * Builds the icon store once. The constructor fills each outline field from an SVG resource built
 * into the program, or from two binary path tables kept here, and all() hands the fields out as
 * one list of pointers. Every SVG text goes through parseSvgInto, which keeps one path or polygon
 * of the drawing and sets non-zero winding. Cabinet and microphone drawings are found by names put
 * together at run time through getNamedResource. getIcons holds the single instance, made on its
 * first call.
 */
#include "base/SvgIcons.h"

#include "base/Resources.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Path::writePathToStream form of the two outlines that have no drawing.
    const unsigned char plusPathData[] = {
        110, 109, 0, 0, 0, 64, 0, 0, 160, 64, 108, 0, 0, 64, 65, 0,
        0, 160, 64, 98, 81, 172, 81, 65, 0, 0, 160, 64, 0, 0, 96, 65,
        94, 167, 188, 64, 0, 0, 96, 65, 0, 0, 224, 64, 98, 0, 0, 96,
        65, 81, 172, 1, 65, 81, 172, 81, 65, 0, 0, 16, 65, 0, 0, 64,
        65, 0, 0, 16, 65, 108, 0, 0, 0, 64, 0, 0, 16, 65, 98, 241,
        58, 101, 63, 0, 0, 16, 65, 0, 0, 0, 0, 81, 172, 1, 65, 0,
        0, 0, 0, 0, 0, 224, 64, 98, 0, 0, 0, 0, 94, 167, 188, 64,
        241, 58, 101, 63, 0, 0, 160, 64, 0, 0, 0, 64, 0, 0, 160, 64,
        99, 109, 0, 0, 16, 65, 0, 0, 0, 64, 108, 0, 0, 16, 65, 0,
        0, 64, 65, 98, 0, 0, 16, 65, 81, 172, 81, 65, 81, 172, 1, 65,
        0, 0, 96, 65, 0, 0, 224, 64, 0, 0, 96, 65, 98, 94, 167, 188,
        64, 0, 0, 96, 65, 0, 0, 160, 64, 81, 172, 81, 65, 0, 0, 160,
        64, 0, 0, 64, 65, 108, 0, 0, 160, 64, 0, 0, 0, 64, 98, 0,
        0, 160, 64, 241, 58, 101, 63, 94, 167, 188, 64, 0, 0, 0, 0, 0,
        0, 224, 64, 0, 0, 0, 0, 98, 81, 172, 1, 65, 0, 0, 0, 0,
        0, 0, 16, 65, 241, 58, 101, 63, 0, 0, 16, 65, 0, 0, 0, 64,
        99, 101,
    };

    const unsigned char infoPathData[] = {
        110, 109, 0, 0, 200, 66, 0, 0, 72, 66, 98, 0, 0, 200, 66, 125,
        58, 155, 66, 125, 58, 155, 66, 0, 0, 200, 66, 0, 0, 72, 66, 0,
        0, 200, 66, 98, 12, 22, 179, 65, 0, 0, 200, 66, 0, 0, 0, 0,
        125, 58, 155, 66, 0, 0, 0, 0, 0, 0, 72, 66, 98, 0, 0, 0,
        0, 12, 22, 179, 65, 12, 22, 179, 65, 0, 0, 0, 0, 0, 0, 72,
        66, 0, 0, 0, 0, 98, 125, 58, 155, 66, 0, 0, 0, 0, 0, 0,
        200, 66, 12, 22, 179, 65, 0, 0, 200, 66, 0, 0, 72, 66, 99, 109,
        0, 0, 100, 66, 0, 0, 216, 65, 98, 0, 0, 100, 66, 114, 18, 185,
        65, 199, 118, 87, 66, 0, 0, 160, 65, 0, 0, 72, 66, 0, 0, 160,
        65, 98, 57, 137, 56, 66, 0, 0, 160, 65, 0, 0, 44, 66, 114, 18,
        185, 65, 0, 0, 44, 66, 0, 0, 216, 65, 98, 0, 0, 44, 66, 142,
        237, 246, 65, 57, 137, 56, 66, 0, 0, 8, 66, 0, 0, 72, 66, 0,
        0, 8, 66, 98, 199, 118, 87, 66, 0, 0, 8, 66, 0, 0, 100, 66,
        142, 237, 246, 65, 0, 0, 100, 66, 0, 0, 216, 65, 99, 109, 0, 0,
        44, 66, 0, 0, 32, 66, 108, 0, 0, 44, 66, 0, 0, 160, 66, 108,
        0, 0, 100, 66, 0, 0, 160, 66, 108, 0, 0, 100, 66, 0, 0, 32,
        66, 99, 101,
    };

    // Reads back data written by Path::writePathToStream, its size taken by sizeof at the call so
    // every byte of the table is read; non-zero winding is then set, as parseSvgInto sets it on
    // every parsed outline.
    juce::Path loadPathData (const unsigned char* data, size_t size)
    {
        juce::Path path;
        path.loadPathFromData (data, size);
        path.setUsingNonZeroWinding (true);
        return path;
    }

    // The resource bytes are decoded as UTF-8 with their byte count given, so they need no
    // terminating zero.
    void parseResource (juce::Path& result, const char* data, int size)
    {
        SvgIcons::parseSvgInto (result, juce::String::fromUTF8 (data, size));
    }

    // Finds a resource by a name built at run time rather than through a BinaryData symbol, so a
    // misspelt name is not caught when building; the jassert reports it in debug builds only.
    void parseNamed (juce::Path& result, const juce::String& identifier)
    {
        int size = 0;
        const auto* data = getNamedResource (identifier.toRawUTF8(), size);
        jassert (data != nullptr);
        parseResource (result, data, size);
    }
}

// Pastes in the resource's data symbol and its Size constant, so each line names the resource once
// and a resource that does not exist fails to compile.
#define PARSE_ICON(field, resource) parseResource (field, BinaryData::resource, BinaryData::resource##Size)

SvgIcons::SvgIcons()
{
    PARSE_ICON (logoIcon, Logo_svg);
    PARSE_ICON (logoWithTextIcon, LogoWithText_svg);
    PARSE_ICON (starIcon, Tarnowick_Star_svg);
    PARSE_ICON (disconnectedUsbIcon, Disconnected_USB_svg);
    PARSE_ICON (disconnectedLinesIcon, Disconnected_Lines_svg);
    PARSE_ICON (settingsIcon, Settings_svg);
    PARSE_ICON (downloadPresetIcon, DownloadPreset_svg);
    PARSE_ICON (downloadManualIcon, DownloadManual_svg);
    PARSE_ICON (downloadTorVanIcon, DownloadTorVan_svg);
    PARSE_ICON (exportIcon, export_svg);
    PARSE_ICON (saveIcon, Save_svg);
    plusIcon = loadPathData (plusPathData, sizeof (plusPathData));
    infoIcon = loadPathData (infoPathData, sizeof (infoPathData));
    PARSE_ICON (torVanIcon, TorVan_svg);
    PARSE_ICON (presetsIcon, Presets_svg);
    PARSE_ICON (communityIcon, Community_svg);
    PARSE_ICON (localIcon, Local_svg);
    PARSE_ICON (ampPresetsIcon, AmpPresets_svg);
    PARSE_ICON (arrowBackIcon, ArrowBack_svg);
    PARSE_ICON (arrowForwardIcon, ArrowForward_svg);
    PARSE_ICON (emailIcon, Email_svg);
    PARSE_ICON (catLineIcon, Cat_line_svg);
    PARSE_ICON (catMaskIcon, Cat_mask_svg);
    PARSE_ICON (faderLineIcon, Fader_line_svg);
    PARSE_ICON (faderMaskIcon, Fader_mask_svg);
    PARSE_ICON (smallEqIcon, Small_EQ_Icon_svg);

    // Cabinet and microphone drawings come in "_line" and "_mask" pairs.
    static constexpr const char* cabinets[] = {
        "_1x10_Combo", "_1x12_Combo", "_1x12", "_2x10", "_2x12_Open", "_2x12", "_2x12_Stack",
        "_4x10", "_4x12_Angle", "_4x12", "_4x12_Over"
    };
    static constexpr const char* microphones[] = {
        "Condenser_67_on", "Condenser_67_off", "Condenser_414_on", "Condenser_414_off",
        "Dynamic_57_on", "Dynamic_57_off", "Dynamic_421_on", "Dynamic_421_off",
        "Ribbon_121_on", "Ribbon_121_off", "Ribbon_160_on", "Ribbon_160_off"
    };

    // Each name table and its line array must have the same length, so a cabinet or microphone
    // added to one without the other fails to compile; each mask array is filled with the same
    // index as its line array.
    static_assert (std::size (cabinets) == std::tuple_size<decltype (cabLineIcons)>::value);
    static_assert (std::size (microphones) == std::tuple_size<decltype (micLineIcons)>::value);

    for (size_t i = 0; i < cabLineIcons.size(); ++i)
    {
        // For index 0 the names are "_1x10_Combo_line_svg" and "_1x10_Combo_mask_svg".
        parseNamed (cabLineIcons[i], juce::String (cabinets[i]) + "_line_svg");
        parseNamed (cabMaskIcons[i], juce::String (cabinets[i]) + "_mask_svg");
    }

    PARSE_ICON (smallAmpsIcon, Small_Amps_Icon_svg);

    for (size_t i = 0; i < micLineIcons.size(); ++i)
    {
        // The microphone names alternate on and off axis, so index 0 gives
        // "Condenser_67_on_line_svg" and index 1 gives "Condenser_67_off_line_svg".
        parseNamed (micLineIcons[i], juce::String (microphones[i]) + "_line_svg");
        parseNamed (micMaskIcons[i], juce::String (microphones[i]) + "_mask_svg");
    }

    PARSE_ICON (mic57LineIcon, Mic_57_Icon_Line_svg);

    PARSE_ICON (tunerIcon, Tuner_svg);
    PARSE_ICON (delayIcon, Delay_svg);
    PARSE_ICON (modulationIcon, Modulation_svg);
    PARSE_ICON (reverbIcon, Reverb_svg);
    PARSE_ICON (noiseGateIcon, NoiseGate_svg);
    PARSE_ICON (distortionIcon, Distortion_svg);
}

#undef PARSE_ICON

void SvgIcons::parseSvgInto (juce::Path& result, const juce::String& svgText)
{
    // result is assigned in every case, so an outline already in it never survives; text that is
    // not XML, or a root with neither element, leaves pathText empty.
    juce::String pathText;

    if (auto svg = juce::XmlDocument::parse (svgText))
    {
        // Only the first matching child is read: a drawing made of several paths gives only its
        // first.
        if (auto* path = svg->getChildByName ("path"))
            pathText = path->getStringAttribute ("d");
        else if (auto* polygon = svg->getChildByName ("polygon"))
            pathText = polygon->getStringAttribute ("points");
    }

    // Non-zero winding is set whatever fill rule the drawing itself declares, since no fill-rule
    // attribute is read.
    result = juce::Drawable::parseSVGPath (pathText);
    result.setUsingNonZeroWinding (true);
}

// Lists every field in declaration order: the 26 single outlines declared before cabLineIcons,
// then each array and single field where it stands, 26 + 11 + 1 + 11 + 12 + 1 + 12 + 6 = 80. A
// field added to the class stays out of the list until it is added here too.
std::vector<const juce::Path*> SvgIcons::all() const
{
    std::vector<const juce::Path*> paths {
        &logoIcon, &logoWithTextIcon, &starIcon, &disconnectedUsbIcon, &disconnectedLinesIcon,
        &settingsIcon, &downloadPresetIcon, &downloadManualIcon, &downloadTorVanIcon, &exportIcon,
        &saveIcon, &plusIcon, &infoIcon, &torVanIcon, &presetsIcon, &communityIcon, &localIcon,
        &ampPresetsIcon, &arrowBackIcon, &arrowForwardIcon, &emailIcon, &catLineIcon, &catMaskIcon,
        &faderLineIcon, &faderMaskIcon, &smallEqIcon
    };

    for (auto& p : cabLineIcons)  paths.push_back (&p);
    paths.push_back (&smallAmpsIcon);
    for (auto& p : cabMaskIcons)  paths.push_back (&p);
    for (auto& p : micLineIcons)  paths.push_back (&p);
    paths.push_back (&mic57LineIcon);
    for (auto& p : micMaskIcons)  paths.push_back (&p);

    for (auto* p : { &tunerIcon, &delayIcon, &modulationIcon, &reverbIcon, &noiseGateIcon, &distortionIcon })
        paths.push_back (p);

    return paths;
}

const SvgIcons& getIcons()
{
    // A function-local static, constructed on the first call and destroyed when the program exits.
    static const SvgIcons icons;
    return icons;
}
