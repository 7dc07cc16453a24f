#pragma once

#include "support/model/FeedbackIssue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The feedback form: a modal alert window of the application's look-and-feel
// with a title and a description, "Send" and "Cancel". What it sends, where
// to and with which token comes from the Setup its caller reads from the
// settings and the connection. The request runs on a worker thread behind a
// progress window with a Cancel button; the form is gone by then. A filed
// issue thanks the user; a failure shows the error box and opens the form
// again with the user's text in it, and so does a cancelled send, without
// the box. Without an address or token the form does not open: the user is
// told at once, before writing anything. Message thread only.
class BugReport : public juce::Component
{
public:
    struct Setup
    {
        juce::String issuesUrl, token, supportEmail;
        juce::String appVersion, osName, modelName, firmwareVersion;
        // Where the form centres itself, on the screen: the window it first
        // opened over (found then, when empty), kept for each time it comes
        // back after a failed send.
        juce::Rectangle<int> over;
    };

    // The form's own texts when it opens (kept from a failed attempt).
    BugReport (Setup setup, const juce::String& title = {}, const juce::String& description = {});
    ~BugReport() override;

    juce::AlertWindow& getWindow() noexcept  { return *alertWindow; }
    juce::TextEditor& getTitleEditor() const;
    juce::TextEditor& getBodyEditor();

    // What the form does with its modal result: nothing unless the result is
    // Send's and both texts are filled in; the not-set-up box when the
    // settings lack an address or token; otherwise it starts the request and
    // returns true. The form window closes in every case.
    bool send (int modalResult);

    const juce::String& getDeviceInfo() const noexcept  { return deviceInfo; }

    static constexpr int formHeight = 540;
    static constexpr int bodyHeight = 150;
    static constexpr int bodyWidth = 400;
    static constexpr int labelHeight = 20;

    // Builds the form, runs it modally, then sends; or, when the settings
    // lack an address or token, shows the not-set-up box instead of the form.
    // The answer's boxes, and the form again after a failure, follow
    // asynchronously.
    static void showBugReport (Setup setup, const juce::String& title = {}, const juce::String& description = {});

private:
    static void showNotSetUp (const juce::String& supportEmail);

    // The description with its label: the alert window's own text editors
    // are one line high.
    struct BodyField : public juce::Component
    {
        BodyField();
        void resized() override;
        void paint (juce::Graphics&) override;

        juce::TextEditor editor;
    };

    Setup setup;
    juce::String deviceInfo;
    BodyField bodyField;
    std::unique_ptr<juce::AlertWindow> alertWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BugReport)
};
