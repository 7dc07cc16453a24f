/*
 * Draws a section header and turns a click into a change message. resized() splits the width into
 * an icon cell at the left, a triangle cell at the right and the label between them. paint() reads
 * those cells and asks pointsDown() on every repaint, so the triangle follows the parent's
 * position without any stored state.
 */
#include "patches/ConcertinaHeader.h"

#include "base/AppFonts.h"

ConcertinaHeader::ConcertinaHeader (const juce::String& titleText, const juce::Path& iconOutline)
    : title (titleText), icon (iconOutline)
{
    headerLabel.setText (title, juce::dontSendNotification);
    headerLabel.setJustificationType (juce::Justification::centredLeft);
    headerLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    headerLabel.setFont (jostMediumFont());
    // Clicks on the title are clicks on the header.
    headerLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (headerLabel);
}

ConcertinaHeader::~ConcertinaHeader()
{
    // Unregisters every listener before the broadcaster is destroyed.
    removeAllChangeListeners();
}

void ConcertinaHeader::resized()
{
    const int w = getWidth(), h = getHeight();
    const int m = juce::jmin (w, h);
    // m is the smaller side; the icon is inset 10 on each side, and every size is clamped at zero
    // so a tiny header gets empty areas rather than negative ones.
    iconArea = { 10, 10, juce::jmax (0, m - 20), juce::jmax (0, h - 20) };
    // For example, at 300 by 40: m is 40 and the icon gets 10,10,20,20; t is min(260, 40), 40, so
    // the triangle spans x 260 to 300, and the label starts at x 40 with width 220, y 6 and height
    // 28.
    const int t = juce::jmax (0, juce::jmin (w - m, h));
    triangleArea = { w - t, 0, t, h };
    headerLabel.setBounds (m, 6, juce::jmax (0, w - m - t), juce::jmax (0, h - 12));
}

bool ConcertinaHeader::pointsDown() const
{
    const auto* holder = getParentComponent();
    // Any other y, such as after an expanded section above has pushed the holder down, makes the
    // triangle point up.
    return holder == nullptr || holder->getY() == restOffset;
}

juce::Path ConcertinaHeader::makeTriangle (juce::Rectangle<int> area, bool down)
{
    const auto c = area.toFloat().getCentre();
    juce::Path triangle;
    // Pointing down, the flat edge lies 4 above the centre and the tip 5 below it; the upward
    // triangle mirrors this.
    if (down)
        triangle.addTriangle (c.x + 6.0f, c.y - 4.0f, c.x, c.y + 5.0f, c.x - 6.0f, c.y - 4.0f);
    else
        triangle.addTriangle (c.x + 6.0f, c.y + 5.0f, c.x, c.y - 4.0f, c.x - 6.0f, c.y + 5.0f);
    return triangle;
}

void ConcertinaHeader::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (juce::Colours::white);
    // The outline leaves 5 rows free above and below.
    g.drawRoundedRectangle (juce::Rectangle<int> (1, 5, juce::jmax (0, w - 2), juce::jmax (0, h - 10)).toFloat(), 3.0f, 1.0f);

    g.fillPath (makeTriangle (triangleArea, pointsDown()));

    if (! icon.isEmpty() && ! iconArea.isEmpty())
    {
        // Centred in its area, made smaller when it does not fit, never larger.
        const auto bounds = icon.getBounds();
        const auto area = iconArea.toFloat();
        // The scale is capped at 1, and the 1e-6 floor stops a zero-width or zero-height outline
        // from dividing by zero.
        const auto scale = juce::jmin (1.0f, area.getWidth() / juce::jmax (1.0e-6f, bounds.getWidth()),
                                       area.getHeight() / juce::jmax (1.0e-6f, bounds.getHeight()));
        // The icon is centred at the origin first so that scaling happens about its own centre.
        const auto transform = juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                                   .scaled (scale)
                                   .translated (area.getCentreX(), area.getCentreY());
        g.fillPath (icon, transform);
    }
}

void ConcertinaHeader::mouseUp (const juce::MouseEvent& e)
{
    // A press that moved is a drag and sends nothing.
    if (! e.mouseWasDraggedSinceMouseDown())
        sendChangeMessage();
}
