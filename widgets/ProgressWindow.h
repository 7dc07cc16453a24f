#pragma once

#include "base/WendlebryThreadWithProgress.h"
#include "widgets/ExposedAreaRepainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The modal window that shows a long job (WendlebryThreadWithProgress): its title, a progress
// bar, an information icon, the job's status text and, when the job has one,
// a Cancel button. Escape closes it only as the shortcut of that button, so a
// window without one cannot be closed by the user. Closing it asks the job to
// stop; it then shows that the job is stopping, without its button, until the
// job has returned. The application installs forJob as the jobs' display
// maker at start-up. Message thread.
class ProgressWindow : public WendlebryThreadWithProgress::Display
{
public:
    // Lays out the window's own buttons in the application's style; filled
    // at start-up. With nothing set, the buttons keep the framework's layout.
    static void setButtonLayout (std::function<void (juce::AlertWindow&, bool clearShortcuts)> layout);

    // The display maker for WendlebryThreadWithProgress::setDisplayMaker.
    static std::unique_ptr<WendlebryThreadWithProgress::Display> forJob (WendlebryThreadWithProgress& job);

    // The window that shows a job, or null when it has none (tests).
    static ProgressWindow* of (const WendlebryThreadWithProgress& job);

    explicit ProgressWindow (const WendlebryThreadWithProgress& job);
    ~ProgressWindow() override;

    juce::AlertWindow* getAlertWindow() const noexcept  { return alertWindow.get(); }

    // The text the window shows now.
    juce::String getShownMessage() const              { return shownMessage; }

    void jobStarted (const juce::String& status) override;
    void showProgress (double fraction) override      { shownProgress = fraction; }
    void showStatus (const juce::String& status) override;
    bool closedByUser() const override;
    void showStopping() override;
    void jobEnded() override;

private:
    void layoutButtons();
    void setProgressBarShown (bool shown);
    void showMessage (const juce::String& text);

    std::unique_ptr<juce::AlertWindow> alertWindow;
    // The main window is redrawn where this window stood once it closes.
    std::unique_ptr<ExposedAreaRepainter> uncoveredArea;
    juce::String shownMessage;

    // What the progress bar reads: a copy of the job's progress taken on the
    // message thread at each tick, so the bar never reads a value the job is
    // writing.
    double shownProgress = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressWindow)
};
