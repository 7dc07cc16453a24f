/*
 * Decides the effects row without a screen: a voice value and the product's traits say whether a
 * bass voice plays, that answer picks which pedals show, and the number shown is laid out as one
 * centred FlexBox row of 160 × 375 boxes.
 */
#include "editor/model/EffectsRowRules.h"

bool EffectsRowRules::isBassVoice (const ProductTraits& traits, int voiceValue) noexcept
{
    // A firstBassVoice of 0 or less means the product has no bass voices; with firstBassVoice 3,
    // voice values 3 and up count as bass.
    return traits.firstBassVoice > 0 && voiceValue >= traits.firstBassVoice;
}

std::array<bool, EffectsRowRules::pedalCount> EffectsRowRules::shownPedals (const ProductTraits& traits,
                                                                              bool bass) noexcept
{
    // The noise gate pedal edits the gate values, which only the patches of
    // the product that holds them carry.
    return { true, traits.patchHoldsGateAndPresence, true, true, ! bass, bass };
}

std::vector<juce::Rectangle<int>> EffectsRowRules::pedalBounds (int count, int width, int height)
{
    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    row.flexWrap = juce::FlexBox::Wrap::noWrap;
    row.justifyContent = juce::FlexBox::JustifyContent::center;
    row.alignItems = juce::FlexBox::AlignItems::center;
    row.alignContent = juce::FlexBox::AlignContent::flexStart;

    // Each box takes 160 + 2 × 6 = 172 pixels; three in a 1000-wide row leave 484 over, so the
    // first pedal starts at 242 + 6 = 248.
    for (int i = 0; i < count; ++i)
        row.items.add (juce::FlexItem ((float) pedalWidth, (float) pedalHeight)
                           .withMargin (juce::FlexItem::Margin (0.0f, (float) pedalMargin, 0.0f, (float) pedalMargin)));

    row.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) std::max (0, width), (float) std::max (0, height)));

    std::vector<juce::Rectangle<int>> places;
    for (const auto& item : row.items)
        places.push_back (item.currentBounds.toNearestInt());
    return places;
}
