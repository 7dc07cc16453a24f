/*
 * Asks the user with a message box, on the message thread whichever thread asks. showMessageBox
 * and confirmDestroying both go through runMessageBox. On the message thread it builds an
 * OKCancelBox on its stack and runs it in a nested loop. From another thread it posts a shared
 * Request whose box is built, run and deleted on the message thread, while the caller polls for
 * the answer and gives up on thread exit or quit. runModal builds the alert window, lays it out,
 * centres it and runs it through ModalLoop, then chooses the callback under stateLock so that
 * abandon can stop it. Each BoxAsked alive raises boxesAsked.
 */
#include "widgets/OKCancelBox.h"
#include "widgets/ModalLoop.h"

#include "base/UiStrings.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <atomic>

using namespace juce;

namespace
{
    OKCancelBox::CentreHook& centreHook()
    {
        static OKCancelBox::CentreHook hook;
        return hook;
    }

    // Atomic because runMessageBox and postMessageBox run on any thread.
    std::atomic<int> boxesAsked { 0 };

    struct BoxAsked
    {
        BoxAsked() noexcept  { ++boxesAsked; }
        ~BoxAsked()          { --boxesAsked; }
    };
}

int messageBoxesAsked() noexcept
{
    return boxesAsked.load();
}

void postMessageBox (String titleText, String messageText, int iconType, bool alwaysOnTop)
{
    // The BoxAsked is shared into the lambda, so the count stays raised from posting until the
    // lambda is destroyed.
    auto asked = std::make_shared<BoxAsked>();
    MessageManager::callAsync ([asked, titleText, messageText, iconType, alwaysOnTop]
    {
        // Posted calls run on the message thread, so this runs the box at once in a nested loop,
        // with no callbacks and the translated OK.
        showMessageBox (titleText, messageText, iconType, {}, false, alwaysOnTop);
    });
}

void OKCancelBox::setCentreHook (CentreHook hook)
{
    JUCE_ASSERT_MESSAGE_THREAD
    centreHook() = std::move (hook);
}

OKCancelBox::OKCancelBox (String title, String message, int icon, String ok, bool cancel, bool onTop)
    : titleText (std::move (title)),
      messageText (std::move (message)),
      okText (std::move (ok)),
      hasCancel (cancel),
      alwaysOnTop (onTop),
      iconType (icon)
{
}

void OKCancelBox::runModal()
{
    JUCE_ASSERT_MESSAGE_THREAD

    {
        const ScopedLock sl (stateLock);

        if (abandoned)
            return;
    }

    auto& lf = LookAndFeel::getDefaultLookAndFeel();
    // Two buttons with Cancel, one without. OK's answer is 1 and Cancel's is 0, as the choice of
    // callback below reads them.
    alertWindow.reset (lf.createAlertWindow (titleText, messageText,
                                             okText.isNotEmpty() ? okText : TRANS (UiStrings::ok),
                                             TRANS (UiStrings::cancel), {},
                                             (MessageBoxIconType) iconType, hasCancel ? 2 : 1, nullptr));

    // Always-on-top first: changing it makes the window lay itself out again,
    // which would undo the button row and the position.
    alertWindow->setAlwaysOnTop (alwaysOnTop);
    layOutAlertTitleWhole (*alertWindow);
    layoutAlertButtons (*alertWindow, true);
    centreWindow();

    // run answers 0 when the loop ends on a quit or when closeWindow ends it.
    const auto result = ModalLoop::run (*alertWindow, onlyFreshKeys ? ModalLoop::Answer::onlyFreshKeys
                                                                    : ModalLoop::Answer::anyKey);
    // The window is deleted before any callback runs. From here getAlertWindow answers null and
    // closeWindow does nothing.
    alertWindow = nullptr;

    {
        const ScopedLock sl (stateLock);

        // Abandoned while the box was open: no callback runs, since either one may refer to the
        // stack of a caller that has gone.
        if (abandoned)
            return;

        // Set under the lock that abandon reads it under. A caller abandoning after this point
        // gets true and waits for the callback.
        callbackStarted = true;
    }

    // A box asked without an OK action treats OK as Cancel: the caller's
    // only answer to act on is the Cancel one.
    const auto isOk = result == 1 || (result == 0 && ! hasCancel);

    // With Cancel, result 0 runs onCancel. Without Cancel, result 0 (closed, or the loop quit)
    // counts as OK. OK with no onOk falls through to onCancel.
    if (isOk && onOk != nullptr)
        onOk();
    else if (onCancel != nullptr)
        onCancel();
}

bool OKCancelBox::abandon()
{
    const ScopedLock sl (stateLock);
    abandoned = true;
    return callbackStarted;
}

void OKCancelBox::closeWindow()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (alertWindow != nullptr)
        alertWindow->exitModalState (0);
}

void OKCancelBox::centreWindow()
{
    // The hook may answer null, and then the box centres on the primary display.
    auto* centreOn = centreHook() != nullptr ? centreHook()() : nullptr;

    if (centreOn != nullptr)
    {
        alertWindow->setCentrePosition (centreOn->getScreenBounds().getCentre());
        return;
    }

    if (auto* display = Desktop::getInstance().getDisplays().getPrimaryDisplay())
    {
        // Centres on the user area. For an area at (0, 24) sized 1920×1056, the centre is (960,
        // 552).
        const auto area = display->userArea;
        alertWindow->setCentrePosition (area.getX() + area.getWidth() / 2, area.getY() + area.getHeight() / 2);
    }
}

//==============================================================================
namespace
{
    void runMessageBox (String titleText, String messageText, int iconType, String okText, bool hasCancel,
                        bool alwaysOnTop, bool onlyFreshKeys, std::function<void()> onOk, std::function<void()> onCancel);
}

void showMessageBox (String titleText, String messageText, int iconType, String okText,
                     bool hasCancel, bool alwaysOnTop, std::function<void()> onOk, std::function<void()> onCancel)
{
    runMessageBox (std::move (titleText), std::move (messageText), iconType, std::move (okText), hasCancel,
                   alwaysOnTop, false, std::move (onOk), std::move (onCancel));
}

bool confirmDestroying (String titleText, String messageText, String okText, bool alwaysOnTop)
{
    bool confirmed = false;
    // Icon 2 with Cancel and fresh keys only. Because there is a Cancel button, onOk runs only on
    // result 1, so confirmed stays false on Cancel, on abandonment or without a message manager.
    runMessageBox (std::move (titleText), std::move (messageText), 2, std::move (okText), true, alwaysOnTop, true,
                   [&confirmed] { confirmed = true; }, {});
    return confirmed;
}

namespace
{
void runMessageBox (String titleText, String messageText, int iconType, String okText, bool hasCancel,
                    bool alwaysOnTop, bool onlyFreshKeys, std::function<void()> onOk, std::function<void()> onCancel)
{
    auto* mm = MessageManager::getInstanceWithoutCreating();

    // Without a MessageManager, nothing is shown and neither callback runs.
    if (mm == nullptr)
        return;

    // Counts this box for as long as runMessageBox is on the stack, on either path.
    const BoxAsked asked;

    if (mm->isThisTheMessageThread())
    {
        OKCancelBox box (std::move (titleText), std::move (messageText), iconType, std::move (okText),
                         hasCancel, alwaysOnTop);
        box.onOk = std::move (onOk);
        box.onCancel = std::move (onCancel);
        box.onlyFreshKeys = onlyFreshKeys;
        box.runModal();
        return;
    }

    // From another thread the request is posted and this thread waits. The
    // box is built on the message thread, with everything it holds; the
    // request is shared, so that a caller that gives up leaves nothing
    // dangling: the box is then closed (or never built) and its callbacks
    // (which may refer to the caller's stack) never run.
    struct Request
    {
        String title, message, ok;
        int icon = 0;
        bool cancel = false, onTop = false, freshKeys = false;
        std::function<void()> onOk, onCancel;

        CriticalSection lock;               // `box` and `abandoned`
        std::unique_ptr<OKCancelBox> box;   // built, run and deleted on the message thread
        bool abandoned = false;
        WaitableEvent finished;
    };

    auto request = std::make_shared<Request>();
    request->title = std::move (titleText);
    request->message = std::move (messageText);
    request->ok = std::move (okText);
    request->icon = iconType;
    request->cancel = hasCancel;
    request->onTop = alwaysOnTop;
    request->freshKeys = onlyFreshKeys;
    request->onOk = std::move (onOk);
    request->onCancel = std::move (onCancel);

    // Builds the box under the lock only if the caller has not given up, but runs it outside the
    // lock so that the waiting thread can take the lock to abandon it meanwhile.
    const auto posted = MessageManager::callAsync ([request]
    {
        {
            const ScopedLock sl (request->lock);
            if (! request->abandoned)
            {
                request->box = std::make_unique<OKCancelBox> (request->title, request->message, request->icon,
                                                              request->ok, request->cancel, request->onTop);
                request->box->onOk = std::move (request->onOk);
                request->box->onCancel = std::move (request->onCancel);
                request->box->onlyFreshKeys = request->freshKeys;
            }
        }

        if (request->box != nullptr)
            request->box->runModal();

        {
            const ScopedLock sl (request->lock);
            // Cleared under the lock, so a caller abandoning later never reaches a deleted box.
            request->box = nullptr;
        }
        request->finished.signal();
    });

    // Not posted: the caller returns at once and no callback runs.
    if (! posted)
        return;

    while (! request->finished.wait (50))
    {
        // Keeps waiting in 50 ms steps unless this thread is asked to exit or the message loop has
        // stopped.
        if (! (Thread::currentThreadShouldExit() || mm->hasStopMessageBeenSent()))
            continue;

        bool callbackStarted = false;
        {
            const ScopedLock sl (request->lock);
            request->abandoned = true;
            // A box not built yet is never built now, because the posted call checks abandoned. A
            // box already built reports whether its callback has begun.
            if (request->box != nullptr)
                callbackStarted = request->box->abandon();
        }

        if (callbackStarted)
        {
            // A callback is already running on the message thread; it may
            // use the caller's data, so let it finish first.
            request->finished.wait (-1);
            return;
        }

        // No callback has started, so the caller returns at once and the open window is closed
        // later on the message thread. The shared request outlives this stack, and box is checked
        // because it may already be gone.
        MessageManager::callAsync ([request]
        {
            if (request->box != nullptr)
                request->box->closeWindow();
        });
        return;
    }
}
} // namespace
