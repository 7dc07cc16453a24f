#include "base/UiStrings.h"
#include "support/BugReport.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/ModalScript.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace bugReportTests
{

using namespace UiTestHelpers;

namespace
{
    const juce::String issuesPath { "/repos/TarnowickDigitalTeam/WendlebryReleases/issues" };

    BugReport::Setup setupFor (const juce::String& url, const juce::String& token = "t0ken")
    {
        BugReport::Setup s;
        s.issuesUrl = url;
        s.token = token;
        s.supportEmail = "help@example.net";
        s.appVersion = "1.1.4";
        s.osName = "Linux";
        s.modelName = "Not connected";
        return s;
    }

    const juce::String formTitle = UiStrings::sendFeedback.toUpperCase();

    ModalScript::Action type (const juce::String& title, const juce::String& description, const juce::String& button)
    {
        return [=] (juce::AlertWindow& alert)
        {
            auto* titleEditor = alert.getTextEditor (UiStrings::title);
            ASSERT_NE (titleEditor, nullptr);
            titleEditor->setText (title);
            juce::TextEditor* body = nullptr;
            for (int i = 0; i < alert.getNumCustomComponents(); ++i)
                for (auto* child : alert.getCustomComponent (i)->getChildren())
                    if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                        body = editor;
            ASSERT_NE (body, nullptr);
            body->setText (description);
            clickAlertButton (alert, button);
        };
    }

    // Runs the form with the script and waits until the flow is over.
    void runFlow (const BugReport::Setup& setup, ModalScript& script)
    {
        BugReport::showBugReport (setup);
        EXPECT_TRUE (pumpUntil ([&] { return script.finished() && ModalScript::topAlert() == nullptr; }))
            << "steps done: " << script.stepsDone();
    }
}

TEST (BugReport, TheFormHasItsTitleFieldsAndButtons)
{
    ScopedAppLookAndFeel lookAndFeel;
    BugReport report (setupFor ("https://api.example.org/issues"), "kept title", "kept text");
    auto& window = report.getWindow();

    EXPECT_EQ (window.getName(), formTitle);
    EXPECT_EQ (window.getHeight(), BugReport::formHeight);
    EXPECT_EQ (report.getTitleEditor().getText(), "kept title");
    EXPECT_EQ (report.getBodyEditor().getText(), "kept text");
    EXPECT_TRUE (report.getBodyEditor().isMultiLine());
    EXPECT_TRUE (report.getBodyEditor().getReturnKeyStartsNewLine());
    EXPECT_EQ (report.getBodyEditor().getHeight(), BugReport::bodyHeight);

    juce::StringArray captions;
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            captions.add (button->getButtonText());
            for (auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
                EXPECT_FALSE (button->isRegisteredForShortcut (juce::KeyPress (key))) << "the buttons answer a click only";
        }
    EXPECT_EQ (captions.joinIntoString ("|"), "SEND|CANCEL");
    EXPECT_TRUE (report.getDeviceInfo().endsWith ("\nDevice Model: Not connected\nDevice Version: "));
}

// The two field labels are drawn alike: the height of the first letter of
// "Description:" (its D) is that of "Title:" (its T), both standing in the
// strip just above their editor.
TEST (BugReport, TheDescriptionLabelIsDrawnAtTheSizeOfTheTitleLabel)
{
    ScopedAppLookAndFeel lookAndFeel;
    BugReport report (setupFor ("https://api.example.org/issues"));
    auto& window = report.getWindow();
    const auto image = PixelProbe::snapshot (window);

    const auto inWindow = [&window] (juce::Component& c) { return window.getLocalArea (c.getParentComponent(), c.getBounds()); };
    const auto bright = [] (juce::Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 0x80; };

    // The first letter's ink height in the strip above an editor.
    const auto firstLetterHeight = [&] (juce::Rectangle<int> editor)
    {
        const juce::Rectangle<int> strip (editor.getX(), editor.getY() - 20, editor.getWidth() / 2, 19);
        int firstColumn = -1;
        for (int x = strip.getX(); x < strip.getRight() && firstColumn < 0; ++x)
            if (PixelProbe::anyInArea (image, { x, strip.getY(), 1, strip.getHeight() }, bright))
                firstColumn = x;
        if (firstColumn < 0)
            return 0;

        int top = strip.getBottom(), bottom = strip.getY();
        for (int y = strip.getY(); y < strip.getBottom(); ++y)
            if (PixelProbe::anyInArea (image, { firstColumn, y, 6, 1 }, bright))
            {
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y + 1);
            }
        return bottom - top;
    };

    const int title = firstLetterHeight (inWindow (report.getTitleEditor()));
    const int description = firstLetterHeight (inWindow (report.getBodyEditor()));
    EXPECT_GE (title, 7) << "the title's label is drawn";
    EXPECT_NEAR (description, title, 1) << "the description's label is drawn at the title label's size";

    PixelProbe::keep (image, "feedback-form-labels.png");
}

// What each way of leaving the form sends and shows.
TEST (BugReport, SendsOnlyACompleteFormAndAnswersWithTheRightBox)
{
    ScopedAppLookAndFeel lookAndFeel;
    const auto thanks = UiStrings::feedbackThanks.toUpperCase();
    const auto notSetUp = UiStrings::feedbackNotSetUpTitle.toUpperCase();
    const auto ok = UiStrings::ok.toUpperCase();

    struct Case
    {
        const char* name;
        juce::String token;
        juce::String title, description, button;
        size_t requests;
        juce::String box;   // the box that answers; empty: none
    };
    const Case cases[] {
        { "complete form",     "t0ken", "Hum", "It hums", "SEND",   1, thanks },
        { "empty title",       "t0ken", "",    "It hums", "SEND",   0, {} },
        { "empty description", "t0ken", "Hum", "",        "SEND",   0, {} },
        { "cancel",            "t0ken", "Hum", "It hums", "CANCEL", 0, {} },
        { "no token",          "",      "Hum", "It hums", "SEND",   0, notSetUp },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LoopbackHttpServer server;
        server.setText (issuesPath, "{\"number\": 1}", 201);

        // Without a token the form does not open: the box says so at once.
        std::vector<ModalScript::Step> steps;
        if (c.token.isNotEmpty())
            steps.push_back ({ formTitle, type (c.title, c.description, c.button) });
        if (c.box.isNotEmpty())
            steps.push_back ({ c.box, ModalScript::click (ok) });
        ModalScript script (steps);

        runFlow (setupFor (server.url (issuesPath), c.token), script);
        EXPECT_EQ (server.requests().size(), c.requests);
    }
}

// A failed attempt shows the error box and opens the form again with the
// user's text in it, whether the tracker refused or could not be reached.
TEST (BugReport, AFailedSendKeepsTheUsersText)
{
    ScopedAppLookAndFeel lookAndFeel;
    const auto error = UiStrings::feedbackSendError.toUpperCase();
    const auto ok = UiStrings::ok.toUpperCase();
    const juce::String title (juce::CharPointer_UTF8 ("Quote \" and caf\xc3\xa9"));
    const juce::String text = "line 1\nline 2";

    for (const int status : { 400, 401, 500, 0 })
    {
        SCOPED_TRACE (status);
        LoopbackHttpServer server;
        server.setText (issuesPath, "{\"message\": \"Bad credentials\"}", status);
        const auto url = status == 0 ? LoopbackHttpServer::refusingUrl (issuesPath) : server.url (issuesPath);

        juce::String keptTitle, keptText;
        ModalScript script ({
            { formTitle, type (title, text, "SEND") },
            { error, ModalScript::click (ok) },
            { formTitle, [&] (juce::AlertWindow& alert)
              {
                  keptTitle = alert.getTextEditor (UiStrings::title)->getText();
                  for (auto* child : alert.getCustomComponent (0)->getChildren())
                      if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                          keptText = editor->getText();
                  clickAlertButton (alert, "CANCEL");
              } },
        });

        runFlow (setupFor (url), script);
        EXPECT_EQ (keptTitle, title);
        EXPECT_EQ (keptText, text);
        EXPECT_EQ (server.requests().size(), status == 0 ? 0u : 1u);
    }
}

// The form comes back where it first opened, over the window it opened over,
// though that window is no longer the active one after the error box.
TEST (BugReport, TheFormComesBackWhereItFirstOpened)
{
    ScopedAppLookAndFeel lookAndFeel;
    const auto error = UiStrings::feedbackSendError.toUpperCase();
    LoopbackHttpServer server;
    server.setText (issuesPath, "{}", 500);

    juce::DocumentWindow over ("over", juce::Colours::black, 0);
    over.setBounds (40, 40, 500, 360);
    over.setVisible (true);
    over.toFront (true);
    ASSERT_TRUE (waitFor ("the window to be the active one", [&] { return juce::TopLevelWindow::getActiveTopLevelWindow() == &over; }));

    juce::Rectangle<int> first, second;
    ModalScript script ({
        { formTitle, [&] (juce::AlertWindow& alert) { first = alert.getBounds(); type ("T", "D", "SEND") (alert); } },
        { error, [&] (juce::AlertWindow& alert) { over.setVisible (false); clickAlertButton (alert, UiStrings::ok.toUpperCase()); } },
        { formTitle, [&] (juce::AlertWindow& alert) { second = alert.getBounds(); clickAlertButton (alert, "CANCEL"); } },
    });
    runFlow (setupFor (server.url (issuesPath)), script);

    EXPECT_FALSE (first.isEmpty());
    EXPECT_EQ (second, first);
}

// The sending window has a Cancel button, and Escape presses it: either ends
// a send whose answer trickles in, the server sees the connection closed,
// and the form opens again with the user's text, without an error box.
TEST (BugReport, CancelOrEscapeEndsATricklingSendAndKeepsTheText)
{
    ScopedAppLookAndFeel lookAndFeel;
    const auto sending = UiStrings::sendingFeedback.toUpperCase();

    for (const bool escape : { false, true })
    {
        SCOPED_TRACE (escape ? "escape" : "cancel button");
        LoopbackHttpServer server;
        auto slow = LoopbackHttpServer::Response::text (201, juce::String::repeatedString (" ", 100000) + "{}");
        slow.trickleBytes = 8;
        slow.trickleIntervalMs = 100;
        server.setAnswer (issuesPath, slow);

        juce::String keptTitle, keptText;
        ModalScript script ({
            { formTitle, type ("Hum", "It hums", "SEND") },
            { sending, [&] (juce::AlertWindow& alert)
              {
                  // Once the answer has begun to arrive.
                  ASSERT_TRUE (server.waitForTrickleStarted (1));
                  if (escape)
                      static_cast<juce::Component&> (alert).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
                  else
                      for (auto* child : alert.getChildren())
                          if (auto* button = dynamic_cast<juce::TextButton*> (child))
                              button->triggerClick();   // its one button
              } },
            { formTitle, [&] (juce::AlertWindow& alert)
              {
                  keptTitle = alert.getTextEditor (UiStrings::title)->getText();
                  for (auto* child : alert.getCustomComponent (0)->getChildren())
                      if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                          keptText = editor->getText();
                  clickAlertButton (alert, "CANCEL");
              } },
        });

        runFlow (setupFor (server.url (issuesPath)), script);
        EXPECT_TRUE (server.waitForClientGone (1)) << "the server saw the connection closed";
        EXPECT_EQ (keptTitle, "Hum");
        EXPECT_EQ (keptText, "It hums");
    }
}
} // namespace bugReportTests
