#include "widgets/WendlebryLookAndFeel.h"
#include "widgets/KeyFocusMark.h"
#include "widgets/StyleDrawing.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/SpacedAppFonts.h"
#include "base/TextEditorFont.h"
#include "widgets/AlertEditorFonts.h"
#include "widgets/model/AlertTextBreaks.h"
#include "widgets/ExposedAreaRepainter.h"

using namespace juce;

namespace
{
    Rectangle<float> insetBounds (int width, int height, float inset)
    {
        return { inset, inset, jmax (0.0f, (float) width - 2.0f * inset), jmax (0.0f, (float) height - 2.0f * inset) };
    }

    constexpr float comboArrowLeftInset = WendlebryLookAndFeel::comboArrowLeftInset;
    constexpr float comboArrowRightInset = 14.0f;

    // A label's font for a plain ASCII text: the medium face when the label
    // was given exactly that font, else the book face; half the label's height.
    Font plainLabelFontOf (const Label& label)
    {
        const auto height = 0.5f * (float) label.getHeight();
        if (label.getFont() == jostMediumFont())
            return label.getFont().withHeight (height);
        return jostBookFont().withHeight (height);
    }
}

WendlebryLookAndFeel::WendlebryLookAndFeel()
{
    setAppColours();
}

void WendlebryLookAndFeel::setAppColours()
{
    setColour (ResizableWindow::backgroundColourId, Colour (nearBlack));
    setColour (Slider::thumbColourId, Colour (red));
    setColour (ToggleButton::tickColourId, Colour (red));
    setColour (AlertWindow::backgroundColourId, Colour (nearBlack));
    setColour (ComboBox::backgroundColourId, Colour (0x00000000));
    setColour (ComboBox::focusedOutlineColourId, Colour (red));
    setColour (ComboBox::outlineColourId, Colour (white));
    setColour (ComboBox::arrowColourId, Colour (white));
    setColour (PopupMenu::backgroundColourId, Colour (nearBlack));
    setColour (PopupMenu::highlightedBackgroundColourId, Colour (red));
    setColour (BubbleComponent::backgroundColourId, Colour (nearBlack));
    setColour (BubbleComponent::outlineColourId, Colour (darkGrey));
    setColour (TextButton::buttonColourId, Colour (0x00000000));
    setColour (TextButton::buttonOnColourId, Colour (red));
    setColour (ProgressBar::backgroundColourId, Colour (nearBlack));
    setColour (ProgressBar::foregroundColourId, Colour (red));
    setColour (ScrollBar::thumbColourId, Colour (darkGrey));
    setColour (ListBox::outlineColourId, Colour (nearBlack));
    setColour (ListBox::backgroundColourId, Colour (nearBlack));
    setColour (ListBox::textColourId, Colour (white));
    setColour (TextEditor::backgroundColourId, Colour (nearBlack));
    setColour (TextEditor::highlightColourId, Colour (darkGrey));
    setColour (TextEditor::outlineColourId, Colour (white));
    setColour (TextEditor::focusedOutlineColourId, Colour (red));
    setColour (DirectoryContentsDisplayComponent::highlightColourId, Colour (red));
}

void WendlebryLookAndFeel::setVariant (const WidgetVariant& newVariant)
{
    variant = newVariant;

    if (variant.thinButtonOutlines())
    {
        setColour (TextButton::buttonOnColourId, Colour (0x00000000));
        setColour (TextButton::textColourOffId, Colour (white));
    }
}

//==============================================================================
Typeface::Ptr WendlebryLookAndFeel::getTypefaceForFont (const Font& font)
{
    // The framework finds the face by family (the default sans-serif name
    // stands for the application font) and, lacking a bold style, hands back
    // the regular face under the bold name.
    auto typeface = LookAndFeel_V4::getTypefaceForFont (font);

    if (font.isBold() && typeface != nullptr)
        if (auto bold = emboldenedAppTypeface (typeface->getName()))
            return bold;

    return typeface;
}

Font WendlebryLookAndFeel::getTextButtonFont (TextButton&, int)  { return jostBookFont(); }
Font WendlebryLookAndFeel::getSliderPopupFont (Slider&)           { return jostBookFont(); }
int WendlebryLookAndFeel::getSliderPopupPlacement (Slider&)       { return BubbleComponent::below; }

Font WendlebryLookAndFeel::getLabelFont (Label& label)
{
    if (! isPlainAsciiText (label.getText()))
        return getAppFont().withHeight (0.45f * (float) label.getHeight()).withExtraKerningFactor (0.1f);

    // A label opts into the medium face by being given exactly that font.
    return plainLabelFontOf (label);
}

//==============================================================================
void WendlebryLookAndFeel::drawButtonBackground (Graphics& g, Button& button, const Colour& backgroundColour,
                                                 bool highlighted, bool down)
{
    const auto thin = variant.thinButtonOutlines();
    const auto bounds = insetBounds (button.getWidth(), button.getHeight(), 1.0f);
    const auto cornerSize = 6.0f;

    auto colour = backgroundColour.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    if (highlighted)
        colour = colour.contrasting (down ? 0.2f : 0.05f);

    const auto outline = button.findColour (ComboBox::outlineColourId);

    if (! isConnectedToNeighbour (button))
    {
        g.setColour (colour);
        g.fillRoundedRectangle (bounds, cornerSize);
        g.setColour (outline);
        g.drawRoundedRectangle (bounds, cornerSize, thin ? 0.5f : 2.0f);

        if (showsKeyFocus (button))
            drawKeyFocusRing (g, bounds, cornerSize, colour);
        return;
    }

    const auto path = createButtonShape (button, bounds, cornerSize);
    g.setColour (colour);
    g.fillPath (path);
    g.setColour (outline);

    if (showsKeyFocus (button))
    {
        drawKeyFocusRing (g, bounds, cornerSize, colour);
        g.setColour (outline);
    }

    if (variant.startingUp)
        return;

    if (! variant.deviceIdentified)
        g.drawRoundedRectangle (bounds, cornerSize, 2.0f);
    else
        g.strokePath (path, PathStrokeType (thin ? 0.5f : 2.0f));
}

//==============================================================================
void WendlebryLookAndFeel::drawComboBox (Graphics& g, int width, int height, bool, int, int, int, int, ComboBox& box)
{
    const auto cornerSize = box.findParentComponentOfClass<ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

    g.setColour (box.findColour (ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerSize);

    g.setColour (box.findColour (ComboBox::outlineColourId));
    g.drawRoundedRectangle (insetBounds (width, height, 1.0f), cornerSize,
                            variant.cabSimFamily ? 1.0f : 2.0f);

    if (showsKeyFocus (box))
        drawKeyFocusRing (g, insetBounds (width, height, 1.0f), cornerSize, box.findColour (ComboBox::backgroundColourId));

    const auto midY = (float) (height / 2);
    Path arrow;
    arrow.addTriangle ((float) width - comboArrowRightInset, midY - 4.0f,
                       (float) width - 0.5f * (comboArrowLeftInset + comboArrowRightInset), midY + 5.0f,
                       (float) width - comboArrowLeftInset, midY - 4.0f);

    g.setColour (box.findColour (ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 1.0f : 0.2f));
    g.fillPath (arrow);
}

void WendlebryLookAndFeel::positionComboBoxText (ComboBox& box, Label& label)
{
    label.setBounds (4, 0, box.getWidth() - 30, box.getHeight());
    label.setFont (Font (jmin (16.0f, (float) box.getHeight() * 0.85f)));
}

void WendlebryLookAndFeel::drawComboBoxTextWhenNothingSelected (Graphics& g, ComboBox& box, Label& label)
{
    g.setColour (Colour (white).withAlpha ((uint8) 0x80));

    // The hint stands a little further in than a chosen item's text, and
    // ends a little before the arrow. In a box too narrow for it there, it
    // starts comboHintInset in, clear of the outline. The label itself stays
    // where the layout put it: it is empty meanwhile.
    const auto font = label.getLookAndFeel().getLabelFont (label);
    const int right = jmax (0, box.getWidth() - (int) comboArrowLeftInset - (int) comboHintInset);
    const bool fitsFurtherIn = font.getStringWidthFloat (box.getTextWhenNothingSelected()) <= (float) (right - 14);
    const int left = fitsFurtherIn ? 14 : jmin ((int) comboHintInset, right);
    const Rectangle<int> area (left, 1, right - left, jmax (0, box.getHeight() - 2));

    // One line, narrowed and then made smaller rather than cut: a second
    // line would stand on the first.
    g.setFont (font);
    StyleDrawing::drawCaption (g, box.getTextWhenNothingSelected(), area.toFloat(), label.getJustificationType());
}

void WendlebryLookAndFeel::drawLabel (Graphics& g, Label& label)
{
    const auto shows = [&label] (int colourId) { return ! label.findColour (colourId).isTransparent(); };
    if (! (shows (Label::textColourId) || shows (Label::backgroundColourId) || shows (Label::outlineColourId)))
        return;

    // A choice box shows its entry on one line: two lines of the label's
    // font in the box's height would touch. Other labels as the framework
    // draws them.
    if (dynamic_cast<ComboBox*> (label.getParentComponent()) == nullptr || label.isBeingEdited())
    {
        LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (Label::backgroundColourId));
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour (label.findColour (Label::textColourId).withMultipliedAlpha (alpha));

    // An entry with accents (drawn in the application face) reads at the
    // size of its plain neighbours: the label's own rule for such text (a
    // share of its height, letters spaced out) draws it a third larger.
    const auto plain = plainLabelFontOf (label);
    g.setFont (isPlainAsciiText (label.getText()) ? plain : appFontWithCapitalsOf (plain));
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    StyleDrawing::drawCaption (g, label.getText(), area.toFloat(), label.getJustificationType());
    g.setColour (label.findColour (Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

//==============================================================================
void WendlebryLookAndFeel::drawPopupMenuItem (Graphics& g, const Rectangle<int>& area,
                                              bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                              bool hasSubMenu, const String& text, const String& shortcutKeyText,
                                              const Drawable* icon, const Colour* textColourToUse)
{
    if (isSeparator)
    {
        auto r = area.reduced (2, 0);
        r.removeFromTop (roundToInt ((float) r.getHeight() * 0.5f - 0.5f));

        g.setColour (findColour (PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (PopupMenu::textColourId);
    auto r = area.reduced (2, 1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    r.reduce (jmin (5, area.getWidth() / 20), 0);

    const auto maxFontHeight = (float) r.getHeight() / 1.3f;
    auto font = jostBookFont();

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    const auto iconArea = r.removeFromLeft (roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, RectanglePlacement::centred | RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto cx = iconArea.getCentreX();
        const auto cy = (float) r.getCentreY();
        Path tick;
        tick.addTriangle (cx - 4.0f, cy - 6.0f, cx + 5.0f, cy, cx - 4.0f, cy + 6.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.withWidth (iconArea.getWidth() / 2.0f), true));
    }

    if (hasSubMenu)
    {
        const auto arrowH = 0.6f * Font (17.0f).getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto midY = (float) (r.getY() + r.getHeight() / 2);

        Path arrow;
        arrow.startNewSubPath (x, midY - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, midY);
        arrow.lineTo (x, midY + arrowH * 0.5f);
        g.strokePath (arrow, PathStrokeType (2.0f));
    }

    const Rectangle<int> textArea (r.getX() + 2, r.getY(), jmax (0, r.getWidth() - 4), r.getHeight());
    g.drawFittedText (text, textArea, Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textArea, Justification::centredRight, true);
    }
}

//==============================================================================
Rectangle<int> WendlebryLookAndFeel::getTooltipBounds (const String& tipText, Point<int> screenPos, Rectangle<int>)
{
    return { screenPos.x, screenPos.y, (int) (7.5f * (float) tipText.length()), 25 };
}

void WendlebryLookAndFeel::drawTooltip (Graphics& g, const String& text, int width, int height)
{
    g.setColour (Colour (nearBlack));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
    g.setColour (Colour (white));
    g.drawRoundedRectangle (insetBounds (width, height, 0.5f), 5.0f, 0.5f);

    AttributedString s;
    s.setJustification (Justification::centred);
    s.append (text, jostBookFont(), Colour (white));

    TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, 400.0f, 10000000.0f);
    layout.draw (g, { (float) width, (float) height });
}

//==============================================================================
void WendlebryLookAndFeel::drawRotarySlider (Graphics& g, int x, int y, int width, int height, float position,
                                             float startAngle, float endAngle, Slider& slider)
{
    g.setColour (Colour (white));

    auto remaining = height;

    if (slider.getName().isNotEmpty())
    {
        const auto nameHeight = jmin (height, 15);
        g.setFont (jostBookFont().withHeight (14.0f));
        auto nameArea = Rectangle<int> (x, y + height - nameHeight, width, nameHeight);
        if (const auto& widest = slider.getProperties()[knobNameWidth]; ! widest.isVoid())
            nameArea = nameArea.withSizeKeepingCentre (jmin (width, (int) widest), nameHeight);
        StyleDrawing::drawCaption (g, inCapitals (slider.getName()), nameArea.toFloat(), Justification::centred);
        remaining = height - nameHeight;
    }

    const auto topStrip = jmin (remaining, 15);
    const auto knobHeight = remaining - topStrip;

    const auto angle = startAngle + position * (endAngle - startAngle);
    const auto centreX = (float) x + (float) width / 2.0f;
    const auto centreY = (float) (y + topStrip) + (float) knobHeight / 2.0f;
    const auto radius = jmax (0.0f, 0.8f * (float) jmin (knobHeight, width) / 2.0f - 1.0f);

    Path pointer;
    pointer.startNewSubPath (0.0f, 1.0f - radius);
    pointer.lineTo (0.0f, 0.0f);
    g.strokePath (pointer, PathStrokeType (3.0f, PathStrokeType::curved, PathStrokeType::rounded),
                  AffineTransform::rotation (angle).translated (centreX, centreY));

    if (showsKeyFocus (slider))
        g.setColour (Colour (red));
    g.drawEllipse (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius, 2.0f);
}

namespace
{
    // A shape button draws its normal colour whether or not it is enabled;
    // a slider's arrows dim with it, as its value box does (half opacity).
    struct SliderArrowButton : public ShapeButton
    {
        using ShapeButton::ShapeButton;

        void paintButton (Graphics& g, bool over, bool down) override
        {
            if (isEnabled())
            {
                ShapeButton::paintButton (g, over, down);

                if (showsKeyFocus (*this))
                    drawKeyFocusRing (g, getLocalBounds().toFloat().reduced (1.0f), 4.0f, Colour (WendlebryLookAndFeel::nearBlack));
                return;
            }

            g.beginTransparencyLayer (0.5f);
            ShapeButton::paintButton (g, false, false);
            g.endTransparencyLayer();
        }
    };
}

Button* WendlebryLookAndFeel::createSliderButton (Slider&, bool isIncrement)
{
    auto* button = new SliderArrowButton ("SliderButton", Colour (white), Colour (darkGrey), Colour (darkGrey));
    button->setSize (40, 40);

    const auto b = button->getBounds().toFloat();
    const auto arrow = createArrowPath (isIncrement ? 0 : 2, b.getX() + 10.0f, b.getY() + 10.0f,
                                        jmax (0.0f, b.getWidth() - 20.0f), jmax (0.0f, b.getHeight() - 20.0f),
                                        Justification::centred);
    button->setShape (arrow, false, true, true);
    return button;
}

std::unique_ptr<FocusOutline> WendlebryLookAndFeel::createFocusOutlineForComponent (Component&)
{
    struct Ring : public FocusOutline::OutlineWindowProperties
    {
        Rectangle<int> getOutlineBounds (Component& c) override  { return c.getScreenBounds(); }

        void drawOutline (Graphics& g, int width, int height) override
        {
            g.setColour (Colour (red));
            g.drawRoundedRectangle (Rectangle<float> ((float) width, (float) height).reduced (1.0f), 4.0f, 1.5f);
        }
    };

    return std::make_unique<FocusOutline> (std::make_unique<Ring>());
}

Font WendlebryLookAndFeel::fontShowingWhole (const Font& font, const String& text, float width)
{
    const auto natural = font.getStringWidthFloat (text);
    if (natural <= width || natural <= 0.0f || width <= 0.0f)
        return font;

    // A hair under the width: the editor lays its line out in whole pixels.
    const auto scale = 0.98f * width / natural;
    if (scale >= minimumTextScale)
        return font.withHorizontalScale (font.getHorizontalScale() * scale);

    return font.withHorizontalScale (font.getHorizontalScale() * minimumTextScale)
               .withHeight (font.getHeight() * scale / minimumTextScale);
}

//==============================================================================
void WendlebryLookAndFeel::drawProgressBar (Graphics& g, ProgressBar& bar, int width, int height,
                                            double progress, const String& textToShow)
{
    const auto barW = (float) jmax (0, bar.getWidth() - 2);
    const auto barH = (float) jmax (0, bar.getHeight() - 2);
    const auto foreground = bar.findColour (ProgressBar::foregroundColourId);

    g.setColour (Colour (white));
    g.drawRoundedRectangle (1.0f, 1.0f, barW, barH, barH / 2.0f, 2.0f);

    if (width > 0 && height > 0)
    {
        // Both the share and the stripes stay inside the bar's rounded shape.
        Graphics::ScopedSaveState state (g);

        Path shape;
        shape.addRoundedRectangle (1.0f, 1.0f, barW, barH, (float) bar.getHeight() / 2.0f);
        g.reduceClipRegion (shape);

        if (progress >= 0.0 && progress <= 1.0)
        {
            const auto fillW = (float) jmax (0, (int) (progress * barW) - 4);
            const auto fillH = jmax (0.0f, barH - 4.0f);
            g.setColour (foreground);
            g.fillRoundedRectangle (3.0f, 3.0f, fillW, fillH, fillH / 2.0f);
        }
        else
        {
            // Unknown progress: diagonal stripes moving with time, filled
            // through the clip (no image is made for every frame).
            const auto stripe = 2.0f * (float) height;
            const auto offset = (float) ((Time::getMillisecondCounter() / 15) % (uint32) jmax (1, 2 * height));

            Path stripes;
            for (auto sx = -offset; sx < (float) width + stripe; sx += stripe)
                stripes.addQuadrilateral (sx, 0.0f, sx + stripe / 2.0f, 0.0f, sx, (float) height, sx - stripe / 2.0f, (float) height);

            g.setColour (foreground.withMultipliedAlpha (0.85f));
            g.fillPath (stripes);
        }
    }

    if (textToShow.isNotEmpty())
    {
        g.setColour (Colour (white));
        g.setFont (jostBookFont().withHeight (0.7f * (float) height));
        g.drawText (textToShow, 0, 0, width, height, Justification::centred, false);
    }
}

void WendlebryLookAndFeel::drawTextEditorOutline (Graphics& g, int width, int height, TextEditor& editor)
{
    // Editors in an alert window have no outline; their fonts are chosen by
    // the window (AlertEditorFonts), not here.
    if (dynamic_cast<AlertWindow*> (editor.getParentComponent()) != nullptr)
        return;

    // Every other editor types, and shows its placeholder, in the
    // application font like the rest of the program's text. Set once: the
    // placeholder has already been drawn in the old font, so one more
    // drawing follows, and later drawings change nothing.
    auto font = fittedToOneLine (editor, getTextEditorFont());

    // A slider's value box opens its editor on the value it shows ("Set
    // Value", a double click): the whole value stays in sight, "-12.0 dB",
    // never "-12.". The editor's text starts after its indent and border
    // and leaves room for the caret.
    if (auto* box = dynamic_cast<Label*> (editor.getParentComponent()))
        if (dynamic_cast<Slider*> (box->getParentComponent()) != nullptr)
            font = fontShowingWhole (font, editor.getText(), (float) (editor.getWidth() - 2 * editor.getLeftIndent() - 2));

    if (editor.getFont() != font || editor.getFont().getTypefacePtr() != font.getTypefacePtr())
    {
        // To the text already there too (a text kept from an earlier
        // attempt), not only to what is typed next.
        editor.applyFontToAllText (font);
        editor.repaint();
    }
    fitOneLine (editor);

    g.setColour (editor.findColour (editor.hasKeyboardFocus (true) ? TextEditor::focusedOutlineColourId
                                                                    : TextEditor::outlineColourId));
    g.drawRoundedRectangle (insetBounds (width, height, 1.0f), 2.0f, 2.0f);
}

//==============================================================================
void WendlebryLookAndFeel::drawTableHeaderColumn (Graphics& g, TableHeaderComponent& header, const String& columnName,
                                                  int, int width, int height, bool isMouseOver, bool isMouseDown,
                                                  int columnFlags)
{
    const auto highlight = header.findColour (TableHeaderComponent::highlightColourId);

    if (isMouseDown)
        g.fillAll (highlight);
    else if (isMouseOver)
        g.fillAll (highlight.withMultipliedAlpha (0.625f));

    Rectangle<int> area (4, 0, jmax (0, width - 8), height);

    if ((columnFlags & (TableHeaderComponent::sortedForwards | TableHeaderComponent::sortedBackwards)) != 0)
    {
        Path sortArrow;
        sortArrow.addTriangle (0.0f, 0.0f,
                               0.5f, (columnFlags & TableHeaderComponent::sortedForwards) != 0 ? -0.8f : 0.8f,
                               1.0f, 0.0f);
        g.setColour (Colour (0x99000000));
        g.fillPath (sortArrow, sortArrow.getTransformToScaleToFit (area.removeFromRight (height / 2).reduced (2).toFloat(), true));
        area.removeFromRight (tableHeaderArrowGap (height));
    }

    g.setColour (header.findColour (TableHeaderComponent::textColourId));
    g.setFont (tableHeaderFont (height));
    g.drawFittedText (columnName, area, Justification::centredLeft, 1, minimumTextScale);
}

Font WendlebryLookAndFeel::tableHeaderFont (int headerHeight)
{
    return jostMediumFont().withHeight (0.5f * (float) headerHeight);
}

int WendlebryLookAndFeel::tableHeaderArrowGap (int headerHeight)
{
    // With the arrow's own margin, half the letters' height: the name and
    // the arrow do not read as one.
    return jmax (0, roundToInt (0.25f * (float) headerHeight) - 2);
}

int WendlebryLookAndFeel::tableHeaderColumnWidthFor (const String& columnName, int headerHeight)
{
    const auto name = tableHeaderFont (headerHeight).getStringWidthFloat (columnName) * minimumTextScale;
    return 8 + (int) std::ceil (name) + 1 + tableHeaderArrowGap (headerHeight) + headerHeight / 2;
}

void WendlebryLookAndFeel::drawTreeviewPlusMinusBox (Graphics& g, const Rectangle<float>& area, Colour,
                                                     bool isOpen, bool isMouseOver)
{
    Path triangle;
    triangle.addTriangle (0.0f, 0.0f, 1.0f, isOpen ? 0.0f : 0.5f, isOpen ? 0.5f : 0.0f, 1.0f);

    g.setColour (Colour (white).withAlpha (isMouseOver ? 0.5f : 0.3f));
    g.fillPath (triangle, triangle.getTransformToScaleToFit (area.reduced (2.0f, area.getHeight() / 4.0f), true));
}

//==============================================================================
void WendlebryLookAndFeel::drawFileBrowserRow (Graphics& g, int width, int height, const File& file,
                                               const String& filename, Image*,
                                               const String& fileSizeDescription, const String& fileTimeDescription,
                                               bool isDirectory, bool isItemSelected, int,
                                               DirectoryContentsDisplayComponent& list)
{
    auto* listComponent = dynamic_cast<Component*> (&list);
    auto colourOf = [this, listComponent] (int id)
    {
        return listComponent != nullptr ? listComponent->findColour (id) : findColour (id);
    };

    if (isItemSelected)
    {
        g.fillAll (colourOf (DirectoryContentsDisplayComponent::highlightColourId));
        g.setColour (colourOf (DirectoryContentsDisplayComponent::highlightedTextColourId));
    }
    else
    {
        g.setColour (colourOf (DirectoryContentsDisplayComponent::textColourId));
    }

    const auto h = (float) height;

    if (isPlainAsciiText (filename))
        g.setFont (isDirectory ? jostMediumFont().withHeight (0.8f * h) : jostBookFont().withHeight (0.7f * h));
    else
        g.setFont (getAppFont().withHeight (0.7f * h));

    if (width <= 450 || isDirectory)
    {
        g.drawFittedText (file.getFileNameWithoutExtension(), 2, 0, width - 2, height, Justification::centredLeft, 1);
        return;
    }

    const auto sizeX = roundToInt (0.7f * (float) width);
    const auto dateX = roundToInt (0.8f * (float) width);

    g.drawFittedText (filename, 2, 0, sizeX - 2, height, Justification::centredLeft, 1);

    g.setFont (jostBookFont().withHeight (0.5f * h));
    g.setColour (Colour (midGrey));
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - 8, height, Justification::centredRight, 1);
}

//==============================================================================
namespace
{
    // A box's message with each number on the line of its word and no last
    // word alone on its line.
    String alertMessageLaidOut (const String& message)
    {
        return AlertTextBreaks::keepLastWordsTogether (AlertTextBreaks::keepNumbersWithTheirWords (message));
    }

    // The title as the window is to lay it out: whole on one line where the
    // widest box the window allows itself (0.7 of its screen, less the
    // icon's place and its edges) holds it, else as it reads.
    String alertTitleLaidOut (LookAndFeel& lf, const String& title, MessageBoxIconType iconType, int screenWidth)
    {
        constexpr float iconSpace = 80.0f, edges = 40.0f, slack = 2.0f;
        const auto room = 0.7f * (float) screenWidth - (iconType == MessageBoxIconType::NoIcon ? 0.0f : iconSpace) - edges - slack;
        const auto whole = AlertTextBreaks::titleOnOneLine (title);
        return lf.getAlertWindowTitleFont().getStringWidthFloat (whole) <= room ? whole : title;
    }

    // The window's title back as it reads, in its name and in the copy a
    // screen reader reads (its hidden label and its description), after a
    // layout with the title as laid out.
    void restoreAlertTitle (AlertWindow& window, const String& title, const String& laidOut)
    {
        window.setName (title);
        if (laidOut == title)
            return;

        for (auto* child : window.getChildren())
            if (auto* label = dynamic_cast<Label*> (child); label != nullptr && label->getText().startsWith (laidOut))
                label->setText (title + label->getText().substring (laidOut.length()), dontSendNotification);
        if (window.getDescription().startsWith (laidOut))
            window.setDescription (title + window.getDescription().substring (laidOut.length()));
    }

    // The message as the look-and-feel laid it out, before it was broken to
    // the box's width, kept with the window: each later layout breaks it
    // again at the width the box has then.
    const Identifier alertMessageAsLaidOut { "alertMessageAsLaidOut" };

    // The room a box gives its message: its width less the framework's place
    // for an icon (the box draws none, but the text stands where the
    // framework put it) and its edges. One pixel more: the framework sizes
    // the box from the widest line truncated to a whole pixel.
    float alertMessageRoom (const AlertWindow& window)
    {
        constexpr float iconSpace = 80.0f, edges = 40.0f, truncated = 1.0f;
        return (float) window.getWidth() - (window.getAlertType() == MessageBoxIconType::NoIcon ? 0.0f : iconSpace)
             - edges + truncated;
    }

    const Identifier alertMessageShown { "alertMessageShown" };

    // The widest line of the message as the framework lays the window's
    // text (its title, then its message) out: at a width from the text's
    // length, then narrowed to balance the last two lines.
    float framedAlertMessageWidth (AlertWindow& window, const String& message)
    {
        auto& lf = window.getLookAndFeel();
        const auto font = lf.getAlertWindowMessageFont();
        const auto wid = jmax (font.getStringWidth (message), font.getStringWidth (window.getName()));
        const auto sw = (int) std::sqrt (font.getHeight() * (float) wid);
        const auto width = jmin (300 + sw * 2, (int) ((float) window.getParentWidth() * 0.7f));

        AttributedString text;
        text.append (window.getName(), lf.getAlertWindowTitleFont());
        const auto titleEnd = window.getName().length();
        if (message.isNotEmpty())
            text.append ("\n\n" + message, font);
        text.setJustification (window.getAlertType() == MessageBoxIconType::NoIcon ? Justification::centredTop
                                                                                   : Justification::topLeft);
        TextLayout layout;
        layout.createLayoutWithBalancedLineLengths (text, (float) width);

        float widest = 0.0f;
        for (int i = 0; i < layout.getNumLines(); ++i)
            if (layout.getLine (i).stringRange.getStart() > titleEnd)
                widest = jmax (widest, layout.getLine (i).getLineBoundsX().getLength());
        return widest;
    }

    // Gives the window its message broken at the box's own width where the
    // framework's own breaks leave room unused. The framework breaks a
    // message to balance its last lines, narrower than the box where a
    // title on one line or the buttons widen it: a translated title twice
    // as long left the last words of a line ("le serveur.") alone. Where
    // the message's widest line already fills the box, the framework's
    // balanced lines stay. True when the message shown changed.
    bool breakAlertMessageAtBoxWidth (AlertWindow& window)
    {
        const auto laidOut = window.getProperties()[alertMessageAsLaidOut].toString();
        if (laidOut.isEmpty())
            return false;

        const auto font = window.getLookAndFeel().getAlertWindowMessageFont();
        const auto broken = AlertTextBreaks::wrapAt (laidOut, [&font] (const String& line) { return font.getStringWidthFloat (line); },
                                                     alertMessageRoom (window));
        // Room a word wide left beside the widest line: the framework broke
        // the message short of the box.
        constexpr float unusedRoom = 10.0f;
        const auto chosen = broken != laidOut && framedAlertMessageWidth (window, laidOut) < alertMessageRoom (window) - unusedRoom
                          ? broken : laidOut;
        if (window.getProperties()[alertMessageShown].toString() == chosen)
            return false;

        window.getProperties().set (alertMessageShown, chosen);
        window.setMessage (chosen);
        return true;
    }

    // The window laid out anew at the size its content asks: a message on
    // fewer lines leaves no gap above the buttons. Its centre stays once it
    // is on screen.
    void layOutAlertAnew (AlertWindow& window)
    {
        static_cast<Component&> (window).lookAndFeelChanged();   // how the window lays itself out anew
    }

    // Runs a layout of the window with its title as laid out: whole where
    // the screen holds it.
    void layOutWithTitle (AlertWindow& window, const std::function<void()>& layOut)
    {
        const auto title = window.getName();
        const auto laidOut = alertTitleLaidOut (window.getLookAndFeel(), title, window.getAlertType(), window.getParentWidth());
        window.setName (laidOut);
        layOut();
        restoreAlertTitle (window, title, laidOut);
    }
}

AlertWindow* WendlebryLookAndFeel::createAlertWindow (const String& title, const String& message,
                                                      const String& button1, const String& button2,
                                                      const String& button3, MessageBoxIconType iconType,
                                                      int numButtons, Component* associatedComponent)
{
    // Set before the window is built: it asks for its fonts while laying itself out.
    useAppFont = ! (isPlainAsciiText (title) && isPlainAsciiText (message));

    // The window lays its title out with its message, narrowing both to
    // balance the message's last lines: a title of a few words would stand
    // on two or three lines. It is laid out whole where the widest box the
    // window allows itself (0.7 of the screen) holds it, and the window then
    // takes back its title as it reads (its name on the desktop, how it is
    // found), which later layouts of the window use.
    const auto shownTitle = inCapitals (title);
    const auto* display = Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto laidOutTitle = alertTitleLaidOut (*this, shownTitle, iconType, display != nullptr ? display->userArea.getWidth() : 0);

    const auto laidOutMessage = alertMessageLaidOut (message);
    auto* window = LookAndFeel_V2::createAlertWindow (laidOutTitle, laidOutMessage,
                                                      button1, button2, button3,
                                                      iconType, numButtons, associatedComponent);
    window->getProperties().set (alertMessageAsLaidOut, laidOutMessage);
    window->getProperties().set (alertMessageShown, laidOutMessage);
    if (breakAlertMessageAtBoxWidth (*window))
        layOutAlertAnew (*window);
    restoreAlertTitle (*window, shownTitle, laidOutTitle);
    window->setOpaque (false);

    // Without a compositor a closed box would leave its picture behind.
    ExposedAreaRepainter::attachTo (*window);
    AlertEditorFonts::attachTo (*window);
    return window;
}

Colour WendlebryLookAndFeel::alertBorderColour (MessageBoxIconType iconType)
{
    switch (iconType)
    {
        case MessageBoxIconType::QuestionIcon: return Colour (green);
        case MessageBoxIconType::WarningIcon:  return Colour (red);
        case MessageBoxIconType::NoIcon:
        case MessageBoxIconType::InfoIcon:
        default:                               return Colour (white);
    }
}

void WendlebryLookAndFeel::drawAlertBox (Graphics& g, AlertWindow& alert, const Rectangle<int>&, TextLayout& layout)
{
    const auto boxW = (float) jmax (0, alert.getWidth() - 4);
    const auto boxH = (float) jmax (0, alert.getHeight() - 4);

    g.setColour (alertBorderColour (alert.getAlertType()));
    g.drawRoundedRectangle (2.0f, 2.0f, boxW, boxH, 7.0f, 4.0f);

    g.reduceClipRegion (2, 2, (int) boxW, (int) boxH);
    g.setColour (alert.findColour (AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (2.0f, 2.0f, boxW, boxH, 7.0f);

    g.setColour (alert.findColour (AlertWindow::textColourId));
    layout.draw (g, { (float) alertTextLeft, 30.0f, jmax (0.0f, boxW - 30.0f), jmax (0.0f, boxH - 70.0f) });
}

int WendlebryLookAndFeel::getAlertWindowButtonHeight()  { return 30; }

namespace
{
    // Titles and messages run over several lines: in the application font
    // they keep room between them, as the Jost faces do by themselves.
    Font alertTitleFont (bool appFont)
    {
        return appFont ? SpacedAppFonts::font (20.0f, true) : jostBoldFont().withHeight (18.0f);
    }

    Font alertMessageFont (bool appFont)
    {
        return appFont ? SpacedAppFonts::font (16.0f, false) : jostBookFont().withHeight (18.0f);
    }

    Font alertSmallFont (bool appFont)
    {
        return appFont ? getAppFont().withHeight (14.0f) : jostBookFont();
    }
}

Font WendlebryLookAndFeel::getAlertWindowTitleFont()    { return alertTitleFont (useAppFont); }
Font WendlebryLookAndFeel::getAlertWindowMessageFont()  { return alertMessageFont (useAppFont); }
Font WendlebryLookAndFeel::getAlertWindowFont()         { return alertSmallFont (useAppFont); }

Font alertTitleFontFor (const String& text)   { return alertTitleFont (! isPlainAsciiText (text)); }
Font alertWindowFontFor (const String& text)  { return alertSmallFont (! isPlainAsciiText (text)); }
Font alertMessageFontFor (const String& text) { return alertMessageFont (! isPlainAsciiText (text)); }

//==============================================================================
Path createArrowPath (int direction, float x, float y, float width, float height, Justification justification)
{
    const auto upright = direction == 0 || direction == 2;
    auto w = jmin (upright ? 8.0f : 5.0f, width);
    auto h = jmin (upright ? 5.0f : 8.0f, height);
    auto left = x;
    auto top = y + (height - h) / 2.0f;

    if (justification.testFlags (Justification::horizontallyCentred))
        left = x + (width - w) / 2.0f;
    else if (justification.testFlags (Justification::left))
        left = x;
    else if (justification.testFlags (Justification::right))
        left = x + width - w;
    else
        left = x, top = y, w = width, h = height;

    Path arrow;
    arrow.addTriangle (left, top + h, left + w / 2.0f, top, left + w, top + h);
    arrow.applyTransform (AffineTransform::rotation ((float) direction * MathConstants<float>::halfPi,
                                                     left + w / 2.0f, top + h / 2.0f));
    return arrow;
}

Path createButtonShape (const Button& button, Rectangle<float> bounds, float cornerSize)
{
    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight(),
               top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    Path shape;
    shape.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                               cornerSize, cornerSize,
                               ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return shape;
}

bool showsKeyFocus (const Component& component)
{
    return KeyFocusMark::isMarked (component);
}

void drawKeyFocusRing (Graphics& g, Rectangle<float> outline, float cornerSize, Colour ground)
{
    // Three pixels in from the outline: clear of it, and clear of the
    // caption, which stands further in.
    const auto ring = outline.reduced (3.0f);
    if (ring.isEmpty())
        return;

    const auto onRed = ground.getAlpha() > 0x80 && std::abs (ground.getHue() - Colour (WendlebryLookAndFeel::red).getHue()) < 0.05f
                       && ground.getSaturation() > 0.5f;
    g.setColour (Colour (onRed ? WendlebryLookAndFeel::white : WendlebryLookAndFeel::red));
    g.drawRoundedRectangle (ring, jmax (0.0f, cornerSize - 2.0f), 1.5f);
}

bool isConnectedToNeighbour (const Button& button)
{
    return button.isConnectedOnLeft() || button.isConnectedOnRight()
        || button.isConnectedOnTop() || button.isConnectedOnBottom();
}

void setAlertMessage (AlertWindow& window, const String& message)
{
    // Laid out again with its title as the look-and-feel lays it out; the
    // window keeps its title as it reads.
    layOutWithTitle (window, [&]
    {
        window.getProperties().set (alertMessageAsLaidOut, alertMessageLaidOut (message));
        // Broken at the width the box has; a longer message widens the box,
        // and is broken again at its new width.
        for (int pass = 0; pass < 2 && breakAlertMessageAtBoxWidth (window); ++pass) {}
    });
}

void layOutAlertTitleWhole (AlertWindow& window)
{
    layOutWithTitle (window, [&window]
    {
        const auto bounds = window.getBounds();
        static_cast<Component&> (window).lookAndFeelChanged();   // how the window lays itself out anew
        window.setBounds (bounds.withSizeKeepingCentre (jmax (bounds.getWidth(), window.getWidth()),
                                                        jmax (bounds.getHeight(), window.getHeight())));
    });
}

void layoutAlertButtons (AlertWindow& window, bool clearShortcuts)
{
    // Fields and components added since the window was made may have
    // widened it: its message is broken again at the width it has now.
    layOutWithTitle (window, [&window]
    {
        if (breakAlertMessageAtBoxWidth (window))
            layOutAlertAnew (window);
    });

    auto isCustomComponent = [&window] (Component* c)
    {
        for (int i = 0; i < window.getNumCustomComponents(); ++i)
            if (window.getCustomComponent (i) == c)
                return true;

        return false;
    };

    Array<TextButton*> buttons;

    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<TextButton*> (child))
            if (! isCustomComponent (child))
                buttons.add (button);

    auto total = 20;
    for (auto* b : buttons)
        total += b->getWidth() + 20;

    auto x = window.getWidth() - total;
    const auto y = window.getHeight() - 50;

    for (auto* b : buttons)
    {
        if (clearShortcuts)
            b->clearShortcuts();

        b->setBounds (x, y, b->getWidth(), b->getHeight());
        b->setButtonText (inCapitals (b->getButtonText()));
        x += b->getWidth() + 20;
    }

    // The framework puts the window's own buttons before every field in the
    // keys' order, so a box with a name to type would open with its first
    // button taking Return and the letters. Given the buttons' order, the
    // fields go by their place: the top one opens with the keys, the
    // buttons below come last. A panel of the caller's that holds a field
    // (the feedback form's description) goes by its place too, so Tab
    // walks the fields top to bottom before the buttons. A number chooser
    // of the caller's (a slot's arrows) is a field too: it is chosen
    // before the buttons that act on it. A box's own switch (a toggle of
    // the caller's) stays behind the buttons, so a box without a field
    // still opens with Return on its first button.
    std::function<bool (Component&)> holdsAField = [&holdsAField] (Component& c)
    {
        for (auto* child : c.getChildren())
        {
            auto* editor = dynamic_cast<TextEditor*> (child);
            if ((editor != nullptr && ! editor->isReadOnly()) || dynamic_cast<ComboBox*> (child) != nullptr
                || holdsAField (*child))
                return true;
        }
        return false;
    };
    for (auto* child : window.getChildren())
        if (child->getExplicitFocusOrder() == 0 && dynamic_cast<Button*> (child) == nullptr
            && (child->getWantsKeyboardFocus() || holdsAField (*child) || dynamic_cast<Slider*> (child) != nullptr))
            child->setExplicitFocusOrder (1);
    alignAlertFieldsWithText (window);
}

void alignAlertFieldsWithText (AlertWindow& window)
{
    // A box without an icon centres its text, and its fields with it.
    if (window.getAlertType() == MessageBoxIconType::NoIcon)
        return;

    // The framework puts its fields a tenth of the width in, which in a box
    // widened for a longer translation stands them well right of the text.
    // A field keeps its right edge; a text block (a read-only editor sized
    // to its text) and a component of the caller's own that holds a field
    // keep their width. Other components of the caller's own stay where
    // the caller or the framework put them (a panel may draw beyond its
    // left edge).
    const auto holdsAField = [] (Component& c)
    {
        if (c.isPaintingUnclipped())
            return false;
        for (auto* child : c.getChildren())
            if (dynamic_cast<TextEditor*> (child) != nullptr || dynamic_cast<ComboBox*> (child) != nullptr)
                return true;
        return false;
    };
    const auto isCustom = [&window] (Component* c)
    {
        for (int i = 0; i < window.getNumCustomComponents(); ++i)
            if (window.getCustomComponent (i) == c)
                return true;
        return false;
    };

    for (auto* child : window.getChildren())
    {
        auto* editor = dynamic_cast<TextEditor*> (child);
        const bool field = (editor != nullptr && ! editor->isReadOnly()) || dynamic_cast<ComboBox*> (child) != nullptr;

        if ((isCustom (child) && ! field && holdsAField (*child)) || (editor != nullptr && editor->isReadOnly()))
            child->setTopLeftPosition (alertTextLeft, child->getY());
        else if (field && child->getX() > alertTextLeft)
            child->setBounds (child->getBounds().withLeft (alertTextLeft));
    }
}
