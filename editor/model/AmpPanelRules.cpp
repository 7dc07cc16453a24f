/*
 * Maps the amp panel's knobs to patch parameters, and converts between knob positions and device
 * bytes. It also decides which controls a product shows and places them. Ranges come from the
 * sizes of the AmpLists selector lists, so the voice bank offset follows ampVoices. layout places
 * the knobs first, and every button and caption is then placed by offsets from the knob rectangles
 * it returns. captionRoom works on that result.
 */
#include "editor/model/AmpPanelRules.h"

#include "editor/model/AmpLists.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Indexed by Knob, so the order of entries must match the enum.
    constexpr int knobParameters[AmpPanelRules::knobCount] {
        AmpValue::voice.id, AmpValue::gain.id, AmpValue::volume.id, AmpValue::bass.id, AmpValue::middle.id,
        AmpValue::treble.id, AmpValue::ksh.id, AmpValue::vxt.id, AmpValue::resonance.id, AmpValue::presence.id,
    };

    struct RowItem
    {
        float width, height, rightMargin;
    };

    // Fixed knob sizes and right margins for the FlexBox row, indexed by Knob in the same order as
    // knobParameters.
    constexpr RowItem rowItems[AmpPanelRules::knobCount] {
        { 200.0f, 90.0f, 30.0f },   // voice
        { 75.0f, 90.0f, 0.0f },     // gain
        { 75.0f, 90.0f, 20.0f },    // volume
        { 75.0f, 90.0f, 0.0f },     // bass
        { 75.0f, 90.0f, 0.0f },     // middle
        { 75.0f, 90.0f, 0.0f },     // treble
        { 75.0f, 90.0f, 20.0f },    // KSH
        { 130.0f, 90.0f, 0.0f },    // VXT selector
        { 93.75f, 90.0f, 0.0f },    // resonance
        { 90.0f, 90.0f, 0.0f },     // presence
    };

    juce::Rectangle<int> centredOn (int cx, int cy, int w, int h)
    {
        // Integer halves, so an odd size leans right and down; a 38-pixel button at (100, 50)
        // starts at (81, 31).
        return { cx - w / 2, cy - h / 2, w, h };
    }
}

int AmpPanelRules::voiceCount() noexcept  { return ampVoices().size(); }
int AmpPanelRules::valveCount() noexcept  { return vxtValves().size(); }

int AmpPanelRules::parameterOf (Knob knob) noexcept
{
    return knobParameters[knob];
}

int AmpPanelRules::minimumOf (Knob knob) noexcept
{
    return isSelector (knob) ? 1 : 0;
}

int AmpPanelRules::maximumOf (Knob knob) noexcept
{
    if (knob == voice)
        return voiceCount();
    if (knob == vxt)
        return valveCount();
    return 127;
}

int AmpPanelRules::valueToSend (Knob knob, int position, bool bankOn) noexcept
{
    // A voice position counts from 1 and its byte from 0; with Bank on, position 3 sends 3 - 1 + 6
    // = 8.
    if (knob == voice)
        return position - 1 + (bankOn ? voiceCount() : 0);
    if (knob == vxt)
        return position - 1;
    return position;
}

int AmpPanelRules::positionFromDevice (Knob knob, int deviceValue) noexcept
{
    int position = deviceValue;
    // A voice folds into its bank before clamping: device value 8 gives 8 % 6 + 1 = 3, and -1
    // gives 0, which is clamped up to 1.
    if (knob == voice)
        position = deviceValue % voiceCount() + 1;
    else if (knob == vxt)
        position = deviceValue + 1;

    return juce::jlimit (minimumOf (knob), maximumOf (knob), position);
}

bool AmpPanelRules::bankFromDevice (const ProductTraits& traits, int voiceValue) noexcept
{
    return traits.hasSecondVoiceBank && voiceValue >= voiceCount();
}

std::vector<std::pair<int, int>> AmpPanelRules::vxtSelectorSends (int position, bool switchOn)
{
    // The valve is sent first. For position 2 with the switch off, the messages are (valve, 1) and
    // then (switch, 1).
    std::vector<std::pair<int, int>> sends { { vxtValveParameter, valueToSend (vxt, position, false) } };
    if (! switchOn)
        sends.push_back ({ vxtSwitchParameter, 1 });
    return sends;
}

AmpPanelRules::Visibility AmpPanelRules::visibilityFor (const ProductTraits& traits, const ModelTraits& model) noexcept
{
    // Every knob starts visible; only resonance, presence and VXT depend on the product.
    Visibility v;
    for (auto& knob : v.knobs)
        knob = true;

    v.knobs[resonance] = v.knobs[presence] = traits.hasResonanceAndPresence;
    v.knobs[vxt] = v.vxtCaption = traits.hasVxtSelector;
    v.bankButton = traits.hasSecondVoiceBank;
    v.vxtButton = traits.hasVxtSelector && model.hasVxtSwitch;
    return v;
}

AmpPanelRules::Visibility AmpPanelRules::allVisible() noexcept
{
    Visibility v;
    for (auto& knob : v.knobs)
        knob = true;
    v.bankButton = v.vxtButton = v.vxtCaption = true;
    return v;
}

juce::String AmpPanelRules::knobValueText (double value)
{
    // Scales 0 to 127 onto 0 to 10: 127 gives "10.0" and 64 gives 5.039, shown as "5.0".
    const float scaled = (float) value * 10.0f / 127.0f;
    return juce::String (scaled, 1);
}

std::pair<float, float> AmpPanelRules::selectorArc (int entries) noexcept
{
    const float pi = juce::MathConstants<float>::pi;
    // Counts below 1 become 1 to avoid dividing by zero. With 6 entries the arc runs from 6.5π/6
    // to 11.4π/6 radians, about 3.40 to 5.97.
    const float count = (float) juce::jmax (1, entries);
    return { 6.5f * pi / count, 11.4f * pi / count };
}

std::optional<double> AmpPanelRules::pickByHeight (int width, int height, float pressX, float pressY, int entries) noexcept
{
    const int side = juce::jmin (width, height);
    const int x = juce::roundToInt (pressX);
    const int y = juce::roundToInt (pressY);

    // The knob square, less a 20 pixel inset, turns the knob as usual.
    const int left = width - side + 20;
    // The knob square sits at the right of the component. For 200 x 90, side is 90 and left is
    // 130, so presses with x in 130 to 179 and y in 20 to 69 fall through to the knob.
    if (x >= left && y >= 20 && x < left + juce::jmax (0, side - 40) && y < 20 + juce::jmax (0, height - 40))
        return std::nullopt;

    // The names stand top to bottom from the highest entry down.
    const double r = (double) y / (1.1 * (double) height);
    // y is divided by 1.1 x height. For height 90 and 6 entries, y = 10 gives r = 0.10, under
    // 0.15, so 6 is picked; y = 60 gives r = 0.61, so about 2.36 is picked.
    return r < 0.15 ? (double) entries : (1.0 - r) * (double) entries;
}

AmpPanelRules::Layout AmpPanelRules::layout (int width, int height, const std::array<bool, knobCount>& shown)
{
    Layout result;

    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    row.flexWrap = juce::FlexBox::Wrap::noWrap;
    row.justifyContent = juce::FlexBox::JustifyContent::center;
    row.alignItems = juce::FlexBox::AlignItems::center;
    row.alignContent = juce::FlexBox::AlignContent::flexStart;

    // Hidden knobs get no FlexItem, so knobOfItem maps each item's index back to its knob, and
    // hidden knobs keep empty rectangles.
    std::vector<int> knobOfItem;
    for (int k = 0; k < knobCount; ++k)
    {
        if (! shown[(size_t) k])
            continue;
        const auto& item = rowItems[k];
        row.items.add (juce::FlexItem (item.width, item.height).withMargin ({ 0.0f, item.rightMargin, 0.0f, 0.0f }));
        knobOfItem.push_back (k);
    }

    row.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) juce::jmax (0, width), (float) juce::jmax (0, height)));

    // Whole pixels as the framework gives them to a component: each edge
    // truncated.
    for (int i = 0; i < row.items.size(); ++i)
    {
        const auto& b = row.items.getReference (i).currentBounds;
        result.knobs[(size_t) knobOfItem[(size_t) i]] = juce::Rectangle<int>::leftTopRightBottom (
            (int) b.getX(), (int) b.getY(), (int) b.getRight(), (int) b.getBottom());
    }

    const auto cx = [&result] (Knob k) { const auto& b = result.knobs[(size_t) k]; return b.getX() + b.getWidth() / 2; };
    const auto top = [&result] (Knob k) { return result.knobs[(size_t) k].getY(); };

    // Buttons and captions are fixed offsets from knob centres and tops, so they move with the row
    // when knobs are hidden or the width changes.
    result.bankButton = centredOn (cx (voice) + 90, top (voice) + 70, buttonSize, buttonSize);
    result.vxtButton = centredOn (cx (vxt) + 20, top (voice) + 120, buttonSize, buttonSize);
    result.captions[voiceCaption] = centredOn (cx (voice) + 35, top (voice) - 15, captionWidth, captionHeight);
    result.captions[gainCaption] = centredOn (cx (gain), top (gain) - 15, captionWidth, captionHeight);
    result.captions[volumeCaption] = centredOn (cx (volume), top (volume) - 15, captionWidth, captionHeight);
    result.captions[equalisationCaption] = centredOn ((cx (middle) + cx (treble)) / 2, top (middle) - 15,
                                                      captionWidth, captionHeight);
    result.captions[vxtCaption] = centredOn (cx (vxt) + 10, top (vxt) - 15, captionWidth, captionHeight);
    return result;
}

int AmpPanelRules::captionRoom (const Layout& layout, Caption caption, const std::array<bool, captionCount>& shown,
                                int gap) noexcept
{
    const auto& own = layout.captions[(size_t) caption];
    int room = captionWidth;

    for (int other = 0; other < captionCount; ++other)
    {
        const auto& beside = layout.captions[(size_t) other];
        // Only shown captions with the same centre y count as neighbours; captions on other rows
        // never narrow this one.
        if (other == caption || ! shown[(size_t) other] || beside.getCentreY() != own.getCentreY())
            continue;

        // Two centred texts of width room whose centres are d apart leave d - room between them,
        // so room = d - gap keeps that gap. Centres 75 apart with a gap of 10 allow 65.
        room = juce::jmin (room, juce::jmax (0, std::abs (beside.getCentreX() - own.getCentreX()) - gap));
    }

    return room;
}
