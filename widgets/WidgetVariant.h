#pragma once

#include "device/state/ProductTraits.h"

#include <juce_graphics/juce_graphics.h>

// What a widget draws differently for the running program and its connected
// product, handed to it by its owner: the application sets one on its
// look-and-feel whenever the connection changes, a view sets one on the styles
// it owns. A plain value; widgets read it while painting and never look the
// answers up themselves.
struct WidgetVariant
{
    // The application has not finished starting: connected buttons get no
    // outline and the voice selector draws no entries.
    bool startingUp = false;

    // A device model is identified on the connection.
    bool deviceIdentified = false;

    // The identified product has its own cabinet editor: buttons get thin
    // outlines and, for good, a transparent "on" colour and white off-text.
    bool cabinetEditorOutlines = false;

    // The connected product is a cabinet simulator (which is known
    // before the model is identified): combo boxes get 1-pixel outlines.
    bool cabSimFamily = false;

    // The identified product's voice values count from zero: the voice
    // selector marks the entry at the value itself, in the pedal's style.
    bool voiceValueCountsFromZero = false;

    // The size faders scale their proportions by (the main window's content);
    // empty: the slider's own top-level component.
    juce::Rectangle<int> referenceArea;

    // The variant of a connection: the product's traits, whether its model is
    // identified and whether the program is still starting.
    static WidgetVariant forConnection (const ProductTraits& traits, bool identified, bool startingUp) noexcept
    {
        WidgetVariant v;
        v.startingUp = startingUp;
        v.deviceIdentified = identified;
        v.cabinetEditorOutlines = identified && traits.hasCabinetEditor;
        v.cabSimFamily = traits.cabSimFamily;
        v.voiceValueCountsFromZero = identified && traits.voiceValueCountsFromZero;
        return v;
    }

    // Buttons are drawn in the cabinet editors' plain style.
    bool thinButtonOutlines() const noexcept { return ! startingUp && cabinetEditorOutlines; }

    bool operator== (const WidgetVariant& o) const noexcept
    {
        return startingUp == o.startingUp && deviceIdentified == o.deviceIdentified
            && cabinetEditorOutlines == o.cabinetEditorOutlines && cabSimFamily == o.cabSimFamily
            && voiceValueCountsFromZero == o.voiceValueCountsFromZero && referenceArea == o.referenceArea;
    }
    bool operator!= (const WidgetVariant& o) const noexcept { return ! operator== (o); }
};
