/*
 * Draws a tuner dial: a note label, plus and minus labels giving the scale's range, and dotted
 * arcs from the top of the dial to each end. The coloured arc grows from the top to the needle
 * angle. Each change message from the connection or its system parameters re-reads the tuner note
 * and deviation. The labels and the dial stay hidden until setShown(true). The sensitivity sets
 * both the range labels and how far a given deviation moves the needle.
 */
#include "editor/TunerComponent.h"

#include "base/AppFonts.h"
#include "device/state/AmpConnection.h"

namespace
{
    using Rules = TunerRules;
    const juce::Colour white { 0xffffffff };
    // The note reads at a glance from a step away: the label's own typeface,
    // large.
    constexpr float noteHeight = 36.0f;
    juce::Font noteFont() { return jostMediumFont().withHeight (noteHeight); }

    juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
    {
        juce::Path p;
        // Angles are in radians, measured clockwise from twelve o'clock, as JUCE's addCentredArc
        // takes them.
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        return p;
    }

    void strokeDotted (juce::Graphics& g, const juce::Path& path)
    {
        // A 1-pixel dash and an 8-pixel gap give round dots 9 pixels apart along the arc.
        const float dashes[] = { 1.0f, 8.0f };
        juce::Path dotted;
        juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createDashedStroke (dotted, path, dashes, 2);
        g.strokePath (dotted, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

TunerComponent::TunerComponent (AmpConnection& connectionToUse)
    : connection (connectionToUse)
{
    setSize (Rules::dialSize, Rules::dialSize);

    noteLabel.setJustificationType (juce::Justification::centred);
    noteLabel.setFont (noteFont());
    noteLabel.setInterceptsMouseClicks (false, false);
    // Added hidden; setShown makes it and the range labels visible.
    addChildComponent (noteLabel);

    for (auto* label : { &minusLabel, &plusLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addChildComponent (*label);
    }
    // Sets the initial range labels before any report arrives.
    setSensitivity (Rules::defaultSensitivity);

    bindings.onChange (connection, [this] { showReport(); });
    bindings.onChange (connection.getSystemParams(), [this] { showReport(); });
}

TunerComponent::~TunerComponent() = default;

void TunerComponent::setSensitivity (float s)
{
    sensitivity = s;
    const auto number = Rules::rangeNumber (s);
    minusLabel.setText ("-" + number, juce::dontSendNotification);
    plusLabel.setText ("+" + number, juce::dontSendNotification);
    // Repaints because the needle angle for the same deviation depends on the sensitivity.
    repaint();
}

void TunerComponent::setShown (bool on)
{
    for (auto* label : { &noteLabel, &minusLabel, &plusLabel })
        label->setVisible (on);
    // Re-places the labels so the ones just shown get their bounds and font.
    resized();
    repaint();
}

void TunerComponent::showReport()
{
    // Without an identified model, the last reading stays on screen.
    if (connection.getModelRecord() == nullptr)
        return;

    const auto note = connection.getTunerNote();
    const auto name = Rules::noteName (note);
    noteLabel.setText (name, juce::dontSendNotification);
    deviationCents = Rules::deviationCents (note, connection.getTunerDeviation());
    // The note turns the in-tune colour only while isInTune holds; otherwise it is white.
    noteLabel.setColour (juce::Label::textColourId, isInTune() ? juce::Colour (Rules::inTuneColour) : white);
    repaint();
}

bool TunerComponent::isInTune() const
{
    // An empty note name means no note was detected, and that never counts as in tune.
    return Rules::inTune (noteLabel.getText().isNotEmpty(), deviationCents);
}

void TunerComponent::resized()
{
    const auto places = Rules::labelPlaces (getWidth(), getHeight());
    plusLabel.setBounds (places.plus);
    minusLabel.setBounds (places.minus);
    noteLabel.setFont (noteFont());
    noteLabel.setBounds (places.note);
}

void TunerComponent::paint (juce::Graphics& g)
{
    // The dial is drawn only while the labels are shown, so setShown(false) leaves the component
    // blank.
    if (! noteLabel.isVisible())
        return;

    const auto tuned = isInTune();
    const auto lit = juce::Colour (Rules::inTuneColour);
    const auto dial = Rules::dial (getWidth(), getHeight());
    const auto angle = Rules::needleAngle (sensitivity, deviationCents);

    g.setColour (white);
    strokeDotted (g, arc (dial.centre, dial.radius, Rules::scaleTop, Rules::scaleStart));
    strokeDotted (g, arc (dial.centre, dial.radius, Rules::scaleTop, Rules::scaleEnd));

    // With the needle at the top, the coloured arc would have no length, so it is skipped within a
    // tolerance of 1e-4 radians.
    if (std::abs (angle - Rules::scaleTop) > 1.0e-4f)
    {
        g.setColour (tuned ? lit : juce::Colour (Rules::outOfTuneColour));
        strokeDotted (g, arc (dial.centre, dial.radius, Rules::scaleTop, angle));
    }

    // A 12-pixel vertical stroke, 6 pixels wide, marks the top of the dial; it lights up in tune.
    const auto top = dial.centre.translated (0.0f, -dial.radius);
    g.setColour (tuned ? lit : white);
    juce::Path marker;
    marker.startNewSubPath (top.translated (0.0f, -6.0f));
    marker.lineTo (top.translated (0.0f, 6.0f));
    g.strokePath (marker, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
