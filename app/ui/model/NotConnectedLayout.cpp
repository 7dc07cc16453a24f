/*
 * Computes the not-connected view's boxes as fractions of the parent's bounds and scales vector
 * shapes into them. The picture's two boxes are placed around the horizontal centre. The lower
 * half of the parent is then cut from the top into the message label, the logo and a band holding
 * the troubleshoot button, each taking a fraction of what the previous left.
 */
#include "app/ui/model/NotConnectedLayout.h"

namespace
{
    int truncated (double value) noexcept { return (int) value; }

    template <typename T>
    juce::Rectangle<T> nonNegative (T x, T y, T w, T h)
    {
        return { x, y, juce::jmax (T(), w), juce::jmax (T(), h) };
    }
}

NotConnectedLayout::Result NotConnectedLayout::compute (juce::Rectangle<int> parent)
{
    const int X = parent.getX(), Y = parent.getY();
    const int W = parent.getWidth(), H = parent.getHeight();
    Result r;

    const float centreX = (float) (X + W / 2);
    const float u = (float) W * 0.27f;
    // The USB box starts at y 0 and the break box at H / 4, not offset by the parent's Y as the
    // lower boxes are.
    r.usbBox = nonNegative (centreX - u / 2.0f, 0.0f, u, (float) H * 0.405f);

    const int third = W / 3;
    r.breakBox = nonNegative ((float) ((X + W / 2) - third / 2), (float) (H / 4), (float) third, (float) (H / 4));

    // For H = 600, W = 1000: f = 300 and y0 = Y + 300. The label is g = 45 tall, the logo o = 57
    // and rows = 64, leaving m3 = 134 and a margin of 13. The button is then 64 - 26 = 38 tall at
    // y0 + 45 + 57 + 33 + 13, and 350 wide from X + 325.
    const int f = juce::jmin (H, truncated (H * 0.5));
    const int y0 = Y + H - f;

    const int g = juce::jmin (f, truncated (f * 0.15));
    const int labelInset = truncated (W * 0.2);
    r.messageLabel = nonNegative (X + labelInset, y0, W - 2 * labelInset, g);

    const int m = f - g;
    const int o = juce::jmin (m, truncated (m * 0.225));
    r.logoBox = nonNegative ((float) X, (float) (y0 + g), (float) W, (float) o);

    const int m2 = m - o;
    const int rows = juce::jmin (m2, truncated (m2 * 0.325));
    const int m3 = m2 - rows;
    const int buttonInset = truncated (W * 0.325);
    const int margin = truncated (m3 * 0.1);
    r.troubleshootButton = nonNegative (X + buttonInset,
                                        y0 + g + o + truncated (m3 * 0.25) + margin,
                                        W - 2 * buttonInset,
                                        rows - 2 * margin);
    return r;
}

void NotConnectedLayout::fitInto (juce::Path& shape, juce::Rectangle<float> box)
{
    if (shape.isEmpty() || box.isEmpty())
        return;

    const auto bounds = shape.getBounds();
    // A shape whose bounds have neither width nor height, such as a single point, is left as it
    // is.
    if (bounds.getWidth() <= 0.0f && bounds.getHeight() <= 0.0f)
        return;

    shape.applyTransform (shape.getTransformToScaleToFit (box, true, juce::Justification::centred));
}
