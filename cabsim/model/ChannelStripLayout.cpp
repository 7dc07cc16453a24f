/*
 * Derives the rectangles of one channel strip from its width and height. base splits the strip
 * into a top control area and a fader area below it, with solo and mute buttons beside the fader.
 * cabStrip, master and room then divide base's control area (and, at full size, its lower slice)
 * for their kinds of strip, so each of them needs a Base from base first. Every size is a
 * truncated fraction of the size it derives from, and make clamps widths and heights at 0, so a
 * strip that is too small gives empty rectangles rather than negative ones.
 */
#include "cabsim/model/ChannelStripLayout.h"

namespace
{
    // A fraction of a size, computed in single precision and truncated.
    int part (float fraction, int size) { return (int) (fraction * (float) size); }

    juce::Rectangle<int> make (int x, int y, int w, int h)
    {
        return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
    }

    // Reduced by dx on the left and on the right and dy at top and bottom.
    juce::Rectangle<int> inset (juce::Rectangle<int> r, int dx, int dy)
    {
        return make (r.getX() + dx, r.getY() + dy, r.getWidth() - 2 * dx, r.getHeight() - 2 * dy);
    }

    // Moved down by t and t shorter at both ends (a strip's icon band).
    juce::Rectangle<int> iconBand (juce::Rectangle<int> area, int t)
    {
        return make (area.getX(), area.getY() + t, area.getWidth(), area.getHeight() - 2 * t);
    }
}

ChannelStripLayout::Base ChannelStripLayout::base (int w, int h, bool fullSize)
{
    w = juce::jmax (0, w);
    h = juce::jmax (0, h);

    const float k1 = fullSize ? 0.225f : 0.175f;
    const float k2 = fullSize ? 0.0625f : 0.0875f;

    Base b;
    // Example for base (100, 400, true): top 25, controlHeight 90, ch 90, rest 285, margin 6, so
    // controlArea is 6, 25, 88x90 and faderArea is 0, 115, 100x285.
    const int top = juce::jmin (part (k2, h), h);
    b.controlHeight = part (k1, h);
    // ch keeps the control area inside the strip when top plus controlHeight would pass h.
    // b.controlHeight keeps the unclamped value, which the other functions scale.
    const int ch = juce::jmin (b.controlHeight, h - top);
    const int rest = h - top - ch;
    const int margin = part (fullSize ? 0.0675f : 0.15f, w);

    b.controlArea = make (margin, top, w - 2 * margin, ch);

    if (fullSize)
    {
        // The slice is a tenth of the fader space's height, taken from the bottom of the control
        // area. In the example, 28 of 90 gives a lower area of 6, 87, 88x28 and leaves a control
        // area of 6, 25, 88x62.
        b.lowerSliceHeight = part (0.1f, rest);
        b.lowerControlArea = b.controlArea.removeFromBottom (b.lowerSliceHeight);
    }

    b.faderArea = make (0, top + ch, w, rest);
    const int fx = b.faderArea.getX(), fy = b.faderArea.getY();
    const int fw = b.faderArea.getWidth(), fh = b.faderArea.getHeight();

    // In the example, the fader is inset by 28 left and right and by 7 at top and bottom, which
    // gives 28, 122, 44x271.
    b.fader = inset (b.faderArea, part (0.2825f, fw), part (0.025f, fh));

    const int s = juce::jmin (part (0.3f, fw), fw);
    const int s0 = juce::jmax (0, s);
    const int edge = part (0.275f, fh);
    const int hh = juce::jmax (0, fh - 2 * edge);
    // The button size is the smaller of a quarter of the middle height and half the column width:
    // in the example, hh 129 and s 30 give min (32.25, 15) = 15.
    const int size = (int) juce::jmin (0.25f * (float) hh, 0.5f * (float) s0);

    // The centre lies half a column in from the right edge (x 85 in the example) and 5 % of the
    // fader height above the middle band's centre (y 243).
    const int cx = fx + fw - s + s0 / 2;
    const int cy = fy + edge + hh / 2 - part (0.05f, fh);
    const juce::Rectangle<int> button (size, size);

    // Solo sits 0.15 * hh above that centre and mute the same distance below it: in the example,
    // 19.35 each way, truncated to y 223 and 262.
    b.solo = button.withCentre ({ cx, (int) ((float) cy - 0.15f * (float) hh) });
    b.mute = button.withCentre ({ cx, (int) ((float) cy + 0.15f * (float) hh) });
    return b;
}

ChannelStripLayout::CabStrip ChannelStripLayout::cabStrip (const Base& b, int w, bool twoChannelLayout)
{
    CabStrip c;
    // With controlHeight 90, t is 15: the band starts 15 lower and is 30 shorter.
    c.controlArea = iconBand (b.controlArea, part (0.175f, b.controlHeight));
    auto area = c.controlArea;

    if (twoChannelLayout)
    {
        const auto lower = b.lowerControlArea;
        c.pan = inset (lower, part (0.05f, lower.getWidth()), 0);

        c.controlMargin = part (0.0625f, w);
        // Integer thirds: a width of 88 gives 29 each to the cabinet and microphone, and leaves 30
        // for the equaliser.
        const int third = area.getWidth() / 3;

        for (auto* target : { &c.cab, &c.mic })
        {
            const auto taken = area.removeFromLeft (third);
            *target = make (taken.getX() + c.controlMargin, taken.getY(),
                            taken.getWidth() - 2 * c.controlMargin, taken.getHeight());
        }

        c.eq = inset (area, c.controlMargin, 0);
    }
    else
    {
        c.controlMargin = part (0.0375f, w);
        // The single layout halves the band, giving the cabinet the left half and the microphone
        // the right half, each narrowed by the margin on both sides.
        const auto left = area.removeFromLeft (part (0.5f, area.getWidth()));
        c.cab = inset (left, c.controlMargin, 0);
        c.mic = inset (area, c.controlMargin, 0);
    }

    return c;
}

ChannelStripLayout::Master ChannelStripLayout::master (const Base& b, bool fullSize)
{
    Master m;
    const auto area = iconBand (b.controlArea, part (0.175f, b.controlHeight));
    // The margin on each side leaves a centred equaliser: at full size, a width of 88 loses 35 a
    // side and keeps 18; otherwise it loses 30 a side and keeps 28.
    m.controlMargin = part (fullSize ? 0.4f : 0.34375f, area.getWidth());
    m.eq = inset (area, m.controlMargin, 0);
    return m;
}

ChannelStripLayout::Room ChannelStripLayout::room (const Base& b, int h, bool fullSize)
{
    Room r;

    if (fullSize)
    {
        // At full size, both areas move up by 5 % of controlHeight (4 for 90). The room selector
        // takes the lower slice's height, centred in the shifted control area: area y 21, height
        // 62 and slice 28 put it at y 38.
        const int s = part (0.05f, b.controlHeight);
        const auto area = b.controlArea.translated (0, -s);
        const auto lower = b.lowerControlArea.translated (0, -s);
        r.roomSelector = make (area.getX(), area.getY() + (area.getHeight() - lower.getHeight()) / 2,
                               area.getWidth(), lower.getHeight());
        r.widthSelector = lower;
        return r;
    }

    const auto area = b.controlArea;
    r.selectorGap = part (0.01f, h);
    // The compact layout splits the control area at half of controlHeight, capped at the area's
    // height. Each part then loses selectorGap at its top and at its bottom.
    const int half = juce::jmin (part (0.5f, b.controlHeight), area.getHeight());
    r.roomSelector = make (area.getX(), area.getY() + r.selectorGap, area.getWidth(), half - 2 * r.selectorGap);
    r.widthSelector = make (area.getX(), area.getY() + half + r.selectorGap, area.getWidth(),
                            area.getHeight() - half - 2 * r.selectorGap);
    return r;
}

juce::Rectangle<int> ChannelStripLayout::outlineAround (juce::Rectangle<int> button, bool widened)
{
    // Example: a 15x15 button grows by 1 at top and bottom, giving 15x17, or also by 2 at each
    // side when widened, giving 19x17.
    const int dx = widened ? part (0.15f, button.getWidth()) : 0;
    const int dy = part (0.1f, button.getHeight());
    return button.expanded (dx, dy);
}
