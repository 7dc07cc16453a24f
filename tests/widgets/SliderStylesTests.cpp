#include "widgets/StyleDrawing.h"
#include "base/TextEditorFont.h"
#include "widgets/TorVanSlider.h"
#include "widgets/VoiceSelectKnob.h"
#include "rigs/PixelProbe.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace sliderStylesTests
{

using namespace PixelProbe;

namespace
{
    struct StyledSlider
    {
        StyledSlider (juce::LookAndFeel& style, juce::Slider::SliderStyle sliderStyle, int w, int h)
        {
            slider.setSliderStyle (sliderStyle);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            slider.setLookAndFeel (&style);
            slider.setBounds (0, 0, w, h);
        }
        ~StyledSlider() { slider.setLookAndFeel (nullptr); }

        juce::Slider slider;
    };

    const auto white = [] (juce::Colour c) { return isWhitish (c); };

    // The rows of a column that the near-black thumb covers. The thumb's
    // near-black shows inside its box, left of the white stem: column 46 of
    // a 100 pixel wide fader in a 1000 x 800 window.
    constexpr int thumbColumn = 46;

    juce::Range<int> thumbRows (const juce::Image& image, int column)
    {
        int first = -1, last = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            if (isNear (image.getPixelAt (column, y), StyleDrawing::nearBlack))
            {
                if (first < 0)
                    first = y;
                last = y;
            }
        return { first, last + 1 };
    }
}

TEST (SliderStyles, HorizontalPanFaderLettersItsEnds)
{
    TorVanSlider style;
    StyledSlider fader (style, juce::Slider::LinearHorizontal, 300, 80);
    fader.slider.setName ("Pan");
    const auto image = snapshot (fader.slider);

    // Bottom strip 20 high: L in the left fifth, R in the right fifth, the
    // name in the middle.
    EXPECT_TRUE (anyInArea (image, { 0, 60, 60, 20 }, white));
    EXPECT_TRUE (anyInArea (image, { 240, 60, 60, 20 }, white));
    EXPECT_TRUE (anyInArea (image, { 120, 60, 60, 20 }, white));
    EXPECT_FALSE (anyInArea (image, { 70, 60, 40, 20 }, white));
}

TEST (SliderStyles, VerticalFaderThumbMovesWithTheValueAndBoxFollowsTheFlag)
{
    TorVanSlider style ("-10", "+10", true, true);
    StyledSlider fader (style, juce::Slider::LinearVertical, 100, 400);
    fader.slider.setRange (0.0, 1.0);

    // The thumb is sized by the window the fader sits in: 50 x 36 here.
    juce::Component window;
    window.setSize (1000, 800);
    window.addAndMakeVisible (fader.slider);

    style.applyTo (fader.slider);
    EXPECT_EQ (fader.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (fader.slider.getTextBoxWidth(), 50);
    fader.slider.setSize (120, 400);
    EXPECT_EQ (fader.slider.getTextBoxWidth(), 60);
    fader.slider.setSize (100, 400);

    fader.slider.setValue (0.0, juce::dontSendNotification);
    const auto low = thumbRows (snapshot (fader.slider), thumbColumn);

    fader.slider.setValue (1.0, juce::dontSendNotification);
    const auto high = thumbRows (snapshot (fader.slider), thumbColumn);
    ASSERT_FALSE (low.isEmpty());
    ASSERT_FALSE (high.isEmpty());
    EXPECT_LT (high.getStart(), low.getStart());

    TorVanSlider plain;
    plain.applyTo (fader.slider);
    EXPECT_EQ (fader.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    fader.slider.setLookAndFeel (nullptr);

    EXPECT_EQ (style.getSliderPopupPlacement (fader.slider), juce::BubbleComponent::above);
}

// "Set Value" opens the value box's editor: it shows the whole value the
// box showed, narrowed or made smaller where the box is narrow, never cut
// ("-12." of "-12.0 dB").
TEST (SliderStyles, ValueBoxEditorShowsTheWholeValue)
{
    struct Case { int faderWidth; const char* text; };
    const Case cases[] = {
        { 87, "-12.0 dB" },    // the cabinet strips' faders
        { 87, "-INF dB" },
        { 60, "+12.0 dB" },    // narrowed past the narrowest: smaller too
        { 160, "0.0 dB" },     // fits as it is
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.faderWidth) + " " + c.text);
        TorVanSlider style ("-12dB", "+12dB", false, true);
        StyledSlider fader (style, juce::Slider::LinearVertical, c.faderWidth, 400);
        juce::Component window;
        window.setSize (1000, 800);
        window.addAndMakeVisible (fader.slider);
        const juce::String text (c.text);
        fader.slider.textFromValueFunction = [text] (double) { return text; };
        style.applyTo (fader.slider);
        fader.slider.updateText();
        fader.slider.showTextBox();

        juce::TextEditor* editor = nullptr;
        for (auto* child : fader.slider.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
                editor = box->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);

        // The editor takes its font when it is drawn.
        snapshot (fader.slider);
        EXPECT_EQ (editor->getText(), text);
        // The editor's text starts after its indent and border, and the
        // caret stands after the last letter.
        const auto room = (float) (editor->getWidth() - 2 * editor->getLeftIndent() - 2);
        EXPECT_LE (editor->getFont().getStringWidthFloat (text), room);
        // Only as much smaller as it must be: the editors' own font where
        // the value fits, and still readable in the narrowest box.
        const auto editorsFont = getTextEditorFont();
        if (editorsFont.getStringWidthFloat (text) <= room)
            EXPECT_FLOAT_EQ (editor->getFont().getHorizontalScale(), editorsFont.getHorizontalScale());
        EXPECT_GE (editor->getFont().getHeight(), 8.0f);
        fader.slider.hideTextBox (true);
    }
}

TEST (SliderStyles, VoiceSelectorMarksTheSelectedEntry)
{
    VoiceSelectKnob style ({ "Clean", "Crunch", "Lead" }, StyleDrawing::red);
    StyledSlider knob (style, juce::Slider::RotaryHorizontalVerticalDrag, 300, 200);
    knob.slider.setRange (1.0, 3.0, 1.0);
    knob.slider.setValue (1.0, juce::dontSendNotification);
    auto image = snapshot (knob.slider);

    // Knob square (100, 0, 200, 200); the dots lie 1.2 radii out at the
    // three angles of the travel (the middle one above the bounds).
    const auto params = knob.slider.getRotaryParameters();
    const juce::Point<float> centre (200.0f, 100.0f);
    const auto R = (200.0f - 30.0f) / 2.0f;
    const auto dotCentre = [&] (int i)
    {
        const auto a = params.startAngleRadians + (float) i * (params.endAngleRadians - params.startAngleRadians) / 2.0f;
        return juce::Point<float> (centre.x + 1.2f * R * std::sin (a) + 1.0f, centre.y - 1.2f * R * std::cos (a) + 1.0f);
    };

    const auto first = dotCentre (0).toInt();
    const auto last = dotCentre (2).toInt();
    EXPECT_TRUE (isReddish (image.getPixelAt (first.x, first.y)));
    EXPECT_TRUE (isNear (image.getPixelAt (last.x, last.y), StyleDrawing::nearBlack));

    knob.slider.setValue (3.0, juce::dontSendNotification);
    image = snapshot (knob.slider);
    EXPECT_TRUE (isNear (image.getPixelAt (first.x, first.y), StyleDrawing::nearBlack));
    EXPECT_TRUE (isReddish (image.getPixelAt (last.x, last.y)));

    // The labels stand in the column to the left.
    EXPECT_TRUE (anyInArea (image, { 0, 0, 94, 200 }, white));
}

TEST (SliderStyles, VoiceSelectorWithNoOrOneEntry)
{
    VoiceSelectKnob none ({}, StyleDrawing::red);
    StyledSlider knob (none, juce::Slider::RotaryHorizontalVerticalDrag, 300, 200);
    knob.slider.setRange (0.0, 5.0);
    auto image = snapshot (knob.slider);
    EXPECT_FALSE (anyInArea (image, image.getBounds(), isReddish));
    EXPECT_TRUE (anyInArea (image, { 100, 0, 200, 200 }, white));     // pointer and circle
    EXPECT_FALSE (anyInArea (image, { 0, 0, 94, 200 }, white));       // no labels

    VoiceSelectKnob one ({ "Solo" }, StyleDrawing::red);
    knob.slider.setLookAndFeel (&one);
    knob.slider.setValue (1.0, juce::dontSendNotification);
    image = snapshot (knob.slider);
    EXPECT_TRUE (anyInArea (image, image.getBounds(), isReddish));
    knob.slider.setLookAndFeel (nullptr);
}

// The end labels sit right of the track; the thumb, at either end of its
// travel, must leave them whole. Sizes as the two-channel view lays out its
// channel and master faders in a 950 x 693 window.
TEST (SliderStyles, VerticalFaderThumbLeavesTheEndLabelsWhole)
{
    struct Row { const char* bottom; const char* top; };
    const Row rows[] { { "-12dB", "+12dB" }, { "-INF", "+6dB" } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.bottom);
        TorVanSlider style (row.bottom, row.top, false, true);
        StyledSlider fader (style, juce::Slider::LinearVertical, 77, 260);
        fader.slider.setRange (0.0, 127.0, 1.0);
        juce::Component window;
        window.setSize (950, 693);
        window.addAndMakeVisible (fader.slider);
        style.applyTo (fader.slider);

        fader.slider.setValue (0.0, juce::dontSendNotification);
        const auto atBottom = snapshot (fader.slider);
        fader.slider.setValue (127.0, juce::dontSendNotification);
        const auto atTop = snapshot (fader.slider);

        // Right of the track, above the value box, only the labels are
        // drawn: the same wherever the thumb stands.
        const juce::Rectangle<int> labels { 47, 0, 30, 260 - 24 };
        EXPECT_TRUE (anyInArea (atBottom, labels, white));
        for (int y = labels.getY(); y < labels.getBottom(); ++y)
            for (int x = labels.getX(); x < labels.getRight(); ++x)
                ASSERT_EQ (atBottom.getPixelAt (x, y), atTop.getPixelAt (x, y)) << "at " << x << ", " << y;
    }
}

TEST (SliderStyles, FaderScalesByTheReferenceAreaItIsHanded)
{
    TorVanSlider style;
    StyledSlider fader (style, juce::Slider::LinearVertical, 100, 400);
    fader.slider.setRange (0.0, 1.0);
    fader.slider.setValue (0.5, juce::dontSendNotification);

    // The thumb's height follows the reference area; without one, the fader's
    // own window (here the fader itself).
    juce::Component window;
    window.setSize (1000, 800);
    window.addAndMakeVisible (fader.slider);
    const auto inWindow = thumbRows (snapshot (fader.slider), thumbColumn).getLength();

    WidgetVariant variant;
    variant.referenceArea = { 0, 0, 1000, 800 };
    window.removeChildComponent (&fader.slider);
    const auto alone = thumbRows (snapshot (fader.slider), thumbColumn).getLength();
    style.setVariant (variant);
    const auto handed = thumbRows (snapshot (fader.slider), thumbColumn).getLength();

    EXPECT_GT (inWindow, 0);
    EXPECT_EQ (handed, inWindow);
    EXPECT_NE (alone, inWindow);
}

TEST (SliderStyles, VoiceSelectorFollowsItsVariant)
{
    VoiceSelectKnob style ({ "Clean", "Crunch", "Lead" }, StyleDrawing::red);
    StyledSlider knob (style, juce::Slider::RotaryHorizontalVerticalDrag, 300, 200);
    knob.slider.setRange (0.0, 3.0, 1.0);
    knob.slider.setValue (2.0, juce::dontSendNotification);

    // The first and last dots lie inside the bounds (the middle one above).
    const auto params = knob.slider.getRotaryParameters();
    const juce::Point<float> centre (200.0f, 100.0f);
    const auto R = (200.0f - 30.0f) / 2.0f;
    const auto dot = [&] (int i)
    {
        const auto a = params.startAngleRadians + (float) i * (params.endAngleRadians - params.startAngleRadians) / 2.0f;
        return juce::Point<float> (centre.x + 1.2f * R * std::sin (a), centre.y - 1.2f * R * std::cos (a));
    };
    const auto plain = [&] (int i) { return (dot (i) + juce::Point<float> (1.0f, 1.0f)).toInt(); };
    // The pedal's dot face is centred 1.5 right and 3.5 up of the dot at this height.
    const auto face = [&] (int i) { return (dot (i) + juce::Point<float> (1.5f, -3.5f)).toInt(); };

    // Counting from one: value 2 is the middle entry; both outer dots dark.
    auto image = snapshot (knob.slider);
    EXPECT_TRUE (isNear (image.getPixelAt (plain (0).x, plain (0).y), StyleDrawing::nearBlack));
    EXPECT_TRUE (isNear (image.getPixelAt (plain (2).x, plain (2).y), StyleDrawing::nearBlack));

    // Counting from zero: value 2 is the last entry, in the pedal's style:
    // a white dot with a dark ring, the others near-black, nothing red.
    WidgetVariant pedal;
    pedal.deviceIdentified = true;
    pedal.voiceValueCountsFromZero = true;
    style.variant = pedal;
    image = snapshot (knob.slider);
    EXPECT_TRUE (isWhitish (image.getPixelAt (face (2).x, face (2).y)));
    EXPECT_TRUE (isNear (image.getPixelAt (face (0).x, face (0).y), StyleDrawing::nearBlack));
    EXPECT_FALSE (anyInArea (image, image.getBounds(), isReddish));

    // While the program starts: no entries, only the knob.
    WidgetVariant starting;
    starting.startingUp = true;
    style.variant = starting;
    image = snapshot (knob.slider);
    EXPECT_FALSE (anyInArea (image, image.getBounds(), isReddish));
    EXPECT_FALSE (anyInArea (image, { 0, 0, 94, 200 }, white));
    EXPECT_TRUE (anyInArea (image, { 100, 0, 200, 200 }, white));
}
} // namespace sliderStylesTests
