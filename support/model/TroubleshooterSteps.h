#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The connection troubleshooter's walk, decided without a screen: which
// window each state shows (title, text, buttons with their results, icon) and
// where each answer leads. Start asks whether to begin; questions 1 to 5 each
// lead on with "Yes", to their remedy with "No" and end with "Cancel"; a
// remedy's "OK" asks its question again; after question 5 the final window
// names the support address. Result 0 (Cancel, Escape, a closed window, the
// device connecting) always ends the walk. Plain functions; any thread.
namespace TroubleshooterSteps
{
    constexpr int lastStep = 5;

    enum class Kind { start, question, remedy, final, ended };

    struct State
    {
        Kind kind = Kind::start;
        int step = 0;   // 1 to lastStep for questions and remedies

        bool operator== (const State& other) const noexcept  { return kind == other.kind && step == other.step; }
        bool operator!= (const State& other) const noexcept  { return ! operator== (other); }
    };

    struct Button
    {
        juce::String caption;
        int result;
    };

    struct Window
    {
        juce::String title, message;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::WarningIcon;
        std::vector<Button> buttons;
        // The buttons answer no keys (the final window's only button: Return
        // would end the walk before the user has read the address).
        bool noShortcutKeys = false;
    };

    // The texts pass through the translation lookup. withUdevAdvice adds the
    // Linux device-permission check to the USB remedy.
    Window windowFor (State state, const juce::String& supportEmail, bool withUdevAdvice);

    State next (State state, int result) noexcept;
}
