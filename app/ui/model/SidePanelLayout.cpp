/*
 * Computes the side panel's rectangles from its width and height, each built through box so that
 * negative sizes become zero. content stacks three caption-and-value rows of up to 30 pixels, then
 * the device settings and a settings button above a 30-pixel empty foot. header splits the title
 * bar, and settingsPage cuts the page into quarters. headerTitle and switches derive the title
 * text and the switches' states.
 */
#include "app/ui/model/SidePanelLayout.h"

#include "base/Capitals.h"
namespace
{
    using R = juce::Rectangle<int>;

    R box (int x, int y, int w, int h)
    {
        return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
    }
}

SidePanelLayout::Content SidePanelLayout::content (int w, int h)
{
    Content c;
    // a is the width left after 20-pixel margins on both sides, and k is the caption column, at
    // most 70. For w = 310, a = 270, captions are 70 wide and values 200 wide from x 90.
    const int a = juce::jmax (0, w - 40);
    const int k = juce::jmin (a, 70);
    const int n = juce::jmax (0, h);

    const int r1 = juce::jmin (n, 30);
    c.modelCaption = box (20, 10, k, r1);
    c.modelValue = box (k + 20, 10, a - k, r1);

    // Each row takes at most 30 pixels of what the height still leaves, so on a short panel the
    // later rows get zero height instead of overflowing.
    const int r2 = juce::jmin (n - r1, 30);
    c.rangeCaption = box (20, r1, k, r2);
    c.rangeValue = box (k + 20, r1, a - k, r2);

    const int r3 = juce::jmin (n - r1 - r2, 30);
    // With full rows the three rows begin at 10, 30 and 50.
    const int y3 = r1 + r2 - 10;
    c.versionCaption = box (20, y3, k, r3);
    c.versionValue = box (k + 20, y3, a - k, r3);

    // The firmware-info icon is a 16-pixel square at the version value's centre, shifted 42 pixels
    // left.
    c.firmwareInfo = c.versionValue.withSizeKeepingCentre (16, 16).translated (-42, 0);

    // For h = 400: y0 = 90 and above = 280. The button takes 35 pixels from y 335, and the device
    // settings the 245 pixels from y 90.
    const int y0 = r1 + r2 + r3;
    const int above = juce::jmax (0, n - y0 - 30);      // the bottom 30 stay empty
    const int buttonHeight = juce::jmin (above, 35);
    c.settingsButton = box (20, y0 + above - buttonHeight, a, buttonHeight);
    c.deviceSettings = box (20, y0, a, above - buttonHeight);
    return c;
}

SidePanelLayout::Header SidePanelLayout::header (int w, int h)
{
    Header r;
    const int s = juce::jmin (w, 30);
    // The dismiss box is the last 30 pixels, or the whole width when narrower, less 10 on its
    // right. The title takes up to 100 pixels from the left, and the info box at most 20 after it,
    // each inset.
    r.dismiss = box (w - s, 0, s - 10, h);
    const int t = juce::jmin (w - s, 100);
    r.title = box (10, 10, t - 10, h - 20);
    r.info = box (t + 2, 2, juce::jmin (w - s - t, 20) - 4, h - 4);
    return r;
}

juce::String SidePanelLayout::headerTitle (const juce::String& applicationName)
{
    const juce::String maker ("Tarnowick ");
    const auto title = applicationName.contains (maker) ? applicationName.fromLastOccurrenceOf (maker, false, false)
                                                        : applicationName;
    return inCapitals (title);
}

SidePanelLayout::SettingsPage SidePanelLayout::settingsPage (int w, int h)
{
    SettingsPage p;
    // q is a quarter of the height. The sections begin at 0, q and 2q + 5, and the last ends at
    // the page's bottom; each heading takes 37.5% of its section. For h = 325: q = 81, headings
    // are 30 tall and the three visibility rows 16 each.
    const int q = juce::jmax (0, h) / 4;
    const int x0 = (int) (0.075 * w);

    // A section of q pixels from top, cut to what remains of the page.
    auto section = [h, q] (int top) { return juce::jmax (0, juce::jmin (q, h - top)); };
    auto headingHeight = [] (int s) { return juce::jmin (s, (int) (0.375 * s)); };

    {
        const int top = 0, s = section (top), hh = headingHeight (s), e = s - hh;
        const int g = (int) (0.2 * e);
        p.languageHeading = box (0, top, w, hh);
        p.languageBox = box (0, top + hh + g - 10, w, e - 2 * g);
    }
    {
        const int top = q, s = section (top), hh = headingHeight (s), e = s - hh;
        const int t = juce::jmin (e, (int) (0.325 * e));
        p.visibilityHeading = box (0, top, w, hh);
        int y = top + hh, left = e;
        // Each row takes at most t, and the rows together no more than e, so on a short page the
        // last rows shrink to zero.
        for (auto* r : { &p.knobValues, &p.tap, &p.random })
        {
            const int rowHeight = juce::jmin (left, t);
            *r = box (x0, y, w, rowHeight);
            y += rowHeight;
            left -= rowHeight;
        }
    }
    {
        // The log section starts 5 pixels below its quarter. The send-log box fills the height
        // left after the create-logs row, starting 10 pixels below that row, less 12.5% gaps above
        // and below.
        const int top = 2 * q + 5, s = section (top), hh = headingHeight (s), e = s - hh;
        const int t = juce::jmin (e, (int) (0.325 * e));
        p.logHeading = box (0, top, w, hh);
        p.createLogs = box (x0, top + hh, w, juce::jmin (e, t));
        const int r = e - p.createLogs.getHeight();
        const int g = (int) (0.125 * r);
        p.sendLog = box (0, p.createLogs.getBottom() + 10 + g, w, r - 2 * g);
    }
    {
        // The feedback section is the page's last q pixels, and its heading sits 32.5% of the
        // section's remainder below the section's top.
        const int s = juce::jmin (q, juce::jmax (0, h)), top = h - s, hh = headingHeight (s), e = s - hh;
        const int g = (int) (0.25 * e);
        p.feedbackHeading = box (0, top + (int) (0.325 * e), w, hh);
        p.feedback = box (0, top + hh + g, w, e - 2 * g);
    }
    return p;
}

SidePanelLayout::Switches SidePanelLayout::switches (bool identified, const ProductTraits& traits) noexcept
{
    Switches s;
    // Knob values and random depend on identification alone. Tap also needs a product outside the
    // cabinet-simulation family, and its visibility depends only on the cabinet-editor trait.
    // createLogsEnabled keeps its default of true.
    s.knobValuesEnabled = s.randomEnabled = identified;
    s.tapEnabled = identified && ! traits.cabSimFamily;
    s.tapVisible = ! traits.hasCabinetEditor;
    return s;
}
