/*
 * Keeps SafePointers to the sliders it follows, each registered once as a component listener. It
 * runs the style's update callback on follow and on each resize, while the slider still uses the
 * watched look-and-feel. A deleted slider unregisters and leaves the list, so the destructor only
 * reaches live ones. placeBelow and remove are static and need no instance.
 */
#include "widgets/SliderValueBox.h"

#include <algorithm>

SliderValueBox::SliderValueBox (const juce::LookAndFeel& styleToWatch, std::function<void (juce::Slider&)> updateToRun)
    : style (styleToWatch), update (std::move (updateToRun))
{
}

SliderValueBox::~SliderValueBox()
{
    // Entries may be null if a slider went away unnoticed; those are skipped.
    for (auto& slider : sliders)
        if (slider != nullptr)
            slider->removeComponentListener (this);
}

void SliderValueBox::follow (juce::Slider& slider)
{
    // Following a slider twice registers it only once, but update still runs on every call.
    const auto known = std::any_of (sliders.begin(), sliders.end(),
                                    [&slider] (const auto& s) { return s.getComponent() == &slider; });
    if (! known)
    {
        sliders.emplace_back (&slider);
        slider.addComponentListener (this);
    }

    update (slider);
}

// The second argument is read-only, so false leaves the box editable; an 81-pixel slider gets a
// box of 40 × 24, truncated.
void SliderValueBox::placeBelow (juce::Slider& slider)
{
    // Half the width the slider's face is drawn in, which for knobs and
    // upright faders is the slider's whole width.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, (int) (0.5f * (float) slider.getWidth()), 24);
}

void SliderValueBox::remove (juce::Slider& slider)
{
    // Passing the negated editability keeps the box's read-only flag, and its size is kept for a
    // later placeBelow or update.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, ! slider.isTextBoxEditable(),
                            slider.getTextBoxWidth(), slider.getTextBoxHeight());
}

void SliderValueBox::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // Moves alone are ignored. A slider switched to another look-and-feel stays in the list, but
    // it is no longer updated.
    if (! wasResized || &component.getLookAndFeel() != &style)
        return;

    if (auto* slider = dynamic_cast<juce::Slider*> (&component))
        update (*slider);
}

void SliderValueBox::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    // Entries already gone null are pruned together with the deleted slider.
    sliders.erase (std::remove_if (sliders.begin(), sliders.end(),
                                   [&component] (const auto& s) { return s.getComponent() == nullptr || s.getComponent() == &component; }),
                   sliders.end());
}
