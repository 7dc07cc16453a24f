#include "support/Troubleshooter.h"
#include "widgets/ModalLoop.h"

#include "widgets/WendlebryLookAndFeel.h"

Troubleshooter::Troubleshooter (juce::ChangeBroadcaster& c, juce::String email)
    : connection (c), supportEmail (std::move (email))
{
    connection.addChangeListener (this);
}

Troubleshooter::~Troubleshooter()
{
    connection.removeChangeListener (this);
    window = nullptr;
}

std::unique_ptr<juce::AlertWindow> Troubleshooter::makeWindow (const TroubleshooterSteps::Window& description) const
{
    const auto caption = [&description] (size_t i) { return i < description.buttons.size() ? description.buttons[i].caption : juce::String(); };
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();

    // The factory gives two buttons the results 1 and 0 and three buttons
    // 1, 2 and 0, as the walk expects; a single button is added by hand so
    // that it answers 0 and no keys.
    const auto factoryButtons = description.noShortcutKeys ? 0 : (int) description.buttons.size();

    // Every window is made with the walk's opening words and then given its
    // own: the look-and-feel picks a box's fonts from the words it is made
    // with, so the title keeps one face and size from step to step, also
    // where a step's own words happen to be plain ASCII.
    const auto opening = TroubleshooterSteps::windowFor ({}, supportEmail, withUdevAdvice).message;
    std::unique_ptr<juce::AlertWindow> w (lookAndFeel.createAlertWindow (description.title, opening,
                                                                          caption (0), caption (1), caption (2),
                                                                          description.icon, factoryButtons, nullptr));
    setAlertMessage (*w, description.message);
    if (description.noShortcutKeys)
        for (const auto& button : description.buttons)
            w->addButton (button.caption, button.result);

    // An ordinary modal window: it stays with the program and is not kept
    // above the user's other windows (the user may need the system's sound
    // settings beside it).
    layoutAlertButtons (*w, description.noShortcutKeys);
    return w;
}

void Troubleshooter::run()
{
    JUCE_ASSERT_MESSAGE_THREAD

    state = {};

    while (state.kind != TroubleshooterSteps::Kind::ended)
    {
        if (state.kind == TroubleshooterSteps::Kind::final)
            showEmailWindow();
        else
            window = makeWindow (TroubleshooterSteps::windowFor (state, supportEmail, withUdevAdvice));

        runStep();
    }

    window = nullptr;
}

void Troubleshooter::showEmailWindow()
{
    window = makeWindow (TroubleshooterSteps::windowFor ({ TroubleshooterSteps::Kind::final, 0 }, supportEmail, withUdevAdvice));
}

void Troubleshooter::runStep()
{
    const auto result = connectionChanged ? 0 : ModalLoop::run (*window);
    state = TroubleshooterSteps::next (state, connectionChanged ? 0 : result);
}

void Troubleshooter::changeListenerCallback (juce::ChangeBroadcaster*)
{
    connectionChanged = true;

    if (window != nullptr && window->isCurrentlyModal())
        window->exitModalState (0);
}
