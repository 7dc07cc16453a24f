/*
 * Tests the backup name question and the overwrite confirmation. Each blocking dialog call runs a
 * modal loop. A lambda posted before it with callAsync runs inside that loop, finds the current
 * modal alert, fills in text and clicks a button by its upper-case caption. The call then returns
 * the result of that click.
 */
#include "base/UiStrings.h"
#include "app/ui/BackupDialogs.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace backupDialogsTests
{

using namespace UiTestHelpers;

TEST (BackupDialogs, TheNameQuestionTakesAtMost21CharactersAndCancelGivesNoName)
{
    // Keeps the application's look and feel installed while the test runs.
    ScopedAppLookAndFeel lookAndFeel;
    const auto dialogs = BackupDialogs::make();

    {
        // Builds the window directly, without running it, to check its title and the order of its
        // buttons.
        auto window = BackupDialogs::makeNameWindow();
        EXPECT_EQ (window->getName(), TRANS (UiStrings::backupYourAmp).toUpperCase());
        juce::StringArray captions;
        for (auto* child : window->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                captions.add (button->getButtonText());
        EXPECT_EQ (captions.joinIntoString ("|"), TRANS (UiStrings::create).toUpperCase() + "|" + TRANS (UiStrings::cancel).toUpperCase());
    }

    // Typed into the open question: cut at 21 characters, then Create.
    juce::MessageManager::callAsync ([]
    {
        auto* alert = currentModalAlert();
        ASSERT_NE (alert, nullptr);
        auto* editor = alert->getTextEditor (TRANS (UiStrings::name));
        ASSERT_NE (editor, nullptr);
        // The 31 characters are cut to the first 21, "A name of thirty-one " with its trailing
        // space, as the assertion below expects.
        editor->insertTextAtCaret ("A name of thirty-one characters");
        clickAlertButton (*alert, TRANS (UiStrings::create).toUpperCase());
    });
    // askName blocks in its modal loop; the lambda posted above runs inside it and answers the
    // question.
    EXPECT_EQ (dialogs.askName(), "A name of thirty-one ");

    juce::MessageManager::callAsync ([]
    {
        auto* alert = currentModalAlert();
        ASSERT_NE (alert, nullptr);
        alert->getTextEditor (TRANS (UiStrings::name))->insertTextAtCaret ("Gig");
        clickAlertButton (*alert, TRANS (UiStrings::cancel).toUpperCase());
    });
    // Cancel gives an empty name even though text was typed.
    EXPECT_EQ (dialogs.askName(), juce::String());
}

TEST (BackupDialogs, TheOverwriteQuestionIsTrueOnlyForOK)
{
    ScopedAppLookAndFeel lookAndFeel;
    const auto dialogs = BackupDialogs::make();

    // Each caption is paired with the result confirm should give when that button is clicked.
    for (const auto& [caption, expected] : { std::pair { TRANS (UiStrings::ok).toUpperCase(), true },
                                             std::pair { TRANS (UiStrings::cancel).toUpperCase(), false } })
    {
        // Uses an init-capture because a structured binding cannot be captured by name in a C++17
        // lambda.
        juce::MessageManager::callAsync ([caption = caption]
        {
            auto* alert = currentModalAlert();
            ASSERT_NE (alert, nullptr);
            EXPECT_EQ (alert->getName(), TRANS (UiStrings::loadBackup).toUpperCase());
            clickAlertButton (*alert, caption);
        });
        // confirm receives the title in normal case; the posted lambda checks that the window
        // shows it in upper case.
        EXPECT_EQ (dialogs.confirm (TRANS (UiStrings::loadBackup), TRANS (UiStrings::overwriteAllPatchesWarning)), expected);
    }
}
} // namespace backupDialogsTests
