#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Keeps the value boxes of the sliders that a style is applied to, so that
// the style sets them when it is applied and whenever such a slider changes
// size, never while it paints. A slider is left alone once it uses another
// look-and-feel. The style owns one and outlives or forgets its sliders.
// Message thread.
class SliderValueBox : private juce::ComponentListener
{
public:
    // `update` sets a slider's value box from the style's current settings.
    SliderValueBox (const juce::LookAndFeel& style, std::function<void (juce::Slider&)> update);
    ~SliderValueBox() override;

    // Sets the slider's box now and again after each change of its size.
    void follow (juce::Slider&);

    // An editable box below the slider, half its width and 24 pixels high.
    static void placeBelow (juce::Slider&);

    // No box; the other settings of the box are kept.
    static void remove (juce::Slider&);

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;

    const juce::LookAndFeel& style;
    std::function<void (juce::Slider&)> update;
    std::vector<juce::Component::SafePointer<juce::Slider>> sliders;

    JUCE_DECLARE_NON_COPYABLE (SliderValueBox)
};
