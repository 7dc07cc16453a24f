/*
 * Shows the board's picture with its level knobs and switches, and maps each control to a patch
 * parameter through OrlanBoardRules. Every change, from the user or from the reset that runs on
 * each showing, reaches sliderValueChanged or buttonClicked and is sent at once as one byte.
 * Switches in the left and right BALANCED columns work in pairs: a click on either one sets its
 * partner and sends the pair's one parameter. Layout and the picture's area both come from
 * Rules::layout at the current size.
 */
#include "editor/OrlanComponent.h"
#include "widgets/KeyFocusMark.h"

#include "base/Capitals.h"
#include "base/Resources.h"
#include "device/state/AmpConnection.h"

namespace
{
    constexpr int initialKnobWidth = 80, initialKnobHeight = 76;
    constexpr int initialTextBoxWidth = 80, initialTextBoxHeight = 14;
    constexpr int initialToggleWidth = 55, initialToggleHeight = 45, initialToAllWidth = 70;
}

OrlanComponent::OrlanComponent (AmpConnection& connectionToUse, bool showValuePopups)
    : connection (connectionToUse)
{
    for (auto& knob : levelKnobs)
    {
        addAndMakeVisible (knob);
        knob.setName ({});
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // Whole steps from knobMinimum to knobMaximum with a linear skew, so each position maps to
        // one integer level.
        knob.setNormalisableRange ({ (double) Rules::knobMinimum, (double) Rules::knobMaximum, 1.0, 1.0 });
        knob.setTextValueSuffix (" dB");
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, true, initialTextBoxWidth, initialTextBoxHeight);
        // The level is not shown on the board itself: only the pop-up tells it.
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0x00000000));
        knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        knob.setSize (initialKnobWidth, initialKnobHeight);
        knob.setLookAndFeel (&knobStyle);
        KeyFocusMark::letKeysReach (knob);
        // The pop-up lives in this component and hides popupHideMs (2 s) after the knob is last
        // touched.
        if (showValuePopups)
            knob.setPopupDisplayEnabled (true, true, this, popupHideMs);
        knob.addListener (this);
    }

    for (auto& toggle : usbInToggles)
        setUpToggle (toggle, "USB IN", initialToggleWidth);
    for (auto& toggle : balancedLowerToggles)
        setUpToggle (toggle, "BALANCED", initialToggleWidth);
    for (auto* group : { &balancedLeftToggles, &balancedRightToggles })
        for (auto& toggle : *group)
            setUpToggle (toggle, "BALANCED", initialToggleWidth);
    setUpToggle (toAllToggle, "TO ALL", initialToAllWidth);

    // Knobs past shownKnobCount stay laid out and are still reset on showing, but cannot be seen
    // or reached.
    for (int k = Rules::shownKnobCount; k < Rules::knobCount; ++k)
        levelKnobs[(size_t) k].setVisible (false);
}

OrlanComponent::~OrlanComponent()
{
    // Each knob drops its pointer to knobStyle before the members are destroyed.
    for (auto& knob : levelKnobs)
        knob.setLookAndFeel (nullptr);
}

void OrlanComponent::setUpToggle (AnimatedToggleButton& toggle, const juce::String& text, int width)
{
    addAndMakeVisible (toggle);
    toggle.setButtonText (inCapitals (TRANS (text)));
    toggle.outlineStyle = true;
    toggle.centredLayout = true;
    toggle.textFollowsState = true;
    // Starting off without notification means building the view sends nothing to the device.
    toggle.setToggleState (false, juce::dontSendNotification);
    toggle.setSize (width, initialToggleHeight);
    toggle.addListener (this);
}

void OrlanComponent::send (int parameter, int value)
{
    // The value is narrowed to one byte; the Rules helpers produce what is passed in.
    connection.setPatchParameter (parameter, (unsigned char) value);
}

void OrlanComponent::sliderValueChanged (juce::Slider* slider)
{
    // Each knob index maps to its own parameter, and the slider value is converted to the board's
    // byte by knobByte.
    for (int k = 0; k < Rules::knobCount; ++k)
        if (slider == &levelKnobs[(size_t) k])
            send (Rules::knobParameter (k), Rules::knobByte (slider->getValue()));
}

void OrlanComponent::buttonClicked (juce::Button* button)
{
    // Read after the click, so this is the switch's new state.
    const auto on = button->getToggleState();

    // The checks are not exclusive: every group is searched, and only the matching control sends.
    if (button == &toAllToggle)
        send (Rules::toAllParameter, Rules::switchByte (on));

    for (int i = 0; i < Rules::usbInCount; ++i)
        if (button == &usbInToggles[(size_t) i])
            send (Rules::usbInParameter (i), Rules::switchByte (on));

    for (int k = 0; k < Rules::lowerBalancedCount; ++k)
        if (button == &balancedLowerToggles[(size_t) k])
            send (Rules::lowerBalancedParameter (k), Rules::switchByte (on));

    // The two switches of a pair are one setting: the partner follows first.
    for (int k = 0; k < Rules::pairCount; ++k)
    {
        auto& left = balancedLeftToggles[(size_t) k];
        auto& right = balancedRightToggles[(size_t) k];
        if (button == &left || button == &right)
        {
            (button == &left ? right : left).setToggleStateAnimated (on);
            send (Rules::pairParameter (k), Rules::switchByte (on));
        }
    }
}

void OrlanComponent::visibilityChanged()
{
    if (! isVisible())
        return;

    // Nothing is read back from the board, so a fresh showing starts from
    // the board's own reset state; only what changes is sent.
    for (auto& knob : levelKnobs)
        knob.setValue (0.0, juce::sendNotificationSync);
    for (auto& toggle : usbInToggles)
        toggle.setToggleState (false, juce::sendNotification);
    for (auto& toggle : balancedLowerToggles)
        toggle.setToggleState (false, juce::sendNotification);
    // Only the left switch of each pair is reset here; through buttonClicked its partner on the
    // right follows and the pair's parameter is sent.
    for (auto& toggle : balancedLeftToggles)
        toggle.setToggleState (false, juce::sendNotification);
}

void OrlanComponent::resized()
{
    const auto l = Rules::layout (getWidth(), getHeight());

    for (size_t k = 0; k < levelKnobs.size(); ++k)
    {
        levelKnobs[k].setBounds (l.knobs[k]);
        // The text box size is reset as well, because it scales with the layout and is not set by
        // setBounds.
        levelKnobs[k].setTextBoxStyle (juce::Slider::TextBoxBelow, true, l.knobTextBoxWidth, l.knobTextBoxHeight);
    }
    for (size_t i = 0; i < usbInToggles.size(); ++i)
        usbInToggles[i].setBounds (l.usbIn[i]);
    for (size_t k = 0; k < balancedLowerToggles.size(); ++k)
        balancedLowerToggles[k].setBounds (l.balancedLower[k]);
    for (size_t k = 0; k < balancedLeftToggles.size(); ++k)
    {
        balancedLeftToggles[k].setBounds (l.balancedLeft[k]);
        balancedRightToggles[k].setBounds (l.balancedRight[k]);
    }
    toAllToggle.setBounds (l.toAll);
}

void OrlanComponent::paint (juce::Graphics& g)
{
    // Decoded when first drawn: the board's view is made at start-up with
    // every other view, but shows only for the board.
    if (picture.isNull())
        picture = juce::ImageCache::getFromMemory (BinaryData::OrlanVadaZudirIzor_png,
                                                   BinaryData::OrlanVadaZudirIzor_pngSize);
    // If decoding failed, the board is left blank and the controls still draw over it.
    if (! picture.isValid())
        return;

    // The picture fills the area the layout assigns it, using the same geometry that places the
    // controls.
    const auto area = Rules::layout (getWidth(), getHeight()).picture;
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (picture, area);
}
