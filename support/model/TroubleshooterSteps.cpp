/*
 * Decides the troubleshooter's windows and moves as data. windowFor builds the title, message,
 * buttons and icon for a State, and next maps a State and the pressed button's result to the
 * following State. A caller shows windowFor's window, passes its result to next and repeats until
 * Kind::ended. Button results are 1 to go on, 2 to see the remedy and 0 to end.
 */
#include "support/model/TroubleshooterSteps.h"

#include "base/UiStrings.h"

namespace TroubleshooterSteps
{
namespace
{
    const juce::String& question (int step)
    {
        switch (step)
        {
            case 1:  return UiStrings::stepOneQuestion;
            case 2:  return UiStrings::stepTwoQuestion;
            case 3:  return UiStrings::stepThreeQuestion;
            case 4:  return UiStrings::stepFourQuestion;
            // Any step other than 1 to 4 gets the fifth question.
            default: return UiStrings::stepFiveQuestion;
        }
    }

    juce::String remedy (int step, const juce::String& supportEmail, bool withUdevAdvice)
    {
        switch (step)
        {
            case 1:  return TRANS (UiStrings::stepOneRemedy);
            case 2:  return TRANS (UiStrings::stepTwoRemedy);
            // The third remedy puts the support address between two translated pieces of text.
            case 3:  return TRANS (UiStrings::stepThreeRemedy) + supportEmail + TRANS (UiStrings::toResolveYourIssue);
            case 4:  return TRANS (UiStrings::stepFourRemedy);
            // Steps outside 1 to 4 give the fifth remedy, with the Linux permission advice
            // appended only when withUdevAdvice is set.
            default: return TRANS (UiStrings::stepFiveRemedy) + (withUdevAdvice ? TRANS (UiStrings::stepFiveRemedyLinux) : juce::String());
        }
    }

    juce::String stepTitle (int step)
    {
        return TRANS (UiStrings::step) + juce::String (step);
    }
}

Window windowFor (State state, const juce::String& supportEmail, bool withUdevAdvice)
{
    Window w;

    switch (state.kind)
    {
        case Kind::start:
            w.title = TRANS (UiStrings::troubleshooting);
            w.message = TRANS (UiStrings::beginTroubleshooting);
            w.buttons = { { TRANS (UiStrings::yes), 1 }, { TRANS (UiStrings::no), 0 } };
            break;

        case Kind::question:
            w.title = stepTitle (state.step);
            w.message = TRANS (question (state.step));
            // On the last question the going-on button shows the stillCantConnect text but still
            // returns 1, which next turns into the final window.
            w.buttons = { { state.step == lastStep ? TRANS (UiStrings::stillCantConnect) : TRANS (UiStrings::yes), 1 },
                          { TRANS (UiStrings::no), 2 },
                          { TRANS (UiStrings::cancel), 0 } };
            break;

        case Kind::remedy:
            w.title = stepTitle (state.step);
            w.message = remedy (state.step, supportEmail, withUdevAdvice);
            w.icon = juce::MessageBoxIconType::InfoIcon;
            w.buttons = { { TRANS (UiStrings::ok), 1 }, { TRANS (UiStrings::cancel), 0 } };
            break;

        case Kind::final:
            w.title = TRANS (UiStrings::emailUs);
            w.message = TRANS (UiStrings::emailUsStart) + supportEmail + TRANS (UiStrings::emailUsEnd);
            w.buttons = { { TRANS (UiStrings::ok), 0 } };
            w.noShortcutKeys = true;
            break;

        // An ended state yields the default window, with no buttons.
        case Kind::ended:
            break;
    }

    return w;
}

State next (State state, int result) noexcept
{
    const State ended { Kind::ended, 0 };

    switch (state.kind)
    {
        case Kind::start:
            return result == 1 ? State { Kind::question, 1 } : ended;

        case Kind::question:
            // Example: Yes on question 3 leads to question 4; Yes on question 5 leads to the final
            // window.
            if (result == 1)
                return state.step < lastStep ? State { Kind::question, state.step + 1 } : State { Kind::final, 0 };
            if (result == 2)
                return { Kind::remedy, state.step };
            return ended;

        case Kind::remedy:
            return result == 1 ? State { Kind::question, state.step } : ended;

        case Kind::final:
        case Kind::ended:
            break;
    }

    return ended;
}
}
