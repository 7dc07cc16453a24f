#pragma once

#include "patches/model/FilterDebounce.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The find box of a patch-library section: a one-line editor showing
// "Filter..." while empty. It reports its text once typing pauses for 250 ms
// (onFilterChanged), so a list is not filtered again at every key. While its
// editor has the keyboard focus a thin red outline marks it. Message thread.
class FindPanel : public juce::Component,
                  public juce::Timer,
                  public juce::FocusChangeListener
{
public:
    static constexpr int pauseMs = 250;
    static constexpr juce::uint32 outlineColour = 0xff575556;
    static constexpr juce::uint32 focusColour = 0xffd80a2e;

    FindPanel();
    ~FindPanel() override;

    // Called with the editor's whole text after a pause in typing; with
    // nothing set, the text is ignored.
    std::function<void (const juce::String&)> onFilterChanged;

    // The clock the pause is measured with, in milliseconds (tests set their own).
    void setClock (std::function<double()> newClock);

    void resized() override;
    void lookAndFeelChanged() override;
    void paintOverChildren (juce::Graphics&) override;
    void timerCallback() override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

    bool isWaitingToReport() const noexcept { return debounce.isWaiting(); }

    juce::TextEditor editor;

private:
    void setPlaceholder();
    void textEdited();

    FilterDebounce debounce { (double) pauseMs };
    std::function<double()> clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FindPanel)
};
