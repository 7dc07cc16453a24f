#include "support/BugReport.h"
#include "widgets/ModalLoop.h"

#include "base/UiStrings.h"
#include "support/FeedbackJob.h"
#include "widgets/OKCancelBox.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{
    void showBox (const juce::String& title, const juce::String& text, int icon)
    {
        showMessageBox (TRANS (title), text, icon, TRANS (UiStrings::ok), false, true);
    }
}

BugReport::BodyField::BodyField()
{
    addAndMakeVisible (editor);
    editor.setName (TRANS (UiStrings::body));
    editor.setMultiLine (true, true);
    editor.setReturnKeyStartsNewLine (true);
    editor.setScrollbarsShown (true);
    setSize (bodyWidth, labelHeight + bodyHeight);
}

void BugReport::BodyField::resized()
{
    editor.setBounds (getLocalBounds().withTrimmedTop (labelHeight));
}

// Drawn as the window draws the title's label above its editor: in the alert
// window's font and text colour. A label component would take the
// look-and-feel's label font, sized from its own height instead. Unlike the
// title's editor, this one is outlined: the label stands a little higher,
// so that a descender or a cedilla ("Descrição:") keeps clear of the box.
void BugReport::BodyField::paint (juce::Graphics& g)
{
    auto* window = findParentComponentOfClass<juce::AlertWindow>();
    g.setColour (window != nullptr ? window->findColour (juce::AlertWindow::textColourId)
                                   : getLookAndFeel().findColour (juce::AlertWindow::textColourId));
    g.setFont (getLookAndFeel().getAlertWindowFont());
    constexpr int clearOfTheBox = 3;
    g.drawFittedText (TRANS (UiStrings::description), 0, editor.getY() - 14 - clearOfTheBox, editor.getWidth(), 14,
                      juce::Justification::centredLeft, 1);
}

BugReport::BugReport (Setup s, const juce::String& title, const juce::String& description)
    : setup (std::move (s))
{
    deviceInfo = FeedbackIssue::deviceInfo (setup.appVersion, setup.osName, setup.modelName, setup.firmwareVersion);

    alertWindow.reset (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        TRANS (UiStrings::sendFeedback), {}, TRANS (UiStrings::send), TRANS (UiStrings::cancel), {},
        juce::MessageBoxIconType::InfoIcon, 2, nullptr));

    alertWindow->addTextBlock (TRANS (UiStrings::feedbackNote) + setup.supportEmail);
    alertWindow->addTextEditor (TRANS (UiStrings::title), title, TRANS (UiStrings::titleLabel));
    bodyField.editor.setText (description, false);
    alertWindow->addCustomComponent (&bodyField);

    // Always-on-top first: changing it lays the window out again, which would
    // undo the height, the position and the button row.
    alertWindow->setAlwaysOnTop (true);

    // The window centres itself over the active window, which, when the form
    // comes back after its error box, is another one or none: it would come
    // back somewhere else. It keeps to the window it first opened over.
    if (setup.over.isEmpty())
        if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow(); active != nullptr && active != alertWindow.get())
            setup.over = active->getScreenBounds();
    if (! setup.over.isEmpty())
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (setup.over))
            alertWindow->setBounds (alertWindow->getBounds().withCentre (setup.over.getCentre()).constrainedWithin (display->userArea));

    alertWindow->setSize (alertWindow->getWidth(), formHeight);
    alertWindow->setTopLeftPosition (alertWindow->getX(), alertWindow->getY() - 60);
    // "Send" answers a click only; Escape still closes the form.
    layoutAlertButtons (*alertWindow, true);
    alertWindow->setEscapeKeyCancels (true);
}

// The window goes first: it holds the body field without owning it.
BugReport::~BugReport()
{
    alertWindow = nullptr;
}

juce::TextEditor& BugReport::getTitleEditor() const
{
    return *alertWindow->getTextEditor (TRANS (UiStrings::title));
}

juce::TextEditor& BugReport::getBodyEditor()
{
    return bodyField.editor;
}

void BugReport::showNotSetUp (const juce::String& supportEmail)
{
    showBox (UiStrings::feedbackNotSetUpTitle, TRANS (UiStrings::feedbackNotSetUp) + supportEmail, 2);
}

bool BugReport::send (int modalResult)
{
    const auto title = getTitleEditor().getText();
    const auto description = getBodyEditor().getText();
    alertWindow = nullptr;

    if (modalResult != 1 || title.isEmpty() || description.isEmpty())
        return false;

    if (FeedbackIssue::readiness (setup.issuesUrl, setup.token) != FeedbackIssue::Readiness::ready)
    {
        showNotSetUp (setup.supportEmail);
        return false;
    }

    const auto request = FeedbackIssue::requestBody (FeedbackIssue::issueTitle (setup.appVersion, title),
                                                     FeedbackIssue::issueBody (deviceInfo, description));

    auto* job = new FeedbackJob (setup.issuesUrl, setup.token, request, [s = setup, title, description] (FeedbackIssue::Outcome outcome)
    {
        if (outcome == FeedbackIssue::Outcome::filed)
        {
            showBox (UiStrings::feedbackThanks, TRANS (UiStrings::genericFeedbackNote) + s.supportEmail, 1);
            return;
        }

        // The user stopped it and knows; anything else is told.
        if (outcome != FeedbackIssue::Outcome::cancelled)
            showBox (UiStrings::feedbackSendError, TRANS (UiStrings::feedbackErrorInfo), 2);
        // Posted, so that this job's window has gone before the form returns.
        juce::MessageManager::callAsync ([s, title, description] { showBugReport (s, title, description); });
    }, FeedbackJob::Limits {});
    job->launchThread (juce::Thread::Priority::normal);
    return true;
}

void BugReport::showBugReport (Setup setup, const juce::String& title, const juce::String& description)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Said before the user writes anything that could not be sent.
    if (FeedbackIssue::readiness (setup.issuesUrl, setup.token) != FeedbackIssue::Readiness::ready)
    {
        showNotSetUp (setup.supportEmail);
        return;
    }

    BugReport report (std::move (setup), title, description);

    // The title takes the keys once the form is on screen.
    juce::Component::SafePointer<juce::TextEditor> titleEditor (&report.getTitleEditor());
    juce::MessageManager::callAsync ([titleEditor]
    {
        if (titleEditor != nullptr && titleEditor->isShowing())
            titleEditor->grabKeyboardFocus();
    });

    report.send (ModalLoop::run (report.getWindow()));
}
