#include "patches/FindPanel.h"

#include "base/TextEditorFont.h"
#include "base/UiStrings.h"

namespace
{
    // The framework's text editor, as this box uses it: its text indents and
    // the border around its text area. The editor centres its line in the
    // height below the top indent: without one the line, and the placeholder
    // drawn the same way, sit in the middle of the box.
    constexpr int leftIndent = 4, topIndent = 0;
    const juce::BorderSize<int> editorBorder { 1, 1, 1, 3 };
}

FindPanel::FindPanel()
    : clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    // Idle, the box itself takes the focus (by click or key) and hands it to
    // the editor it makes then.
    setWantsKeyboardFocus (true);
    setMouseCursor (juce::MouseCursor::IBeamCursor);

    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FindPanel::~FindPanel()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopTimer();
    cancelPendingUpdate();

    // The editor goes while the box is whole; a focused editor hands the focus
    // up, and the box must not take it (and make another editor) meanwhile.
    setWantsKeyboardFocus (false);
    if (editor != nullptr)
    {
        editor->onTextChange = nullptr;
        editor->onFocusLost = nullptr;
        editor.reset();
    }
}

void FindPanel::setClock (std::function<double()> newClock)
{
    clock = std::move (newClock);
}

juce::TextEditor& FindPanel::openEditor()
{
    if (editor == nullptr)
    {
        // While the editor exists the box leaves the focus order to it, so
        // Shift+Tab from the editor does not land on the box again.
        setWantsKeyboardFocus (false);

        editor = std::make_unique<juce::TextEditor>();
        editor->setMultiLine (false);
        editor->setJustification (juce::Justification::centredLeft);
        editor->setIndents (leftIndent, topIndent);
        editor->setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineColour));
        editor->onTextChange = [this] { textEdited(); };
        editor->onFocusLost = [this] { editorFocusLost(); };
        editor->setBounds (getLocalBounds());
        setPlaceholder();
        addAndMakeVisible (*editor);
    }

    return *editor;
}

void FindPanel::setPlaceholder()
{
    if (editor != nullptr)
        editor->setTextToShowWhenEmpty (TRANS (UiStrings::filterPlaceholder), juce::Colour (placeholderColour));
}

void FindPanel::textEdited()
{
    debounce.textChanged (editor->getText(), clock());
    startTimer (pauseMs);
}

void FindPanel::editorFocusLost()
{
    repaint();

    // Dropped later: this runs inside the editor's own callback.
    if (editor != nullptr && editor->isEmpty())
        triggerAsyncUpdate();
}

void FindPanel::handleAsyncUpdate()
{
    if (editor == nullptr || ! editor->isEmpty() || editor->hasKeyboardFocus (true))
        return;

    editor.reset();
    setWantsKeyboardFocus (true);
    repaint();
}

void FindPanel::timerCallback()
{
    const auto now = clock();
    if (auto text = debounce.takeDue (now))
    {
        stopTimer();
        if (onFilterChanged)
            onFilterChanged (*text);
        return;
    }

    // A timer that fires early (or a clock that runs slow) waits for the rest.
    if (debounce.isWaiting())
        startTimer (juce::jmax (1, juce::roundToInt (debounce.remainingMs (now))));
    else
        stopTimer();
}

void FindPanel::resized()
{
    if (editor != nullptr)
        editor->setBounds (getLocalBounds());
}

void FindPanel::lookAndFeelChanged()
{
    setPlaceholder();
    repaint();
}

void FindPanel::paint (juce::Graphics& g)
{
    if (editor != nullptr)
        return;

    // The idle editor's face: its background, its placeholder where the
    // editor puts it, and the house outline of a text editor.
    g.fillAll (findColour (juce::TextEditor::backgroundColourId));

    const auto textArea = editorBorder.subtractedFrom (getLocalBounds());
    const juce::Rectangle<int> placeholderArea (leftIndent, topIndent,
                                                textArea.getWidth() - leftIndent, getHeight() - topIndent);
    if (! placeholderArea.isEmpty())
    {
        g.setColour (juce::Colour (placeholderColour));
        g.setFont (getCentredTextEditorFont (textArea.getHeight() - topIndent));   // what the house style gives the editor
        g.drawText (TRANS (UiStrings::filterPlaceholder), placeholderArea, juce::Justification::centredLeft, true);
    }

    g.setColour (juce::Colour (outlineColour));
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 2.0f, 2.0f);
}

void FindPanel::paintOverChildren (juce::Graphics& g)
{
    if (editor == nullptr || ! editor->hasKeyboardFocus (true))
        return;

    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    const auto corner = juce::jmin (3.0f, area.getWidth() / 2.0f, area.getHeight() / 2.0f);
    g.setColour (juce::Colour (focusColour));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void FindPanel::mouseDown (const juce::MouseEvent& e)
{
    // The click has focused the box, which made the editor (a window that
    // cannot take the focus leaves the box idle). A right click opens the
    // editor's menu (paste) as on the editor itself.
    if (e.mods.isPopupMenu())
    {
        auto& ed = openEditor();
        ed.mouseDown (e.getEventRelativeTo (&ed));
    }
}

void FindPanel::focusGained (FocusChangeType)
{
    openEditor().grabKeyboardFocus();
}

void FindPanel::globalFocusChanged (juce::Component* focusedComponent)
{
    if (editor == nullptr)
        return;

    if (focusedComponent == editor.get())
        repaint();
    else if (editor->isEmpty() && ! editor->hasKeyboardFocus (true))
        triggerAsyncUpdate();   // an empty editor the focus never reached
}
