/*
 * Computes one channel's cabinet visual geometry from an Input. The picture area is the view inset
 * by fractions of its width and height, and in the two-channel layout it is narrowed further on
 * its left. CabinetDrawing then places the cabinet inside that area and the microphone inside its
 * lower half.
 */
#include "cabsim/model/CabinetVisualLayout.h"

#include "cabsim/model/CabinetDrawing.h"

CabinetVisualLayout CabinetVisualLayout::compute (const Input& in)
{
    CabinetVisualLayout layout;
    const auto W = (float) in.width, H = (float) in.height;

    layout.open2x12 = in.cabinet == 12 || in.cabinet == 13;
    layout.buttonBounds = { in.buttonOnRight ? in.width - 50 : 20, 10, 30, 30 };
    layout.buttonAllowed = in.oneChannelProduct || in.channel == 2;

    const auto dx = (in.twoChannelLayout ? 0.0875f : 0.275f) * W;
    const auto dy = (in.twoChannelLayout ? 0.125f : 0.075f) * H;
    // jmax keeps the size from going negative. Example: a 400x200 view in the one-channel layout
    // is inset by 110 and 15, which leaves a 180x170 area at (110, 15).
    juce::Rectangle<float> area { dx, dy, juce::jmax (0.0f, W - 2 * dx), juce::jmax (0.0f, H - 2 * dy) };

    if (in.twoChannelLayout)
        area.removeFromLeft (juce::jmin (area.getWidth(), 0.125f * area.getWidth()));

    layout.drawArea = area;
    layout.cabinetArea = CabinetDrawing::getCabinetDrawArea (in.cabinet, area);
    layout.cabinetMaskArea = layout.cabinetArea;

    // Only the mask narrows, and only from the right, because setWidth keeps the left edge.
    if (layout.open2x12)
        layout.cabinetMaskArea.setWidth (layout.cabinetArea.getWidth() * 0.975f);

    const auto micSpace = area.withTrimmedTop (0.5f * area.getHeight());
    layout.micArea = CabinetDrawing::getMicDrawArea (in.microphone, in.offAxis, in.twoChannelProduct, micSpace);
    return layout;
}

juce::Array<juce::Line<float>> CabinetVisualLayout::floorLines (int width, int height, bool twoChannelLayout)
{
    const auto W = (float) width, H = (float) height;

    if (twoChannelLayout)
        return { juce::Line<float> (0.0f, 0.75f * H, W, 0.625f * H) };

    return { juce::Line<float> (0.0f, 0.75f * H, 0.5f * W, 0.625f * H),
             juce::Line<float> (W, 0.75f * H, 0.5f * W, 0.625f * H) };
}
