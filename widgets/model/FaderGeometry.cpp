/*
 * Turns a fader's bounds, its slider position and the main window's size into the rectangles of
 * the upright style in one call, keeping no state between calls.
 */
#include "widgets/model/FaderGeometry.h"

FaderGeometry::Vertical FaderGeometry::vertical (float x, float y, float width, float height, float position,
                                                 bool shortTravel, float mainWidth, float mainHeight) noexcept
{
    Vertical g;
    const auto X = x;
    // The working band is the middle 90% of the height: a 200 pixel fader gives Y = y + 10 and Hs
    // = 180.
    const auto Y = y + 0.05f * height;
    const auto W = width;
    auto Hs = 0.9f * height;

    g.labelFontHeight = 0.015f * mainHeight;
    const auto lx = W * (shortTravel ? 0.5f : 0.635f);
    // The label areas are truncated to whole pixels and take their left edge from the width alone,
    // not offset by x.
    g.topLabelArea = { (int) lx, (int) (0.8f * Y), (int) (0.375f * W), (int) (0.325f * Hs) };
    g.bottomLabelArea = { (int) lx, (int) (0.725f * Hs), (int) (0.375f * W), (int) (0.325f * Hs) };

    const auto k2 = 0.025f * mainHeight;
    // The name strip is 2.5% of the main height, capped at Hs so Hs never goes negative.
    const auto n = juce::jmin (Hs, k2);
    g.nameArea = { X, Y + Hs - n + k2, W, n };
    Hs -= n;

    const auto f = shortTravel ? 0.225f : 0.175f;
    const auto k = shortTravel ? 0.1f : 0.0675f;
    // Clamped at zero: with Hs under 10 the travel is 0.
    g.travel = Hs - juce::jmin (Hs, 10.0f);
    const auto cx = X + W / 2.0f;
    const auto ky = (1.0f - f) * position + k * g.travel;

    // The height counts Y twice, so the track ends at 2Y + L - 10: the thumb
    // positions above are set against that length.
    g.track = { cx - 2.0f, Y, 4.0f, Y + g.travel - 10.0f };

    const auto tw = 0.05f * mainWidth;
    const auto th = 0.045f * mainHeight;
    g.thumb = { cx - tw / 2.0f, ky - th / 2.0f, tw, th };
    return g;
}
