#include "patches/FindPanel.h"

#include "base/TextEditorFont.h"
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace findPanelTests
{

namespace
{
    void pump() { UiTestHelpers::deliverPending(); }

    // Types one key into the box at that time of its clock.
    void typeAt (FindPanel& box, double& clock, double at, const juce::String& key)
    {
        clock = at;
        box.openEditor().insertTextAtCaret (key);
        pump();   // the editor reports its change asynchronously
    }

    // The desktop polls the pointer on its own timer (privately inherited),
    // which runs exactly while some global mouse listener exists; every text
    // editor is one.
    bool desktopPollsThePointer()
    {
        return ((juce::Timer&) juce::Desktop::getInstance()).isTimerRunning();
    }

    int countTextEditorsIn (juce::Component& c)
    {
        int n = dynamic_cast<juce::TextEditor*> (&c) != nullptr ? 1 : 0;
        for (auto* child : c.getChildren())
            n += countTextEditorsIn (*child);
        return n;
    }

    bool editorHasFocus (FindPanel& box)
    {
        return box.getEditor() != nullptr && box.getEditor()->hasKeyboardFocus (true);
    }

    // A window on the desktop holding the box and something else that takes
    // the keyboard focus; clicks and keys go through the window's peer as the
    // platform delivers them. Other test programs share the display: their
    // windows may cover this one or take the focus for a moment, so the
    // focusing steps try again (raising the window) until the focus lands.
    struct FocusRig
    {
        FocusRig()
        {
            // Out of the way of the windows other tests watch for repaints.
            window.setBounds (1020, 940, 240, 60);
            box.setBounds (10, 10, 200, 22);
            other.setBounds (10, 40, 200, 14);
            other.setWantsKeyboardFocus (true);
            window.addAndMakeVisible (box);
            window.addAndMakeVisible (other);
            window.addToDesktop (0);
            window.setVisible (true);
            UiTestHelpers::pumpUntil ([this] { return window.getPeer() != nullptr && window.isShowing(); });
            pump();
        }

        ~FocusRig()
        {
            window.removeFromDesktop();
        }

        void clickBox (juce::ModifierKeys button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
        {
            auto* peer = window.getPeer();
            const juce::Point<float> at (30.0f, 20.0f);
            const auto time = juce::Time::currentTimeMillis();
            const auto pressure = juce::MouseInputSource::defaultPressure;
            const auto orientation = juce::MouseInputSource::defaultOrientation;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, pressure, orientation, time);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, button, pressure, orientation, time + 1);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, pressure, orientation, time + 2);
            pump();
        }

        // Keys go to the component holding the focus; '\b' is a backspace.
        void type (const juce::String& text)
        {
            for (auto c : text)
                window.getPeer()->handleKeyPress (c == '\b' ? juce::KeyPress (juce::KeyPress::backspaceKey)
                                                             : juce::KeyPress ((int) c, {}, c));
            pump();
        }

        bool retryUntil (const std::function<void()>& step, const std::function<bool()>& landed)
        {
            for (int attempt = 0; attempt < 40; ++attempt)
            {
                window.toFront (false);
                step();
                if (UiTestHelpers::pumpUntil (landed, 250))
                    return true;
            }
            return false;
        }

        bool focusBoxByClick()    { return retryUntil ([this] { clickBox(); }, [this] { return editorHasFocus (box); }); }
        bool focusBoxByKeyboard() { return retryUntil ([this] { box.grabKeyboardFocus(); }, [this] { return editorHasFocus (box); }); }
        bool focusOther()         { return retryUntil ([this] { other.grabKeyboardFocus(); }, [this] { return other.hasKeyboardFocus (false); }); }

        juce::Component window, other;
        FindPanel box;
    };

    // How many pixels of two pictures of the same size differ.
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return -1;

        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++n;
        return n;
    }

    // The rows of the box's inside (within its 2-pixel outline) that its
    // white text leaves free above and below itself.
    struct FreeRows { int above = -1, below = -1; };

    FreeRows freeRowsAroundText (const juce::Image& image)
    {
        const int top = 2, bottom = image.getHeight() - 2;
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 4; x < image.getWidth() - 4; ++x)
                if (PixelProbe::isWhitish (image.getPixelAt (x, y)))
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }

        if (first < 0)
            return {};
        return { first - top, bottom - 1 - last };
    }

    // The program's language for the life of the object, as the settings
    // choose it at start-up.
    struct ScopedLanguage
    {
        ScopedLanguage (const char* data, int size)
        {
            juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 (data, size), false));
        }
        ~ScopedLanguage()  { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    };
}

// The placeholder and what is typed sit in the middle of the 22-pixel box,
// as many free rows above as below (one more on one side at most), whether
// the box is idle, open or holds text, in English and in Spanish.
TEST (FindPanel, ItsTextSitsInTheMiddleOfTheBox)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;

    for (const juce::String language : { "English", "Spanish" })
    {
        std::unique_ptr<ScopedLanguage> translated;
        if (language == "Spanish")
            translated = std::make_unique<ScopedLanguage> (BinaryData::Spanish_txt, BinaryData::Spanish_txtSize);
        const auto placeholder = TRANS (UiStrings::filterPlaceholder);
        EXPECT_EQ (placeholder, language == "Spanish" ? "Filtrar..." : "Filter...");

        FindPanel box;
        box.setSize (200, 22);
        const auto snapshot = [&box]
        {
            // The editor takes the house font at its first drawing and shows it at the next.
            box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
            return box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
        };

        const auto idle = snapshot();
        PixelProbe::keep (idle, "find-box-idle-" + language + ".png");

        box.openEditor();
        const auto open = snapshot();

        box.openEditor().setText (language == "Spanish" ? "Brillante" : "Clean Tone");
        const auto typed = snapshot();
        PixelProbe::keep (typed, "find-box-typed-" + language + ".png");

        const std::pair<const char*, juce::Image> drawings[] = { { "idle", idle }, { "open", open }, { "typed", typed } };
        for (const auto& [what, image] : drawings)
        {
            const auto free = freeRowsAroundText (image);
            ASSERT_GE (free.above, 0) << language << " " << what << ": no text drawn";
            EXPECT_GE (free.above, 2) << language << " " << what;
            EXPECT_LE (std::abs (free.above - free.below), 1)
                << language << " " << what << ": " << free.above << " rows free above, " << free.below << " below";
        }
    }
}

TEST (FindPanel, IdleItHoldsNoEditorAndLeavesTheDesktopAlone)
{
    const auto polledBefore = desktopPollsThePointer();
    {
        FindPanel box;
        box.setSize (200, 22);
        pump();

        EXPECT_EQ (box.getEditor(), nullptr);
        EXPECT_EQ (countTextEditorsIn (box), 0);
        EXPECT_EQ (desktopPollsThePointer(), polledBefore);
        EXPECT_FALSE (box.isTimerRunning());
        EXPECT_TRUE (box.getWantsKeyboardFocus());

        // The editor it makes is the text editor's whole cost; the probe sees it.
        box.openEditor();
        EXPECT_EQ (countTextEditorsIn (box), 1);
        EXPECT_TRUE (desktopPollsThePointer());
        EXPECT_FALSE (box.getWantsKeyboardFocus());   // the editor takes its place in the focus order
    }
    EXPECT_EQ (desktopPollsThePointer(), polledBefore);
}

TEST (FindPanel, UsingTheBoxOpensAFocusedEditorThatFilters)
{
    struct Case { const char* name; bool byClick; };
    const Case cases[] = { { "a click on the box", true },
                           { "the keyboard focus reaching it", false } };

    for (const auto& c : cases)
    {
        const auto polledBefore = desktopPollsThePointer();
        {
            FocusRig rig;
            juce::StringArray reports;
            rig.box.onFilterChanged = [&] (const juce::String& text) { reports.add (text); };

            ASSERT_TRUE (c.byClick ? rig.focusBoxByClick() : rig.focusBoxByKeyboard()) << c.name;
            EXPECT_EQ (countTextEditorsIn (rig.box), 1) << c.name;
            EXPECT_EQ (rig.box.getEditor()->getBounds(), rig.box.getLocalBounds()) << c.name;

            rig.type ("lead");
            EXPECT_EQ (rig.box.getEditor()->getText(), "lead") << c.name;
            EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! reports.isEmpty(); })) << c.name;
            EXPECT_EQ (reports, juce::StringArray ("lead")) << c.name;

            // Another click while it is open leaves that editor in place.
            auto* editor = rig.box.getEditor();
            rig.clickBox();
            EXPECT_EQ (rig.box.getEditor(), editor) << c.name;
        }
        EXPECT_EQ (desktopPollsThePointer(), polledBefore) << c.name;
    }
}

TEST (FindPanel, FocusLeavingAnEmptyBoxDropsItsEditor)
{
    struct Case { const char* name; juce::String typed; bool keepsEditor; };
    const Case cases[] = { { "nothing typed", {}, false },
                           { "typed and erased", "ab\b\b", false },
                           { "holding a filter", "ab", true } };

    for (const auto& c : cases)
    {
        FocusRig rig;
        const auto polledIdle = desktopPollsThePointer();
        ASSERT_TRUE (rig.focusBoxByClick()) << c.name;
        rig.type (c.typed);

        if (c.keepsEditor)
        {
            ASSERT_TRUE (rig.focusOther()) << c.name;
            pump();
            ASSERT_NE (rig.box.getEditor(), nullptr) << c.name;
            EXPECT_EQ (rig.box.getEditor()->getText(), c.typed) << c.name;
            continue;
        }

        // (Should another program take the focus and give it back meanwhile,
        // the window hands it to the editor again: then it leaves once more.)
        ASSERT_TRUE (rig.retryUntil ([&] { rig.other.grabKeyboardFocus(); },
                                     [&] { return rig.box.getEditor() == nullptr; })) << c.name;
        EXPECT_EQ (countTextEditorsIn (rig.box), 0) << c.name;
        EXPECT_EQ (desktopPollsThePointer(), polledIdle) << c.name;
        EXPECT_TRUE (rig.box.getWantsKeyboardFocus()) << c.name;

        // And the box opens again the next time.
        EXPECT_TRUE (rig.focusBoxByClick()) << c.name;
    }
}

TEST (FindPanel, AnEditorTheFocusNeverReachedGoesWhenTheFocusMovesElsewhere)
{
    // An editor made without the focus (a right click opens the editor's
    // menu even when the window could not take the focus).
    FocusRig rig;
    rig.box.openEditor();
    ASSERT_TRUE (rig.focusOther());
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return rig.box.getEditor() == nullptr; }));
    EXPECT_TRUE (rig.box.getWantsKeyboardFocus());
}

TEST (FindPanel, IdleItLooksLikeItsIdleEditor)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;

    // The editor as the box made it before it made it on demand.
    auto editorAlone = [] (int w, int h)
    {
        juce::TextEditor editor;
        editor.setMultiLine (false);
        editor.setJustification (juce::Justification::centredLeft);
        editor.setIndents (4, 0);
        editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (FindPanel::outlineColour));
        editor.setTextToShowWhenEmpty (TRANS (UiStrings::filterPlaceholder), juce::Colour (FindPanel::placeholderColour));
        editor.setSize (w, h);
        // Its first drawing gives it the house font; the second shows it.
        editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    };

    const juce::Rectangle<int> sizes[] = { { 0, 0, 200, 22 }, { 0, 0, 296, 24 }, { 0, 0, 60, 18 } };
    for (const auto& size : sizes)
    {
        FindPanel box;
        box.setSize (size.getWidth(), size.getHeight());
        const auto idle = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);

        EXPECT_EQ (differingPixels (idle, editorAlone (size.getWidth(), size.getHeight())), 0) << size.toString();

        // The box's own editor, open but unfocused (no caret), looks the same
        // once drawn, and types in the application font at 16 px.
        auto& editor = box.openEditor();
        box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (differingPixels (idle, box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f)), 0) << size.toString();
        EXPECT_EQ (editor.getFont(), getCentredTextEditorFont (size.getHeight() - editor.getBorder().getTopAndBottom()));
    }
}

TEST (FindPanel, ReportsOncePausedAfterTheLastKey)
{
    FindPanel box;
    box.setSize (200, 22);
    double clock = 0.0;
    box.setClock ([&] { return clock; });
    juce::StringArray reports;
    box.onFilterChanged = [&] (const juce::String& text) { reports.add (text); };

    EXPECT_EQ (box.openEditor().getTextToShowWhenEmpty(), TRANS (UiStrings::filterPlaceholder));

    typeAt (box, clock, 1000.0, "a");
    typeAt (box, clock, 1100.0, "b");
    typeAt (box, clock, 1200.0, "c");
    EXPECT_TRUE (box.isTimerRunning());

    // The timer firing before the pause is over changes nothing.
    clock = 1449.0;
    box.timerCallback();
    EXPECT_TRUE (reports.isEmpty());
    EXPECT_TRUE (box.isTimerRunning());

    clock = 1450.0;
    box.timerCallback();
    EXPECT_EQ (reports, juce::StringArray ("abc"));
    EXPECT_FALSE (box.isTimerRunning());

    clock = 3000.0;
    box.timerCallback();
    EXPECT_EQ (reports.size(), 1);
}

TEST (FindPanel, WithoutACallbackItStaysSilent)
{
    FindPanel box;
    double clock = 0.0;
    box.setClock ([&] { return clock; });
    typeAt (box, clock, 0.0, "x");

    clock = 250.0;
    box.timerCallback();
    EXPECT_FALSE (box.isTimerRunning());
    EXPECT_FALSE (box.isWaitingToReport());
}

TEST (FindPanel, ItsOwnTimerDeliversTheText)
{
    FindPanel box;
    juce::StringArray reports;
    box.onFilterChanged = [&] (const juce::String& text) { reports.add (text); };

    box.openEditor().insertTextAtCaret ("ab");
    box.openEditor().insertTextAtCaret ("c");
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! reports.isEmpty(); }));
    EXPECT_FALSE (box.isWaitingToReport());   // nothing more can come
    pump();
    EXPECT_EQ (reports, juce::StringArray ("abc"));
}
} // namespace findPanelTests
