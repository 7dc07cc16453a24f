#include "patches/FindPanel.h"

#include "app/base/UiStrings.h"

FindPanel::FindPanel()
    : clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    editor.setMultiLine (false);
    editor.setJustification (juce::Justification::centredLeft);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineColour));
    setPlaceholder();
    editor.onTextChange = [this] { textEdited(); };
    editor.onFocusLost = [this] { repaint(); };
    addAndMakeVisible (editor);

    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FindPanel::~FindPanel()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopTimer();
}

void FindPanel::setClock (std::function<double()> newClock)
{
    clock = std::move (newClock);
}

void FindPanel::setPlaceholder()
{
    editor.setTextToShowWhenEmpty (TRANS (UiStrings::filterPlaceholder), juce::Colour (0xffffffff));
}

void FindPanel::textEdited()
{
    debounce.textChanged (editor.getText(), clock());
    startTimer (pauseMs);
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
    editor.setBounds (getLocalBounds());
}

void FindPanel::lookAndFeelChanged()
{
    setPlaceholder();
}

void FindPanel::paintOverChildren (juce::Graphics& g)
{
    if (! editor.hasKeyboardFocus (true))
        return;

    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    const auto corner = juce::jmin (3.0f, area.getWidth() / 2.0f, area.getHeight() / 2.0f);
    g.setColour (juce::Colour (focusColour));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void FindPanel::globalFocusChanged (juce::Component* focusedComponent)
{
    if (focusedComponent == &editor)
        repaint();
}
