/*
 * Checks that painting a control leaves its state as it was, except for one font the text editor
 * takes. Each scene factory builds a control and its style inside a shared holder. The holder's
 * destructor detaches the look-and-feel before its members go, and members are destroyed in
 * reverse order, so the control is gone before its style. A scene's state function turns
 * everything drawing could touch into one string: text-box layout, child bounds and visibility,
 * style colours, fonts. The tests paint through PixelProbe::snapshot and compare those strings
 * before and after.
 */
#include "base/TextEditorFont.h"
#include "widgets/TorVanKnob.h"
#include "widgets/TorVanMarkerKnob.h"
#include "widgets/TorVanPanKnob.h"
#include "widgets/TorVanSlider.h"
#include "widgets/TorVanTextButton.h"
#include "widgets/VoiceSelectKnob.h"
#include "widgets/ButtonWithOutline.h"
#include "widgets/StyleDrawing.h"
#include "rigs/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
    // A control with its style, and a description of every piece of state
    // that drawing could change.
    struct Scene
    {
        // Type-erased owner of the holder; while the scene keeps it, the raw pointers in control
        // and in the state lambda stay valid.
        std::shared_ptr<void> keep;
        // Points into the object held by keep and owns nothing.
        juce::Component* control = nullptr;
        // Compared as a whole string, so any changed field fails the test, though the message will
        // not say which field.
        std::function<juce::String()> state;
    };

    // Reads one fixed set of colour ids, so a drawing that overwrote any of these colours on the
    // style shows up here.
    juce::String coloursOf (const juce::LookAndFeel& lf)
    {
        const int ids[] = { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                            juce::TextButton::textColourOffId, juce::TextButton::textColourOnId,
                            juce::ComboBox::outlineColourId, juce::Slider::thumbColourId,
                            juce::Slider::textBoxTextColourId, juce::Label::textColourId };
        juce::String s;
        for (auto id : ids)
            s << lf.findColour (id).toString() << " ";
        return s;
    }

    // One entry per child: its bounds and "+" or "-" for visibility. A drawing that adds, moves or
    // hides a child changes the string.
    juce::String childrenOf (const juce::Component& c)
    {
        juce::String s;
        for (auto* child : c.getChildren())
            s << child->getBounds().toString() << (child->isVisible() ? "+" : "-") << " ";
        return s;
    }

    template <typename Style>
    Scene sliderScene (std::shared_ptr<Style> style, juce::Slider::SliderStyle sliderStyle, int w, int h)
    {
        // The destructor body runs before the members are destroyed, so the slider drops its
        // pointer to the style while both still exist.
        struct Both { std::shared_ptr<Style> style; juce::Slider slider; ~Both() { slider.setLookAndFeel (nullptr); } };
        auto both = std::make_shared<Both>();
        both->style = std::move (style);
        both->slider.setSliderStyle (sliderStyle);
        both->slider.setName ("gain");
        both->slider.setBounds (0, 0, w, h);
        // These two styles attach themselves to the slider through their own applyTo; every other
        // style is set directly as the slider's look-and-feel.
        if constexpr (std::is_same_v<Style, TorVanKnob> || std::is_same_v<Style, TorVanSlider>)
            both->style->applyTo (both->slider);
        else
            both->slider.setLookAndFeel (both->style.get());

        auto* slider = &both->slider;
        auto* lf = both->style.get();
        // The text-box position enum and the editable flag are cast to int so that they read as
        // plain numbers in the string.
        return { both, slider, [slider, lf]
        {
            return juce::String ((int) slider->getTextBoxPosition()) + " " + juce::String ((int) slider->isTextBoxEditable())
                 + " " + juce::String (slider->getTextBoxWidth()) + "x" + juce::String (slider->getTextBoxHeight())
                 + " | " + childrenOf (*slider) + "| " + coloursOf (*lf);
        } };
    }

    template <typename Style>
    Scene buttonScene (std::shared_ptr<Style> style, bool on)
    {
        struct Both { std::shared_ptr<Style> style; juce::TextButton button { "Mute" }; ~Both() { button.setLookAndFeel (nullptr); } };
        auto both = std::make_shared<Both>();
        both->style = std::move (style);
        both->button.setLookAndFeel (both->style.get());
        both->button.setBounds (0, 0, 100, 40);
        both->button.setToggleState (on, juce::dontSendNotification);

        auto* button = &both->button;
        auto* lf = both->style.get();
        // Records the style's colours and those of whatever look-and-feel the button holds at that
        // moment, so swapping the button's look-and-feel during painting would be caught as well.
        return { both, button, [button, lf] { return coloursOf (*lf) + "| " + coloursOf (button->getLookAndFeel()); } };
    }

    Scene comboScene (bool nothingSelected)
    {
        // The look-and-feel is declared first, so it outlives the box that uses it.
        struct Both { WendlebryLookAndFeel lf; juce::ComboBox box; ~Both() { box.setLookAndFeel (nullptr); } };
        auto both = std::make_shared<Both>();
        both->box.setLookAndFeel (&both->lf);
        both->box.addItemList ({ "Clean", "Lead" }, 1);
        both->box.setTextWhenNothingSelected ("Voice");
        both->box.setBounds (0, 0, 200, 30);
        if (! nothingSelected)
            both->box.setSelectedId (2, juce::dontSendNotification);

        auto* box = &both->box;
        return { both, box, [box] { return childrenOf (*box) + "| " + box->getText(); } };
    }

    Scene editorScene (const char* textUtf8)
    {
        struct Both { WendlebryLookAndFeel lf; juce::TextEditor editor; ~Both() { editor.setLookAndFeel (nullptr); } };
        auto both = std::make_shared<Both>();
        both->editor.setLookAndFeel (&both->lf);
        // A 12 px font is set so that the editor starts on a font different from the editor font,
        // which the second test asserts before drawing.
        both->editor.setFont (juce::Font (12.0f));
        both->editor.setText (juce::String::fromUTF8 (textUtf8));
        both->editor.setBounds (0, 0, 200, 30);

        auto* editor = &both->editor;
        return { both, editor, [editor] { return editor->getFont().toString(); } };
    }

    // An alert window, and a later one whose text is of the other kind: the
    // later one decides the fonts, whichever of them paints.
    Scene alertScene (const char* titleUtf8, const char* laterTitleUtf8)
    {
        struct Both
        {
            WendlebryLookAndFeel lf;
            std::unique_ptr<juce::AlertWindow> alert;
            ~Both() { if (alert != nullptr) alert->setLookAndFeel (nullptr); }
        };
        auto both = std::make_shared<Both>();
        both->alert.reset (both->lf.createAlertWindow (juce::String::fromUTF8 (titleUtf8), "Message", "Ok", {}, {},
                                                       juce::MessageBoxIconType::InfoIcon, 1, nullptr));
        both->alert->setLookAndFeel (&both->lf);
        both->alert->setSize (400, 200);
        // Created after alert and destroyed when this function returns. The state records
        // lf->useAppFont as an int, so painting the first alert must not switch it back.
        std::unique_ptr<juce::AlertWindow> later (both->lf.createAlertWindow (
            juce::String::fromUTF8 (laterTitleUtf8), "Message", "Ok", {}, {}, juce::MessageBoxIconType::InfoIcon, 1, nullptr));

        auto* lf = &both->lf;
        auto* alert = both->alert.get();
        return { both, alert, [lf, alert] { return juce::String ((int) lf->useAppFont) + " " + childrenOf (*alert); } };
    }
}

// Every row builds a fresh scene, and its state is read before any painting.
TEST (DrawingState, DrawingAControlChangesNoneOfItsState)
{
    struct Row { const char* what; std::function<Scene()> make; };
    // The two alert rows swap the same pair of titles, plain and UTF-8 non-ASCII, so whichever
    // kind comes later decides, in both orders.
    const Row rows[] = {
        { "knob with value box",   [] { return sliderScene (std::make_shared<TorVanKnob> (true, "Min", "Max", true, false, true), juce::Slider::RotaryHorizontalVerticalDrag, 200, 200); } },
        { "knob without box",      [] { return sliderScene (std::make_shared<TorVanKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, 200, 200); } },
        { "marker knob",           [] { return sliderScene (std::make_shared<TorVanMarkerKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, 200, 200); } },
        { "pan knob",              [] { return sliderScene (std::make_shared<TorVanPanKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, 200, 200); } },
        { "fader with value box",  [] { return sliderScene (std::make_shared<TorVanSlider> ("-10", "+10", true, true), juce::Slider::LinearVertical, 100, 400); } },
        { "fader without box",     [] { return sliderScene (std::make_shared<TorVanSlider> ("-INF", "+6dB", false, false), juce::Slider::LinearVertical, 100, 400); } },
        { "horizontal fader",      [] { return sliderScene (std::make_shared<TorVanSlider>(), juce::Slider::LinearHorizontal, 300, 80); } },
        { "voice selector",        [] { return sliderScene (std::make_shared<VoiceSelectKnob> (juce::StringArray { "Clean", "Lead" }, StyleDrawing::red), juce::Slider::RotaryHorizontalVerticalDrag, 300, 200); } },
        { "text button off",       [] { return buttonScene (std::make_shared<TorVanTextButton>(), false); } },
        { "text button on",        [] { return buttonScene (std::make_shared<TorVanTextButton>(), true); } },
        { "round button",          [] { return buttonScene (std::make_shared<ButtonWithOutline>(), true); } },
        { "app button",            [] { return buttonScene (std::make_shared<WendlebryLookAndFeel>(), true); } },
        { "combo, nothing chosen", [] { return comboScene (true); } },
        { "combo, item chosen",    [] { return comboScene (false); } },
        { "alert, later non-ASCII", [] { return alertScene ("Hello", "Caf\xc3\xa9"); } },
        { "alert, later plain",    [] { return alertScene ("Caf\xc3\xa9", "Hello"); } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        auto scene = row.make();
        const auto before = scene.state();

        // The painted image is discarded. The second drawing catches a change that only a repeated
        // paint would make, such as state set lazily on the first one.
        PixelProbe::snapshot (*scene.control);
        EXPECT_EQ (scene.state(), before) << "first drawing";
        PixelProbe::snapshot (*scene.control);
        EXPECT_EQ (scene.state(), before) << "second drawing";
    }
}

// The one state a drawing sets: an editor outside an alert window takes the
// application font at 16 px for typing and its placeholder when its outline
// is first drawn, whatever its text; later drawings change nothing.
TEST (DrawingState, AnEditorOutsideAnAlertTakesTheEditorFontAtItsFirstDrawing)
{
    // Empty, plain and non-ASCII text must all end on the same font, since the font must not
    // depend on the text.
    for (const char* text : { "", "Gig", "Caf\xc3\xa9" })
    {
        SCOPED_TRACE (text);
        auto scene = editorScene (text);
        auto& editor = static_cast<juce::TextEditor&> (*scene.control);
        // Precondition for the test to mean anything: before drawing, the editor does not already
        // hold the editor font.
        ASSERT_NE (editor.getFont(), getTextEditorFont());

        PixelProbe::snapshot (editor);
        EXPECT_EQ (editor.getFont(), getTextEditorFont()) << editor.getFont().toString();
        EXPECT_EQ (editor.getFont().getTypefaceName(), juce::String (appFontTypefaceName));
        // Letters as wide as the application font's at 16 px: the taller
        // line leaves their size alone.
        EXPECT_NEAR (editor.getFont().getStringWidthFloat ("Gig jumps"),
                     getAppFont().withHeight (16.0f).getStringWidthFloat ("Gig jumps"), 0.01f);

        // The state after the first drawing is the baseline; a second drawing must leave it
        // unchanged.
        const auto settled = scene.state();
        PixelProbe::snapshot (editor);
        EXPECT_EQ (scene.state(), settled) << "second drawing";
    }
}
