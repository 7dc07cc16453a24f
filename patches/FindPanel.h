#pragma once

#include "patches/model/FilterDebounce.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The find box of a patch-library section: a one-line editor showing
// "Filter..." while empty. It reports its text once typing pauses for 250 ms
// (onFilterChanged), so a list is not filtered again at every key. While its
// editor has the keyboard focus a thin red outline marks it. Message thread.
//
// A text editor costs something while it merely exists: it listens to every
// mouse event on the desktop, which keeps the desktop polling the pointer,
// and its caret runs a timer. So the box makes its editor only when it is
// used (a click on it, or the keyboard focus reaching it) and drops it again
// once the focus leaves it empty; meanwhile the box paints itself as the idle
// editor looks.
class FindPanel : public juce::Component,
                  public juce::Timer,
                  public juce::FocusChangeListener,
                  private juce::AsyncUpdater
{
public:
    static constexpr int pauseMs = 250;
    static constexpr juce::uint32 outlineColour = 0xff575556;
    static constexpr juce::uint32 focusColour = 0xffd80a2e;
    static constexpr juce::uint32 placeholderColour = 0xffffffff;

    FindPanel();
    ~FindPanel() override;

    // Called with the editor's whole text after a pause in typing; with
    // nothing set, the text is ignored.
    std::function<void (const juce::String&)> onFilterChanged;

    // The clock the pause is measured with, in milliseconds (tests set their own).
    void setClock (std::function<double()> newClock);

    // The editor while the box is in use, or null while it is idle.
    juce::TextEditor* getEditor() const noexcept  { return editor.get(); }

    // Makes the editor if the box has none (without moving the keyboard
    // focus) and returns it. It stays until the focus leaves it empty.
    juce::TextEditor& openEditor();

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override;
    void timerCallback() override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

    bool isWaitingToReport() const noexcept { return debounce.isWaiting(); }

private:
    void setPlaceholder();
    void textEdited();
    void editorFocusLost();
    void handleAsyncUpdate() override;

    std::unique_ptr<juce::TextEditor> editor;
    FilterDebounce debounce { (double) pauseMs };
    std::function<double()> clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FindPanel)
};
