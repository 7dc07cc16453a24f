#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A single message box: the default look-and-feel makes the alert window,
// which runs modally on the message thread, followed by the
// callback that matches the answer. The box is a component that is never
// shown itself: it holds the request and the alert window built from it.
// Built, run and deleted on the message thread; showMessageBox posts a
// request from another thread there whole. abandon alone may be called from
// another thread.
class OKCancelBox : public juce::Component
{
public:
    OKCancelBox (juce::String titleText, juce::String messageText, int iconType,
                 juce::String okText, bool hasCancel, bool alwaysOnTop);

    // Message thread only. Comes back after the answer and its callback. OK
    // means result 1, or the single button of a box without
    // Cancel; OK runs onOk, or onCancel when onOk is empty; any other
    // answer runs onCancel.
    void runModal();

    // For a caller that gives up waiting (any thread): from now on runModal
    // runs no callback. Returns true when a callback had already started, so
    // the caller must wait for it to finish.
    bool abandon();

    // Message thread: ends an open window's modal loop as if Cancel had been
    // pressed.
    void closeWindow();

    std::function<void()> onOk;
    std::function<void()> onCancel;

    // OK destroys something (ModalLoop::Answer::onlyFreshKeys): no key
    // pressed before the box could be seen answers it. Before runModal.
    bool onlyFreshKeys = false;

    // What a box centres on: the application fills it at start-up with its
    // main window, answering null until start-up is over; without a hook or
    // a component a box centres on the primary display. Message thread.
    using CentreHook = std::function<juce::Component*()>;
    static void setCentreHook (CentreHook hook);

    // The open window, for tests that answer it; null when none is open.
    juce::AlertWindow* getAlertWindow() const noexcept  { return alertWindow.get(); }

private:
    std::unique_ptr<juce::AlertWindow> alertWindow;
    juce::String titleText;
    juce::String messageText;
    juce::String okText;
    bool hasCancel;
    bool alwaysOnTop;
    int iconType;
    juce::CriticalSection stateLock;
    bool abandoned = false, callbackStarted = false;

    void centreWindow();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OKCancelBox)
};

// A notice or a yes/no question for the user; callable on any thread.
// iconType: 0 none, 1 question, 2 warning, 3 information. An empty okText
// shows the translated "OK"; the second button is the translated "Cancel".
// Returns after the user has answered and the matching callback has run on
// the message thread. Called on the message thread, it runs the box at once
// in a nested modal loop. Called from another thread, it waits for the
// answer, but gives up (closing the box, running no callback) when that
// thread is asked to exit or the message loop stops, so shutdown never hangs
// on an unanswered box. Must not be called while holding the message-manager
// lock.
void showMessageBox (juce::String titleText, juce::String messageText, int iconType,
                     juce::String okText, bool hasCancel, bool alwaysOnTop,
                     std::function<void()> onOk = {}, std::function<void()> onCancel = {});

// The same notice without waiting: the box is shown from the message loop
// once the caller has returned (not inside a modal hand-over of its own).
// Any thread.
void postMessageBox (juce::String titleText, juce::String messageText, int iconType, bool alwaysOnTop);

// The boxes asked for and not answered yet: open, waiting on another thread
// to be shown, or posted. What may open in their place (a file handed over)
// waits while there are any. Any thread.
int messageBoxesAsked() noexcept;

// A question whose OK destroys something the user keeps (a file overwritten,
// deleted, or moved to the trash): a warning with okText and Cancel, as
// showMessageBox asks it, that takes a key only once the user could see it
// (FreshKeys), so a key meant for the window before never answers it. True
// for okText. Any thread, as showMessageBox.
bool confirmDestroying (juce::String titleText, juce::String messageText, juce::String okText, bool alwaysOnTop);
