#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Chooses the font of the text editors of one alert window: the application
// font at 17.5, for all the text and what is typed next, while an editor is
// empty or holds text that is not plain ASCII, else the font its owner gave
// it. A text block (a read-only editor the window sizes to its text) takes
// the message font its own text asks for (alertMessageFontFor), at once when
// it is added: the window measures it right after, so it is sized in the face
// it is drawn in. Decided when an editor is added and whenever its text
// changes, never while it paints. The look-and-feel attaches one to each
// alert window it creates; it goes with the window. Message thread.
class AlertEditorFonts : private juce::ComponentListener,
                         private juce::TextEditor::Listener
{
public:
    static void attachTo (juce::AlertWindow& window);

    // The rule itself, applied to one editor now.
    static void apply (juce::TextEditor& editor);

private:
    explicit AlertEditorFonts (juce::AlertWindow& window);
    ~AlertEditorFonts() override;

    void componentChildrenChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    juce::Component::SafePointer<juce::Component> window;
    std::vector<juce::Component::SafePointer<juce::TextEditor>> editors;

    JUCE_DECLARE_NON_COPYABLE (AlertEditorFonts)
};

// A one-line editor barely taller than its font (an alert window's, a name
// edited in a table row) would stand its line below the usual top indent,
// where the descenders pass the bottom edge: the line then stands in the
// middle. An editor whose line fits keeps its indent. Message thread.
void fitOneLine (juce::TextEditor& editor);

// The font for a one-line editor: `font` itself, or as tall as the line's
// room inside the editor where its line would be taller (its letters a
// little smaller). A multi-line editor keeps `font`. Message thread.
juce::Font fittedToOneLine (const juce::TextEditor& editor, const juce::Font& font);
