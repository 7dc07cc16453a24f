/*
 * Tests the patch file dialogs in three ways. The save dialog is built and read back without ever
 * being shown, field labels are checked in each language, and the modal asking methods are driven
 * through a hook that sees each window as it shows. AnswerWith installs that hook for its own
 * lifetime and clears it on destruction, so each scoped block answers only the windows shown
 * inside it. Captions and titles are compared in upper case, as the dialogs show them.
 */
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "app/ui/PatchFileDialogs.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    // Answers the next modal window by clicking the button with that caption.
    struct AnswerWith
    {
        // The fill runs first, so a test can change fields before the answer. The click is posted
        // to the message queue instead of being made inside the hook, so it happens after the hook
        // has returned.
        explicit AnswerWith (juce::String caption, std::function<void (juce::AlertWindow&)> fill = {})
        {
            // The hook captures this, so the AnswerWith must outlive every window the hook is
            // called for.
            PatchFileDialogs::setWindowShownHook ([caption, fill, this] (juce::AlertWindow& window)
            {
                ++shown;
                title = window.getName();
                if (fill)
                    fill (window);
                // If the window is deleted before the posted call runs, safe reads null and the
                // click is skipped.
                juce::Component::SafePointer<juce::AlertWindow> safe (&window);
                juce::MessageManager::callAsync ([safe, caption]
                {
                    if (safe != nullptr)
                        UiTestHelpers::clickAlertButton (*safe, caption);
                });
            });
        }

        // Clearing the hook keeps a later window from calling through a captured pointer to this
        // destroyed object.
        ~AnswerWith() { PatchFileDialogs::setWindowShownHook ({}); }

        int shown = 0;
        juce::String title;
    };
}

// The save dialog starts with the given name and creator, "NOT SET" genres
// and empty fields, and gives back what the user entered (genre positions
// from 0).
TEST (PatchFileDialogs, SaveDialogFieldsBecomeThePatchDescription)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    auto dialog = PatchFileDialogs::createSaveDialog ("Lead", "Ann");

    auto empty = PatchFileDialogs::readSaveDialog (*dialog);
    EXPECT_EQ (empty.name, "Lead");
    EXPECT_EQ (empty.creator, "Ann");
    // Genres read back as positions from 0, so the first item ("NOT SET") reads as "0".
    EXPECT_EQ (empty.genre, "0");      // "NOT SET"
    EXPECT_EQ (empty.subGenre, "0");
    EXPECT_TRUE (empty.searchTags.isEmpty() && empty.about.isEmpty());

    dialog->getComboBoxComponent ("Genre")->setSelectedId (5);
    dialog->getComboBoxComponent ("Sub-Genre")->setSelectedId (46);
    dialog->getTextEditor ("Search Tags")->setText ("warm");
    dialog->getTextEditor ("About")->setText ("two\nlines");
    EXPECT_TRUE (dialog->getTextEditor ("About")->isMultiLine());

    // Ids count from 1 and positions from 0: id 5 reads "4" and id 46 reads "45".
    const auto info = PatchFileDialogs::readSaveDialog (*dialog);
    EXPECT_EQ (info.genre, "4");
    EXPECT_EQ (info.subGenre, "45");
    EXPECT_EQ (info.searchTags, "warm");
    EXPECT_EQ (info.about, "two\nlines");
}

// The field for what the patch is about is labelled with a word of its own
// in each language, never with the words a program's "About" takes.
TEST (PatchFileDialogs, ThePatchsAboutFieldIsNotLabelledAsAProgramsAbout)
{
    // Language 1 must keep the plain word "About". Every other language must differ from both
    // "About" and the translated program "About", while "Creator" simply follows TRANS.
    for (int language = 1; language <= 4; ++language)
    {
        installLanguage (language);
        const auto label = PatchFileDialogs::fieldLabel ("About");
        if (language == 1)
            EXPECT_EQ (label, "About");
        else
            EXPECT_TRUE (label != "About" && label != TRANS (UiStrings::about)) << language << ": " << label;
        EXPECT_EQ (PatchFileDialogs::fieldLabel ("Creator"), TRANS ("Creator")) << language;
    }
    // Language 1 is restored so that later tests see the labels they expect.
    installLanguage (1);
}

TEST (PatchFileDialogs, SaveStoresTheCreatorAndCancelGivesNothing)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TemporaryFolder temp;
    UserSettings settings (temp.root.getChildFile ("test.settings"));
    setCurrentSettings (&settings);
    PatchFileDialogs dialogs;

    {
        AnswerWith save (TRANS (UiStrings::save).toUpperCase(), [] (juce::AlertWindow& w) { w.getTextEditor ("Creator")->setText ("Bo"); });
        const auto info = dialogs.askPatchInfo ("Lead", "Current");
        ASSERT_TRUE (info.has_value());
        // The window's title is the local-save string, not the caption of the button that answers
        // it.
        EXPECT_EQ (save.title, TRANS (UiStrings::saveLocal).toUpperCase());
        EXPECT_EQ (info->name, "Lead");
        EXPECT_EQ (info->creator, "Bo");
        // The default "x" tells a stored value from a missing key. At 701 the result "" rather
        // than "x" shows that an emptied creator is stored, not skipped.
        EXPECT_EQ (settings.getValue (SettingsKeys::patchCreator, "x").toString(), "Bo");
    }

    {
        // An emptied creator is stored, and the next dialog starts with the patch name.
        AnswerWith save (TRANS (UiStrings::save).toUpperCase(), [] (juce::AlertWindow& w) { w.getTextEditor ("Creator")->setText ({}); });
        EXPECT_TRUE (dialogs.askPatchInfo ("Lead", "Current").has_value());
        EXPECT_EQ (settings.getValue (SettingsKeys::patchCreator, "x").toString(), "");
    }

    {
        juce::String creator;
        AnswerWith cancel (TRANS (UiStrings::cancel).toUpperCase(), [&creator] (juce::AlertWindow& w) { creator = w.getTextEditor ("Creator")->getText(); });
        EXPECT_FALSE (dialogs.askPatchInfo ("Lead", "Current").has_value());
        // With the stored creator empty, the Creator field starts with the second argument of
        // askPatchInfo.
        EXPECT_EQ (creator, "Current");
    }

    // The pointer is cleared because settings is destroyed at the end of this test.
    setCurrentSettings (nullptr);
}

TEST (PatchFileDialogs, OverwriteQuestionNamesThePatch)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    PatchFileDialogs dialogs;

    {
        AnswerWith overwrite (TRANS (UiStrings::overwrite).toUpperCase());
        EXPECT_TRUE (dialogs.confirmOverwritePatch ("Lead"));
        EXPECT_EQ (overwrite.title, TRANS (UiStrings::patchAlreadyExists).toUpperCase());
    }
    {
        AnswerWith cancel (TRANS (UiStrings::cancel).toUpperCase());
        EXPECT_FALSE (dialogs.confirmOverwritePatch ("Lead"));
        // This proves the cancel answer met exactly one window and that it returned false.
        EXPECT_EQ (cancel.shown, 1);
    }
}
