/*
 * Draws one effect pedal, with a title, a toggling foot switch, an optional type selector, an icon
 * and an outlined body, and shows the device's type and switch values without sending
 * notifications. resized() computes the layout from PedalRules and rebuilds every outline and
 * path, and paint() only fills and strokes those cached paths. Any change to the switch, the type,
 * the icon or the size therefore has to pass through resized() before it shows.
 */
#include "editor/FXPedal.h"
#include "widgets/KeyFocusMark.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "base/WriteLog.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{
    constexpr int popupHideMs = 2000;
    const juce::Colour white { 0xffffffff };
    const juce::Colour nearBlack { 0xff231f20 };
}

FXPedal::FXPedal (const juce::String& name, const juce::StringArray& types, bool hideTypeNameToUse)
    : pedalName (name), hideTypeName (hideTypeNameToUse)
{
    title.setText (inCapitals (TRANS (name)), juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setFont (jostMediumFont());
    title.setSize (PedalRules::titleWidth, PedalRules::titleHeight);
    addAndMakeVisible (title);

    footSwitch.setSize (PedalRules::switchSize, PedalRules::switchSize);
    footSwitch.setClickingTogglesState (true);
    footSwitch.setLookAndFeel (&switchStyle);
    footSwitch.setColour (juce::TextButton::buttonOnColourId, white);
    // The switch state sets the icon's opacity in paint(), so a click rebuilds and repaints the
    // pedal.
    footSwitch.onClick = [this] { resized(); };
    footSwitch.addListener (this);
    addAndMakeVisible (footSwitch);

    typeSelector.setSize (PedalRules::selectorWidth, PedalRules::selectorHeight);
    for (int i = 0; i < types.size(); ++i)
        typeSelector.addItem (inCapitals (TRANS (types[i])), i + 1);
    typeSelector.onChange = [this] { resized(); };
    typeSelector.addListener (this);
    addChildComponent (typeSelector);
    // A pedal built with no types never shows its selector.
    typeSelector.setVisible (! types.isEmpty());
}

FXPedal::~FXPedal()
{
    // The switch holds a pointer to the member switchStyle, so it is detached before that member
    // is destroyed.
    footSwitch.setLookAndFeel (nullptr);
}

void FXPedal::setIcon (const juce::Path& icon)
{
    iconSource = icon;
    resized();
}

void FXPedal::setAccentColour (juce::Colour colour)
{
    if (colour == accentColour)
        return;
    accentColour = colour;
    repaint();
}

std::optional<int> FXPedal::selectedType() const
{
    const auto index = typeSelector.getSelectedItemIndex();
    // getSelectedItemIndex returns -1 when nothing is selected; that case becomes nullopt, and any
    // other index is the type's position in the list.
    if (index < 0)
        return std::nullopt;
    return index;
}

// Returns true only when the shown selection actually changed. For example, a value with no list
// entry clears the selection (true the first time, then false while nothing is selected), and it
// is logged once until a different value arrives.
bool FXPedal::showTypeFromDevice (int deviceValue)
{
    const auto position = PedalRules::typePosition (deviceValue, typeSelector.getNumItems());

    if (! position.has_value())
    {
        // A value the list has no entry for: nothing is selected rather than
        // some other type, and the log says what came (once while it stays).
        if (lastBadType != deviceValue)
            writeLog (pedalName, "Type value " + juce::String (deviceValue) + " from the device is not in the list");
        lastBadType = deviceValue;

        if (! selectedType().has_value())
            return false;
        typeSelector.setSelectedId (0, juce::dontSendNotification);
        return true;
    }

    // A valid value resets the memory, so the same bad value is logged again if it returns later.
    lastBadType.reset();
    if (position == selectedType())
        return false;
    typeSelector.setSelectedItemIndex (*position, juce::dontSendNotification);
    return true;
}

bool FXPedal::showSwitchFromDevice (bool on)
{
    if (footSwitch.getToggleState() == on)
        return false;
    footSwitch.setToggleState (on, juce::dontSendNotification);
    return true;
}

// Used when there is nothing to show from the device: it clears the selection and the remembered
// bad value and turns the switch off, all without notifications.
void FXPedal::showNoTypeAndSwitchOff()
{
    if (typeSelector.getNumItems() > 0)
        typeSelector.setSelectedId (0, juce::dontSendNotification);
    lastBadType.reset();
    showSwitchFromDevice (false);
    resized();
}

void FXPedal::setUpKnob (juce::Slider& knob, const juce::String& name, bool shortRange)
{
    // Integer steps from 0 up to the short or full maximum, and the value text follows the same
    // range choice.
    knob.setRange (0.0, (double) PedalRules::knobMaximum (shortRange), 1.0);
    knob.setSize (PedalRules::knobWidth, PedalRules::knobHeight);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    KeyFocusMark::letKeysReach (knob);
    knob.setName (inCapitals (TRANS (name)));
    knob.getProperties().set (WendlebryLookAndFeel::knobNameWidth, PedalRules::knobNameWidth);
    knob.textFromValueFunction = [shortRange] (double value) { return PedalRules::knobValueText (value, shortRange); };
}

void FXPedal::setPopups (juce::Slider& knob, bool show)
{
    // The popup appears both while dragging and on hover, and it hides popupHideMs after the last
    // change.
    knob.setPopupDisplayEnabled (show, show, this, popupHideMs);
}

bool FXPedal::showKnobValuesSetting()
{
    return currentSettingFlag (SettingsKeys::showKnobsValues, true);
}

bool FXPedal::showTapButtonsSetting()
{
    return currentSettingFlag (SettingsKeys::showTapButtons, true);
}

void FXPedal::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Nothing is laid out at zero size, so the cached paths keep their last valid shape.
    if (w <= 0 || h <= 0)
        return;

    layout = PedalRules::layout (w, h, tapShown);
    title.setBounds (layout.title);
    typeSelector.setCentrePosition (layout.selectorStrip.getCentre());

    bodyOutline.clear();
    bodyOutline.addRoundedRectangle (layout.body, PedalRules::cornerSize);

    juce::Path inner;
    inner.addRoundedRectangle (layout.inner, PedalRules::cornerSize);
    const float dashes[] = { 1.0f, 3.0f };
    innerOutline.clear();
    // Dashed as 1 unit drawn and 3 units skipped, at a stroke of 0.5.
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (innerOutline, inner, dashes, 2);

    updateTypeName();

    footSwitch.setCentrePosition (layout.footSwitchCentre);

    iconOutline = iconSource;
    // The icon is always rebuilt from the untransformed source and then scaled to fit with its
    // proportions kept, so repeated layouts do not compound the scaling.
    if (! iconOutline.isEmpty() && ! layout.iconBox.isEmpty())
        iconOutline.applyTransform (iconOutline.getTransformToScaleToFit (layout.iconBox, true));

    repaint();
}

void FXPedal::updateTypeName()
{
    typeNameOutline.clear();
    const auto text = typeSelector.getText();
    if (hideTypeName || text.isEmpty())
        return;

    // In the alert window's title font for this name itself: a box shown
    // meanwhile does not change the pedal.
    juce::GlyphArrangement glyphs;
    // The name is fitted into the pedal-derived width and 30 units of height on at most two lines,
    // and then shifted so its top centre sits on the layout's anchor.
    glyphs.addFittedText (alertTitleFontFor (text), PedalRules::typeNameLines (text),
                          0.0f, 0.0f, PedalRules::typeNameWidth (getWidth()), 30.0f,
                          juce::Justification::centred, 2);
    glyphs.createPath (typeNameOutline);

    const auto bounds = typeNameOutline.getBounds();
    typeNameOutline.applyTransform (juce::AffineTransform::translation (layout.typeNameAnchor.x - bounds.getCentreX(),
                                                                        layout.typeNameAnchor.y - bounds.getY()));
}

void FXPedal::paint (juce::Graphics& g)
{
    // Everything after this, including the thick outline stroke, is clipped to the body, so only
    // its inner half shows.
    g.reduceClipRegion (bodyOutline);

    // The icon shows at full strength when the switch is on and at 30% when it is off.
    g.setColour (accentColour.withAlpha (footSwitch.getToggleState() ? 1.0f : 0.3f));
    g.fillPath (iconOutline);

    g.setColour (white);
    g.strokePath (bodyOutline, juce::PathStrokeType (4.0f));
    g.strokePath (innerOutline, juce::PathStrokeType (0.5f));

    if (! typeNameOutline.isEmpty())
    {
        // A 3-unit near-black stroke under the white fill gives the name a dark edge against the
        // icon.
        g.setColour (nearBlack);
        g.strokePath (typeNameOutline, juce::PathStrokeType (3.0f));
        g.setColour (white);
        g.fillPath (typeNameOutline);
    }
}
