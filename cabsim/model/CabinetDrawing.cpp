#include "cabsim/model/CabinetDrawing.h"

#include "base/SvgIcons.h"

namespace
{
    constexpr int cat = -1;

    // The icon store's cabinet outline for each cabinet model: an index into
    // its cabinet arrays (1x10 combo, 1x12 combo, 1x12, 2x10, 2x12 open,
    // 2x12, 2x12 stack, 4x10, 4x12 angled, 4x12, 4x12 oversized), or cat.
    constexpr int cabinetIcon[24] = { cat, 0, 1, 1, 1, 2, 2, 2, 3, 5, 5, 5, 4, 4, 5, 6, 7, 8, 8, 9, 9, 10, 10, 10 };

    // A number past the list (a device or a file from a newer firmware) is
    // drawn as the stack rather than left blank.
    constexpr int pastTheList = cabinetIcon[15];

    // The icon store keeps its microphones in the order 67, 414, 57, 421,
    // 121, 160 (on axis, then off axis each); the list's order is 57, 421,
    // 67, 414, 121, 160.
    constexpr int micIcon[6] = { 2, 3, 0, 1, 4, 5 };

    juce::Rectangle<float> nonNegative (float x, float y, float w, float h)
    {
        return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
    }

    // The area's top moves down by part of its height and it loses width at
    // its right; its bottom stays.
    juce::Rectangle<float> lowered (juce::Rectangle<float> a, float heightPart, float lessWidth)
    {
        const auto y = a.getY() + heightPart * a.getHeight();
        return nonNegative (a.getX(), y, a.getWidth() - lessWidth, a.getBottom() - y);
    }
}

bool CabinetDrawing::getCabinetIcons (juce::Path& line, juce::Path& mask, int cabinet)
{
    line.clear();
    mask.clear();

    if (cabinet < 0)
        return false;

    const auto& icons = getIcons();
    const auto index = cabinet < (int) std::size (cabinetIcon) ? cabinetIcon[cabinet] : pastTheList;

    if (index == cat)
    {
        line = icons.catLineIcon;
        mask = icons.catMaskIcon;
    }
    else
    {
        line = icons.cabLineIcons[(size_t) index];
        mask = icons.cabMaskIcons[(size_t) index];
    }

    return true;
}

bool CabinetDrawing::getMicIcons (juce::Path& line, juce::Path& mask, int microphone, bool offAxis)
{
    line.clear();
    mask.clear();

    if (! juce::isPositiveAndBelow (microphone, (int) std::size (micIcon)))
        return false;

    const auto& icons = getIcons();
    const auto index = (size_t) (2 * micIcon[microphone] + (offAxis ? 1 : 0));
    line = icons.micLineIcons[index];
    mask = icons.micMaskIcons[index];
    return true;
}

juce::Rectangle<float> CabinetDrawing::getCabinetDrawArea (int cabinet, juce::Rectangle<float> a)
{
    if (cabinet == 0)
        return lowered (a, 0.65f, 15.0f);
    if (cabinet >= 1 && cabinet <= 4)
        return lowered (a, 0.35f, 25.0f);
    if (cabinet >= 5 && cabinet <= 11)
        return lowered (a, 0.4f, 25.0f);
    if (cabinet >= 12 && cabinet <= 14)
        return lowered (a, 0.4f, 18.0f);

    if (cabinet == 15)
    {
        // The stack stands a little to the left and higher than the 4x cabinets.
        const auto top = a.getY() + 0.175f * a.getHeight();
        const auto moved = nonNegative (a.getX() - 0.1f * a.getWidth(), top - 0.05f * a.getHeight(),
                                        a.getWidth(), a.getBottom() - top);
        return lowered (moved, 0.04f, 7.0f);
    }

    if (cabinet >= 16 && cabinet <= 20)
        return lowered (a, 0.04f, 7.0f);

    return a;
}

juce::Rectangle<float> CabinetDrawing::getMicDrawArea (int microphone, bool offAxis, bool twoChannelProduct,
                                                       juce::Rectangle<float> a)
{
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();

    switch (microphone)
    {
        case 0:
            return nonNegative (twoChannelProduct ? (offAxis ? x + 0.025f * w : x - 0.05f * w) : x + 0.0125f * w,
                                y - 0.1f * h, w, 1.1f * h);
        case 1:  return nonNegative (x - 0.05f * w, y - 0.1f * h, w, 1.25f * h);
        case 2:  return nonNegative (x + 0.0625f * w, y - 0.1f * h, w, 1.05f * h);
        case 3:  return nonNegative (twoChannelProduct ? x : x + 0.075f * w, y - 0.18f * h, w, 1.25f * h);
        case 4:  return nonNegative (x, y - 0.2f * h, w, 1.2f * h);
        case 5:
            return nonNegative (twoChannelProduct ? (offAxis ? x - 0.025f * w : x - 0.1125f * w) : x - 0.05f * w,
                                y - 0.05f * h, w, 1.2f * h);
        default: return a;
    }
}

juce::Rectangle<float> CabinetDrawing::getLiteCabinetDrawArea (int choice, juce::Rectangle<float> a)
{
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();

    if (choice == 0)
    {
        const auto cw = 0.85f * w, ch = 0.55f * h;
        return { 0.625f * w - cw / 2, h - ch / 2, cw, ch };
    }
    if (choice == 1)
        return { x, y + 0.4f * h, 0.9f * w, 0.6f * h };
    if (choice >= 2 && choice <= 4)
        return { x, y + 0.4f * h, 0.95f * w, 0.6f * h };
    if (choice >= 5 && choice <= 7)
    {
        const auto ch = 0.925f * h;
        return { 0.625f * w - w / 2, 0.75f * h - ch / 2 + 0.1f * h, w, ch };
    }

    return a;
}

juce::Rectangle<float> CabinetDrawing::getLiteMicDrawArea (int choice, bool offAxis, juce::Rectangle<float> a)
{
    const auto w = a.getWidth(), h = a.getHeight();
    float dx, dy;

    switch (choice)
    {
        case 0:  dx = offAxis ? 0.125f * w : 0.075f * w; dy = 0.05f * h; break;
        case 1:  dx = 0.1f * w;                          dy = 0.1f * h;  break;
        case 2:  dx = offAxis ? 0.125f * w : 0.1f * w;   dy = 0.1f * h;  break;
        default: return a;
    }

    return { 0.25f * w + dx, 1.5f * h + dy, w, h };
}
