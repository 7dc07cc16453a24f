#include "widgets/AlertEditorFonts.h"

#include "base/AppFonts.h"
#include "base/TextEditorFont.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <algorithm>
#include <cmath>

void AlertEditorFonts::attachTo (juce::AlertWindow& window)
{
    // Deleted in componentBeingDeleted.
    new AlertEditorFonts (window);
}

void AlertEditorFonts::apply (juce::TextEditor& editor)
{
    const auto text = editor.getText();

    // To all the text, not only what is typed next: one name in one face
    // and size, whatever font its first letters were typed in. Plain text
    // keeps the window's face. What the user types is drawn on lines that
    // hold its letters, fitted to the editor's one line where it has one.
    // A text block reads like the box's message and is drawn in the
    // message's face for its own text, lines apart included.
    const auto font = editor.isReadOnly() ? alertMessageFontFor (text)
                    : fittedToOneLine (editor, withRoomForInk (text.isEmpty() || ! isPlainAsciiText (text)
                                                                   ? getAppFont().withHeight (17.5f)
                                                                   : editor.getFont()));
    if (font != editor.getFont() || font.getTypefacePtr() != editor.getFont().getTypefacePtr())
        editor.applyFontToAllText (font);

    if (! editor.isReadOnly())
        fitOneLine (editor);
}

AlertEditorFonts::AlertEditorFonts (juce::AlertWindow& windowToWatch)
    : window (&windowToWatch)
{
    windowToWatch.addComponentListener (this);
    componentChildrenChanged (windowToWatch);
}

AlertEditorFonts::~AlertEditorFonts()
{
    for (auto& editor : editors)
        if (editor != nullptr)
            editor->removeListener (this);

    if (window != nullptr)
        window->removeComponentListener (this);
}

void AlertEditorFonts::componentChildrenChanged (juce::Component& component)
{
    for (auto* child : component.getChildren())
    {
        auto* editor = dynamic_cast<juce::TextEditor*> (child);

        if (editor == nullptr
            || std::any_of (editors.begin(), editors.end(), [editor] (const auto& e) { return e.getComponent() == editor; }))
            continue;

        editors.emplace_back (editor);
        editor->addListener (this);

        // A text block comes with its text and is measured by the window
        // as soon as it is added: decide now, before that.
        if (editor->isReadOnly())
        {
            apply (*editor);
            continue;
        }

        // The window adds an editor before it fills in the first text and
        // before the owner sets its own font: decide once they are done.
        juce::Component::SafePointer<juce::TextEditor> added (editor);
        juce::MessageManager::callAsync ([added]
        {
            if (added != nullptr)
                apply (*added);
        });
    }
}

void AlertEditorFonts::textEditorTextChanged (juce::TextEditor& editor)
{
    apply (editor);
}

void AlertEditorFonts::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    window = nullptr;
    delete this;
}

void fitOneLine (juce::TextEditor& editor)
{
    const auto inside = editor.getHeight() - editor.getBorder().getTopAndBottom();
    const auto line = (int) std::ceil (editor.getFont().getHeight());
    if (! editor.isMultiLine() && inside > 0 && editor.getTopIndent() + line > inside)
        editor.setIndents (editor.getLeftIndent(), juce::jmax (0, (inside - line) / 2));
}

juce::Font fittedToOneLine (const juce::TextEditor& editor, const juce::Font& font)
{
    if (editor.isMultiLine())
        return font;

    // The whole height inside the border: fitOneLine then lowers a top
    // indent the line no longer leaves room for.
    return fittedToOneLine (font, editor.getHeight() - editor.getBorder().getTopAndBottom());
}
