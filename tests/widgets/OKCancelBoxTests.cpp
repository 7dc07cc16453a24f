#include <gtest/gtest.h>

#include "widgets/OKCancelBox.h"
#include "rigs/UiTestHelpers.h"

#include <atomic>
#include <thread>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace oKCancelBoxTests
{

using namespace juce;
using namespace UiTestHelpers;

namespace
{
    // Answers the next box that opens on the message thread by clicking the
    // button with the given caption, and records what the box looked like.
    struct Answerer
    {
        explicit Answerer (String captionToClick) : caption (std::move (captionToClick)) {}

        void armOnMessageThread()
        {
            MessageManager::callAsync ([this] { tryAnswer(); });
        }

        void tryAnswer()
        {
            if (auto* alert = currentModalAlert())
            {
                title = alert->getName();
                centre = alert->getScreenBounds().getCentre();

                for (auto* child : alert->getChildren())
                {
                    if (auto* b = dynamic_cast<TextButton*> (child))
                    {
                        captions.add (b->getButtonText());
                        buttonsRight = jmax (buttonsRight, b->getRight());
                        buttonsTop = b->getY();
                    }
                }

                alertSize = { alert->getWidth(), alert->getHeight() };

                if (beforeAnswer != nullptr)
                    beforeAnswer();

                clicked = caption.isNotEmpty() && clickAlertButton (*alert, caption);
                return;
            }

            armOnMessageThread();
        }

        String caption;                        // empty: click nothing
        std::function<void()> beforeAnswer;    // runs once the box is open
        String title;
        StringArray captions;
        Point<int> centre;
        Point<int> alertSize;
        int buttonsRight = 0, buttonsTop = 0;
        bool clicked = false;
    };

    struct Outcome
    {
        std::atomic<int> ok { 0 }, cancel { 0 };
        std::atomic<bool> onMessageThread { false };

        std::function<void()> okCallback()
        {
            return [this] { onMessageThread = MessageManager::existsAndIsCurrentThread(); ++ok; };
        }

        std::function<void()> cancelCallback()
        {
            return [this] { ++cancel; };
        }
    };
}

class MessageBoxTest : public ::testing::Test
{
protected:
    ScopedAppLookAndFeel lookAndFeel;
};

TEST_F (MessageBoxTest, OnTheMessageThreadItReturnsAfterTheAnswer)
{
    struct Case { bool hasCancel; const char* click; bool setOk; int ok; int cancel; };
    const Case cases[] = {
        { false, "OK", true, 1, 0 },        // single button: result 0 counts as OK
        { true, "OK", true, 1, 0 },
        { true, "CANCEL", true, 0, 1 },
        { true, "OK", false, 0, 1 },        // OK without onOk runs onCancel
        { false, "OK", false, 0, 1 },
    };

    for (const auto& c : cases)
    {
        Outcome outcome;
        Answerer answerer (c.click);
        answerer.armOnMessageThread();

        showMessageBox ("Question", "Proceed?", 1, {}, c.hasCancel, false,
                        c.setOk ? outcome.okCallback() : std::function<void()> {}, outcome.cancelCallback());

        EXPECT_TRUE (answerer.clicked);
        EXPECT_EQ (outcome.ok.load(), c.ok) << c.click << " cancel=" << c.hasCancel;
        EXPECT_EQ (outcome.cancel.load(), c.cancel) << c.click << " cancel=" << c.hasCancel;
        EXPECT_EQ (currentModalAlert(), nullptr);
    }
}

TEST_F (MessageBoxTest, CaptionsAreUpperCasedAndOkDefaultsToTheTranslatedText)
{
    Answerer answerer ("CANCEL");
    answerer.armOnMessageThread();
    showMessageBox ("Save changes", "Text", 2, {}, true, true);   // always on top

    EXPECT_EQ (answerer.title, "SAVE CHANGES");
    EXPECT_EQ (answerer.captions, StringArray ({ "OK", "CANCEL" }));

    // Shown on screen, the row keeps its place: right-aligned, 50 pixels up.
    EXPECT_EQ (answerer.buttonsRight, answerer.alertSize.x - 40);
    EXPECT_EQ (answerer.buttonsTop, answerer.alertSize.y - 50);

    Answerer custom ("LOAD ANYWAY");
    custom.armOnMessageThread();
    showMessageBox ("t", "m", 2, "Load Anyway", true, false);
    EXPECT_EQ (custom.captions, StringArray ({ "LOAD ANYWAY", "CANCEL" }));
}

// The box runs its modal loop inside whatever loop the message thread is
// pumping, so the tests answer it from a message posted into that loop.
TEST_F (MessageBoxTest, FromAWorkerThreadItBlocksUntilAnswered)
{
    Outcome outcome;
    std::atomic<bool> returned { false }, returnedBeforeAnswer { true };

    Answerer answerer ("OK");
    answerer.beforeAnswer = [&]
    {
        // Nothing comes after a wrong early return but the return itself
        // (the worker does nothing more), so the box stays unanswered a
        // moment to give such a return the time to show.
        Thread::sleep (100);
        returnedBeforeAnswer = returned.load();
    };
    answerer.armOnMessageThread();

    std::thread worker ([&]
    {
        showMessageBox ("Worker", "Waiting", 3, {}, false, false, outcome.okCallback(), outcome.cancelCallback());
        returned = true;
    });

    EXPECT_TRUE (pumpUntil ([&] { return returned.load(); }));
    worker.join();

    EXPECT_TRUE (answerer.clicked);
    EXPECT_FALSE (returnedBeforeAnswer.load());
    EXPECT_EQ (outcome.ok.load(), 1);
    EXPECT_EQ (outcome.cancel.load(), 0);
    EXPECT_TRUE (outcome.onMessageThread.load());
}

TEST_F (MessageBoxTest, AWorkerAskedToExitGivesUpWithoutCallbacks)
{
    struct Worker : public Thread
    {
        Worker() : Thread ("box worker") {}

        void run() override
        {
            showMessageBox ("Worker", "Waiting", 2, {}, true, false, outcome.okCallback(), outcome.cancelCallback());
            returned = true;
        }

        Outcome outcome;
        std::atomic<bool> returned { false };
    } worker;

    // Asked to exit while its box is open and unanswered.
    Answerer answerer ({});
    answerer.beforeAnswer = [&] { worker.signalThreadShouldExit(); };
    answerer.armOnMessageThread();

    worker.startThread();
    EXPECT_TRUE (pumpUntil ([&] { return worker.returned.load() && currentModalAlert() == nullptr; }));
    EXPECT_TRUE (worker.waitForThreadToExit (TestTime::limitMs()));

    EXPECT_FALSE (answerer.title.isEmpty());
    EXPECT_EQ (worker.outcome.ok.load(), 0);
    EXPECT_EQ (worker.outcome.cancel.load(), 0);
}

TEST_F (MessageBoxTest, BoxCentresOnWhatTheHookHandsIn)
{
    DocumentWindow mainWindow ("Main", Colours::black, 0, true);
    mainWindow.setBounds (100, 120, 400, 300);
    mainWindow.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return mainWindow.isShowing(); }));

    struct ScopedHook
    {
        explicit ScopedHook (OKCancelBox::CentreHook hook) { OKCancelBox::setCentreHook (std::move (hook)); }
        ~ScopedHook() { OKCancelBox::setCentreHook ({}); }
    };

    const auto area = Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const Point<int> displayCentre { area.getX() + area.getWidth() / 2, area.getY() + area.getHeight() / 2 };

    // Started: the main window the hook hands in. Still starting (the hook
    // answers null) or no hook at all: the main display's centre, even with
    // a window showing.
    struct Case { const char* what; bool withHook; Component* answer; Point<int> expected; };
    const Case cases[] = {
        { "started", true, &mainWindow, mainWindow.getScreenBounds().getCentre() },
        { "starting", true, nullptr, displayCentre },
        { "no hook", false, nullptr, displayCentre },
    };

    for (const auto& c : cases)
    {
        ScopedHook hook (c.withHook ? OKCancelBox::CentreHook ([answer = c.answer] { return answer; })
                                    : OKCancelBox::CentreHook());
        Answerer answerer ("OK");
        answerer.armOnMessageThread();
        showMessageBox ("t", "m", 0, {}, false, true);
        EXPECT_TRUE (answerer.centre.getDistanceFrom (c.expected) <= 1)
            << c.what << ": " << answerer.centre.toString() << " vs " << c.expected.toString();
    }
}
} // namespace oKCancelBoxTests
