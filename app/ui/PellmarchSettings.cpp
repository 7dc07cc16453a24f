/*
 * Builds the settings page and turns its clicks into stored settings or actions. The constructor
 * and buttonClicked walk the same switches() table, so a switch listed there is built, captioned,
 * loaded and stored with no other change. A switch click stores the toggle's state and announces a
 * system change. The send-log button shows a message box with log instructions, and the feedback
 * button closes the hosting window before posting the form action.
 */
#include "app/ui/PellmarchSettings.h"

#include "base/Capitals.h"
#include "base/LogFile.h"
#include "base/LogInstructions.h"
#include "app/ui/model/SidePanelLayout.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "widgets/OKCancelBox.h"

// Returns a fresh table on each call whose pointers refer to this page's toggle members, so an
// entry is usable only while the page lives.
std::vector<PellmarchSettings::Switch> PellmarchSettings::switches()
{
    // The visibility switches default to on. The log switch shows the
    // default that start-up uses, so it never shows logging that is off.
    return {
        { &knobValuesToggle, &UiStrings::showSliderPopupValues, &SettingsKeys::showKnobsValues, true },
        { &tapToggle, &UiStrings::showTap, &SettingsKeys::showTapButtons, true },
        { &randomToggle, &UiStrings::showRandomise, &SettingsKeys::showRandomButtons, true },
        { &createLogsToggle, &UiStrings::generateLog, &SettingsKeys::createLogs, SettingsDefaults::createLogs },
    };
}

PellmarchSettings::PellmarchSettings (MainViewSources viewSources)
    : sources (std::move (viewSources))
{
    // The first three headings are translated and put in capitals; the log heading is set as
    // given, with neither.
    const std::pair<juce::Label*, juce::String> headings[] = {
        { &languageHeading, inCapitals (TRANS (UiStrings::language)) },
        { &visibilityHeading, inCapitals (TRANS (UiStrings::visibility)) },
        { &feedbackHeading, inCapitals (TRANS (UiStrings::userFeedback)) },
        { &logHeading, UiStrings::pellmarchLog },
    };
    for (const auto& [label, text] : headings)
    {
        addAndMakeVisible (label);
        label->setText (text, juce::dontSendNotification);
        label->setFont (label->getFont().boldened());
        label->setJustificationType (juce::Justification::left);
    }

    addAndMakeVisible (languageBox);
    languageBox.addListener (this);
    languageBox.setTextWhenNothingSelected (UiStrings::comingSoon);
    languageBox.setTextWhenNoChoicesAvailable (UiStrings::comingSoon);
    languageBox.setEnabled (false);

    for (const auto& s : switches())
    {
        addAndMakeVisible (s.toggle);
        s.toggle->setButtonText (TRANS (*s.caption));
        s.toggle->outlineStyle = true;
        s.toggle->addListener (this);
        // Each switch starts from the stored setting, or from its default when none is stored, and
        // is read only here.
        s.toggle->setToggleStateAnimated ((bool) sources.setting (*s.key, s.defaultValue));
    }

    const auto state = sources.connectionState();
    // The tap switch is enabled and shown only as the side panel layout allows for the identified
    // flag and device traits.
    const auto allowed = SidePanelLayout::switches (state.identified, state.traits);
    tapToggle.setEnabled (allowed.tapEnabled);

    addAndMakeVisible (sendLogButton);
    sendLogButton.setButtonText (UiStrings::sendPellmarchLog);
    sendLogButton.addListener (this);

    addAndMakeVisible (feedbackButton);
    feedbackButton.setButtonText (inCapitals (TRANS (UiStrings::sendFeedback)));
    feedbackButton.addListener (this);

    tapToggle.setVisible (allowed.tapVisible);
    setSize (SidePanelLayout::settingsPageWidth, SidePanelLayout::settingsPageHeight);
}

PellmarchSettings::~PellmarchSettings() = default;

void PellmarchSettings::buttonClicked (juce::Button* button)
{
    for (const auto& s : switches())
    {
        // A toggle click stores the new state, announces it and returns, so the two buttons below
        // are never tested for it.
        if (button == s.toggle)
        {
            sources.storeSetting (*s.key, s.toggle->getToggleState());
            sources.announceSystemChange();
            return;
        }
    }

    if (button == &sendLogButton)
    {
        // A stored support address wins when it is non-empty after trimming; a value of only
        // spaces trims to empty and falls back to the built-in address.
        const auto email = sources.setting (SettingsKeys::supportEmail, {}).toString().trim();
        showMessageBox (UiStrings::sendLogTitle,
                        LogInstructions::text (LogFile::defaultFolder(), email.isNotEmpty() ? email : Endpoints::supportEmail),
                        3, UiStrings::ok, false, true);
    }
    else if (button == &feedbackButton)
    {
        // The settings window closes first; the form opens once its modal
        // loop has ended.
        if (auto* window = getParentComponent())
        {
            window->setVisible (false);
            window->exitModalState (0);
        }

        // callAsync posts the action to the message queue, so it runs after this handler returns;
        // an empty action is never posted.
        if (sources.actions.openFeedbackForm)
            juce::MessageManager::callAsync (sources.actions.openFeedbackForm);
    }
}

void PellmarchSettings::resized()
{
    const auto p = SidePanelLayout::settingsPage (getWidth(), getHeight());
    languageHeading.setBounds (p.languageHeading);
    languageBox.setBounds (p.languageBox);
    visibilityHeading.setBounds (p.visibilityHeading);
    knobValuesToggle.setBounds (p.knobValues);
    tapToggle.setBounds (p.tap);
    randomToggle.setBounds (p.random);
    logHeading.setBounds (p.logHeading);
    createLogsToggle.setBounds (p.createLogs);
    sendLogButton.setBounds (p.sendLog);
    feedbackHeading.setBounds (p.feedbackHeading);
    feedbackButton.setBounds (p.feedback);

    // With no device identified, each layout pass disables the three visibility switches,
    // overriding the tap switch's enabled state from the constructor; nothing here enables them
    // again.
    const auto state = sources.connectionState();
    if (! state.identified)
        for (auto* t : { &knobValuesToggle, &tapToggle, &randomToggle })
            t->setEnabled (false);
}
