/*
 * Builds, runs and reads the patch save dialog, and asks the other patch-file questions through
 * shared message-box helpers. The save dialog's fields are added and found again by their names,
 * so createSaveDialog and readSaveDialog must use the same constants. Each window that runs
 * modally here passes through runModal, which first hands it to the static test hook and then
 * enters ModalLoop. askPatchInfo chains these steps: it fills the dialog from the stored creator
 * setting, runs it, reads it only on Save, and remembers the creator typed.
 */
#include "app/ui/PatchFileDialogs.h"
#include "base/Capitals.h"
#include "widgets/ModalLoop.h"

#include "base/AppFonts.h"
#include "base/UiStrings.h"
#include "patches/model/PatchFileOperations.h"
#include "base/UserSettings.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/OKCancelBox.h"
#include "widgets/WendlebryLookAndFeel.h"

namespace
{
    // The fields of the save dialog, by the names they are found and labelled with.
    const juce::String nameField { "Name" };
    const juce::String creatorField { "Creator" };
    const juce::String genreField { "Genre" };
    const juce::String subGenreField { "Sub-Genre" };
    const juce::String searchTagsField { "Search Tags" };
    const juce::String aboutField { "About" };
    const juce::String defaultCreator { "Pellmarch" };

    // A function-local static, so the hook exists on first use whatever the order of static
    // initialisation; while it is empty, runModal just runs the window.
    std::function<void (juce::AlertWindow&)>& windowShownHook()
    {
        static std::function<void (juce::AlertWindow&)> hook;
        return hook;
    }

    // By default any key may answer; the overwrite question passes onlyFreshKeys instead.
    int runModal (juce::AlertWindow& window, ModalLoop::Answer answer = ModalLoop::Answer::anyKey)
    {
        if (auto& hook = windowShownHook())
            hook (window);

        return ModalLoop::run (window, answer);
    }

    void addPatchInfoField (juce::AlertWindow& dialog, const juce::String& text, const juce::String& field)
    {
        dialog.addTextEditor (field, text, PatchFileDialogs::fieldLabel (field));

        // Skipped when no editor is found under that name, leaving the field as addTextEditor made
        // it.
        if (auto* editor = dialog.getTextEditor (field))
        {
            // Setting the text again applies the font to all of it and
            // starts the undo history afresh.
            editor->setFont (getAppFont().withHeight (17.0f));
            editor->setText (text, false);
        }
    }

    // The selected item id minus one, as decimal text: id 1 gives "0" and id 3 gives "2"; a
    // missing box, or one with nothing selected (id 0), gives "-1".
    juce::String genreText (juce::AlertWindow& dialog, const juce::String& field)
    {
        auto* box = dialog.getComboBoxComponent (field);
        return juce::String (box != nullptr ? box->getSelectedId() - 1 : -1);
    }

    // A field that cannot be found reads as an empty string.
    juce::String fieldText (juce::AlertWindow& dialog, const juce::String& field)
    {
        auto* editor = dialog.getTextEditor (field);
        return editor != nullptr ? editor->getText() : juce::String();
    }
}

juce::String PatchFileDialogs::fieldLabel (const juce::String& field)
{
    // About takes its label from its own translated string, falling back to the field name; every
    // other field translates its name directly.
    return field == aboutField ? juce::translate (UiStrings::aboutThePatch, aboutField) : TRANS (field);
}

// Replaces any earlier hook; passing an empty function removes it.
void PatchFileDialogs::setWindowShownHook (std::function<void (juce::AlertWindow&)> hook)
{
    windowShownHook() = std::move (hook);
}

std::unique_ptr<juce::AlertWindow> PatchFileDialogs::createSaveDialog (const juce::String& name, const juce::String& creator)
{
    // With two buttons, Save answers 1 and Cancel answers 0; the raw window returned is owned by
    // the unique_ptr from here on.
    std::unique_ptr<juce::AlertWindow> dialog (juce::LookAndFeel::getDefaultLookAndFeel()
        .createAlertWindow (TRANS (UiStrings::saveLocal), {}, TRANS (UiStrings::save), TRANS (UiStrings::cancel), {},
                            juce::MessageBoxIconType::InfoIcon, 2, nullptr));

    // Neither Return nor Escape answers the dialog: both belong to the fields.
    dialog->setEscapeKeyCancels (false);

    addPatchInfoField (*dialog, name, nameField);
    addPatchInfoField (*dialog, creator, creatorField);
    // Both boxes get the same genre list, numbered from id 1, which is why genreText subtracts
    // one.
    dialog->addComboBox (genreField, SoundDocument::patchGenres(), TRANS (genreField));
    dialog->addComboBox (subGenreField, SoundDocument::patchGenres(), TRANS (subGenreField));
    for (const auto& field : { genreField, subGenreField })
        if (auto* box = dialog->getComboBoxComponent (field))
            box->setSelectedId (1, juce::dontSendNotification);   // "NOT SET"
    // Search Tags and About start empty; only Name and Creator are prefilled.
    addPatchInfoField (*dialog, {}, searchTagsField);
    addPatchInfoField (*dialog, {}, aboutField);

    // About wraps its words over several lines.
    if (auto* about = dialog->getTextEditor (aboutField))
        about->setMultiLine (true, true);

    layoutAlertButtons (*dialog, true);
    return dialog;
}

SoundDocument::Info PatchFileDialogs::readSaveDialog (juce::AlertWindow& dialog)
{
    SoundDocument::Info info;
    info.name = fieldText (dialog, nameField);
    info.creator = fieldText (dialog, creatorField);
    info.genre = genreText (dialog, genreField);
    info.subGenre = genreText (dialog, subGenreField);
    info.searchTags = fieldText (dialog, searchTagsField);
    info.about = fieldText (dialog, aboutField);
    return info;
}

std::optional<SoundDocument::Info> PatchFileDialogs::askPatchInfo (const juce::String& defaultName,
                                                                  const juce::String& currentPatchName)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto creator = currentSetting (SettingsKeys::patchCreator, defaultCreator).toString();
    if (creator.isEmpty())
        creator = currentPatchName;

    auto dialog = createSaveDialog (defaultName, creator);

    // Cancel or any other answer than 1 returns nothing and leaves the stored creator setting
    // untouched.
    if (runModal (*dialog) != 1)
        return std::nullopt;

    auto info = readSaveDialog (*dialog);

    // Stored as typed, even when empty, which makes the next dialog propose the current patch name
    // again.
    storeCurrentSetting (SettingsKeys::patchCreator, info.creator);

    return info;
}

bool PatchFileDialogs::confirmOverwritePatch (const juce::String& name)
{
    JUCE_ASSERT_MESSAGE_THREAD

    std::unique_ptr<juce::AlertWindow> box (juce::LookAndFeel::getDefaultLookAndFeel()
        .createAlertWindow (TRANS (UiStrings::patchAlreadyExists),
                            PatchFileOperations::alreadyExistsText (UiStrings::aPatchNamed, name),
                            inCapitals (TRANS (UiStrings::overwrite)), TRANS (UiStrings::cancel), {},
                            juce::MessageBoxIconType::WarningIcon, 2, nullptr));
    layoutAlertButtons (*box, true);
    // OVERWRITE replaces the file: a second Return meant for the save dialog
    // must not answer it.
    return runModal (*box, ModalLoop::Answer::onlyFreshKeys) == 1;
}

bool PatchFileDialogs::askLoadAnyway (const juce::String& title, const juce::String& message)
{
    return DeviceQuestion::ask (connection, [&title, &message]
    {
        // Starts false, so the answer is no unless the confirming button's callback runs.
        bool load = false;
        showMessageBox (title, message, 2, UiStrings::loadAnyway, true, true, [&load] { load = true; });
        return load;
    });
}

bool PatchFileDialogs::askDeleteCorruptPatch (const juce::File& file)
{
    // The question joins the translated read-error text, the file's name and the translated
    // question.
    return confirmDestroying (TRANS (UiStrings::corruptPatch),
                              TRANS (UiStrings::patchReadError) + file.getFileName() + TRANS (UiStrings::wantToDelete),
                              TRANS (UiStrings::d), true);
}

void PatchFileDialogs::showCannotLoad (const juce::String& title, const juce::String& text)
{
    showMessageBox (title, text, 2, {}, false, true);
}

void PatchFileDialogs::showPatchInfo (const juce::String& title, const juce::String& text)
{
    showMessageBox (title, text, 3, {}, false, true);
}

void PatchFileDialogs::showWriteFailure (const juce::File& file, const juce::String& reason)
{
    // The full path, a blank line, then the reason.
    showMessageBox (TRANS (UiStrings::patchNotSaved),
                    TRANS (UiStrings::patchWriteError) + file.getFullPathName() + "\n\n" + reason,
                    2, {}, false, true);
}
