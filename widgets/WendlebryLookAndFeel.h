#pragma once

#include "widgets/WidgetVariant.h"

#include <juce_gui_basics/juce_gui_basics.h>

// How the application looks: near-black ground, white for text and outlines,
// dark grey for what is secondary, and a single red accent. The application
// makes one instance its default look-and-feel; the knob, fader and button
// styles derive from it. The Jost fonts draw plain ASCII text, any
// other text in the application font (base/AppFonts.h). Product-specific
// drawing follows the variant its owner sets (the application sets the
// connected product's on its default instance). Message thread only.
class WendlebryLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr juce::uint32 nearBlack = 0xff231f20;
    static constexpr juce::uint32 darkGrey  = 0xff575556;
    static constexpr juce::uint32 red       = 0xffd80a2e;
    static constexpr juce::uint32 white     = 0xffffffff;

    // A knob's property: the widest its name may be drawn, where knobs stand
    // closer than their width (the pedals' knobs overlap), so that two names
    // side by side never read as one word. Absent: the knob's width.
    static inline const juce::Identifier knobNameWidth { "knobNameWidth" };
    static constexpr juce::uint32 green     = 0xff2aff00;
    static constexpr juce::uint32 midGrey   = 0xff555555;

    WendlebryLookAndFeel();

    // Sets the colour table; the constructor calls it.
    void setAppColours();

    // What to draw differently for the running program and its product. A
    // cabinet-editor variant (once started up) also turns this instance's
    // "on" colour transparent and its off-text white, for good: the colours
    // are changed here, never while drawing.
    void setVariant (const WidgetVariant& newVariant);
    const WidgetVariant& getVariant() const noexcept  { return variant; }

    // Bold in the application font, whose face has no bold style, is drawn
    // in that face emboldened (base/AppFonts.h).
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    // A label whose text, background and outline are all transparent draws
    // nothing. Every alert window holds such a label over its whole text area
    // for screen readers; drawn, the label font's rule (a share of the
    // label's height) would render the window's title and message invisibly
    // in glyphs a hundred pixels and more high on every repaint. A choice
    // box's label draws its entry on one line, an entry with accents at the
    // size of the plain ones.
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

    // Also sets the font of an editor outside the alert windows; the editor
    // of a slider's value box ("Set Value") shows the whole value, its font
    // narrowed, then made smaller, to fit.
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // The mark of a button drawn without the look-and-feel (an icon, a
    // picture) that takes the keys: the focus ring's red round its edge.
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;

    // The font in which text stands whole on one line of the given width:
    // the font itself when it fits, else narrowed (to minimumTextScale at
    // most) and then made smaller.
    static juce::Font fontShowingWhole (const juce::Font& font, const juce::String& text, float width);

    // A column's name stands left, its sort arrow at the right end, a gap
    // between them; the name is narrowed to fit, down to minimumTextScale.
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height,
                                bool isMouseOver, bool isMouseDown, int columnFlags) override;

    // The narrowest a text drawn fitted on one line is made before it is cut.
    static constexpr float minimumTextScale = 0.7f;

    // A choice box's arrow starts this far from the box's right edge, and
    // the box's text (its entry in its label's place, or its hint) ends at
    // least the gap before it.
    static constexpr float comboArrowLeftInset = 26.0f;
    static constexpr float comboTextArrowGap = 4.0f;
    // A hint (the text shown while nothing is chosen) stands at least this
    // far from the box's left edge and from the arrow: drawn narrowed right
    // up to the outline, it reads as cut.
    static constexpr float comboHintInset = 8.0f;

    // The header column's font, the gap between its name and its sort
    // arrow, and the narrowest column that shows the name whole beside the
    // arrow, for a header of that height.
    static juce::Font tableHeaderFont (int headerHeight);
    static int tableHeaderArrowGap (int headerHeight);
    static int tableHeaderColumnWidthFor (const juce::String& columnName, int headerHeight);

    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area,
                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;

    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File& file,
                             const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;

    // Alert windows: the title is upper-cased, the border colour tells the
    // kind of message, the box has no icon. The message keeps each number on
    // the line of its word and no last word alone (AlertTextBreaks); the
    // title stands on one line where the screen holds it (the box widens).
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // The border colour of an alert window of the given icon type.
    static juce::Colour alertBorderColour (juce::MessageBoxIconType iconType);

    // True when the text of the alert window created last was not plain
    // ASCII; the alert fonts then use the application font. Set only when a
    // window is created, never while one paints.
    bool useAppFont = false;

private:
    WidgetVariant variant;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendlebryLookAndFeel)
};

// A closed triangle pointing up (direction 0), right (1), down (2) or left
// (3): 8 x 5 before rotation for up and down, 5 x 8 for right and left, no
// never beyond the area, vertically centred, and horizontally where the
// justification says (centre, left, right; other values fill the area).
juce::Path createArrowPath (int direction, float x, float y, float width, float height,
                            juce::Justification justification);

// The button's rounded rectangle within bounds, with square corners on the
// edges where it joins a neighbouring button.
juce::Path createButtonShape (const juce::Button& button, juce::Rectangle<float> bounds, float cornerSize);

// The mark of the control that takes the keys: a keyboard user sees which
// button Return presses and which knob the arrows turn. A button, an arrow
// or a choice box draws a ring just inside its outline, red on its dark
// ground and white where the ground itself is red (a button that is on);
// knobs and faders draw their circle or thumb in red. Nothing changes for a
// control without the keys.
bool showsKeyFocus (const juce::Component& component);
void drawKeyFocusRing (juce::Graphics& g, juce::Rectangle<float> outline, float cornerSize, juce::Colour ground);

// True when the button joins a neighbour on any edge.
bool isConnectedToNeighbour (const juce::Button& button);

// The alert window's title font and its small font (getAlertWindowTitleFont,
// getAlertWindowFont) for one text of its own, by the rule a box applies to
// its title and message: the application font when the text is not plain
// ASCII, else the Jost face. For the texts outside the boxes that are drawn in
// the boxes' fonts (a pedal's type name, a library row): each follows its own
// text, never the box made last.
juce::Font alertTitleFontFor (const juce::String& text);
juce::Font alertWindowFontFor (const juce::String& text);

// The alert window's message font (getAlertWindowMessageFont) by the same
// rule, for a text block a window shows below its message: the block is laid
// out and drawn in the face its own text asks for, whatever the title did.
juce::Font alertMessageFontFor (const juce::String& text);

// Gives an alert window a new message, laid out as createAlertWindow lays
// out the first: each number kept on the line of its word, no last word
// alone on its line, the title whole where the screen holds it.
void setAlertMessage (juce::AlertWindow& window, const juce::String& message);

// Has the window lay itself out anew, its title whole where the screen holds
// it, keeping its centre and never growing smaller: for a window the caller
// changed since it was made in a way that laid it out again with its title
// wrapped (always on top). Before layoutAlertButtons.
void layOutAlertTitleWhole (juce::AlertWindow& window);

// Puts the alert window's own text buttons (not custom components) in
// one row with 20-pixel gaps, the last one ending 40 pixels from the right
// edge and their tops 50 pixels above the bottom, and upper-cases their
// captions. With clearShortcuts the buttons keep no keyboard shortcuts.
// The window's fields that take keys go first in the keys' order, top to
// bottom, so the window opens with the keys in its top field, not on a
// button. Then it aligns the fields with the text (alignAlertFieldsWithText).
void layoutAlertButtons (juce::AlertWindow& window, bool clearShortcuts);

// Where a box's text begins: a box with an icon draws its text from here.
constexpr int alertTextLeft = 32;

// In a box with an icon, its fields (editors, choice boxes, the caller's own
// components) begin where its text begins, as a column under it; a box
// without an icon keeps them centred. layoutAlertButtons ends with it.
void alignAlertFieldsWithText (juce::AlertWindow& window);
