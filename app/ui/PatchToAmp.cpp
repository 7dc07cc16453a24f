#include "app/ui/PatchToAmp.h"
#include "base/Capitals.h"
#include "widgets/ModalLoop.h"

#include "base/AppFonts.h"
#include "base/MessageThreadCall.h"
#include "base/UiStrings.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/StyleDrawing.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "device/state/AmpConnection.h"
#include "device/state/PatchToAmpResult.h"

namespace
{
const juce::String nameEditorId { "Patch Name" };
}

PatchToAmp::PatchToAmp (AmpConnection& connectionToUse, const juce::String& nameToPropose, int slotToPropose,
                        bool isFromFile)
    : connection (connectionToUse),
      slot (slotToPropose),
      name (nameToPropose),
      fromFile (isFromFile),
      nameLimit (AmpConnection::maxPatchNameBytes)
{
    const int productId = connection.getProductId();
    const auto title = connection.getTraits().isPedal ? juce::String ("SAVE PATCH TO PEDAL")
                                                      : TRANS (UiStrings::savePatchToDevice);

    alert.reset (juce::LookAndFeel::getDefaultLookAndFeel()
                     .createAlertWindow (title, {}, TRANS (UiStrings::save), TRANS (UiStrings::cancel), {},
                                         juce::MessageBoxIconType::InfoIcon, 2, nullptr));

    // The editor proposes the name the caller gave (the patch file's name
    // when a file is stored), cut to what the device keeps: its name field
    // holds bytes, and an accented letter takes two of them. Typing stops
    // there too, so a name the dialog shows is a name the slot keeps.
    alert->addTextEditor (TRANS (nameEditorId), ByteLimitFilter::startThatFits (name, AmpConnection::maxPatchNameBytes),
                          inCapitals (TRANS (UiStrings::name)));

    if (auto* editor = getNameEditor())
    {
        editor->setInputFilter (&nameLimit, false);

        // The whole name in one font, the proposed text as what is typed.
        editor->applyFontToAllText (isPlainAsciiText (editor->getText())
                                        ? jostBookFont()
                                        : getAppFont().withHeight (17.0f).withExtraKerningFactor (0.01f));
    }

    const auto* model = connection.getModelRecord();
    slotChooser.setSliderStyle (juce::Slider::IncDecButtons);
    slotChooser.setRange (1.0, juce::jmax (1, model != nullptr ? model->patchCount : 1), 1.0);
    slotChooser.setValue (slot, juce::sendNotificationAsync);
    slotChooser.setName (inCapitals (TRANS (UiStrings::slot)));
    // The number box stands a little below the chooser's top: the window
    // draws the chooser's name in the strip just above it, and a cedilla or
    // descender there ("POSIÇÃO") would touch a box flush with that top.
    constexpr int chooserHeight = 35, clearOfTheName = 2;
    slotChooser.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, chooserHeight - 2 * clearOfTheName);
    slotChooser.setColour (juce::Slider::textBoxBackgroundColourId, StyleDrawing::nearBlack);
    slotChooser.setSize (80, chooserHeight);
    alert->addCustomComponent (&slotChooser);

    if (PatchToAmpResult::slotIsFixed (productId))
    {
        slotChooser.setEnabled (false);
        setAlertMessage (*alert, PatchToAmpResult::fixedSlotMessage (slot));
    }

    layoutAlertButtons (*alert, true);
}

PatchToAmp::~PatchToAmp() = default;

juce::TextEditor* PatchToAmp::getNameEditor() const
{
    return alert->getTextEditor (TRANS (nameEditorId));
}

int PatchToAmp::runModal()
{
    JUCE_ASSERT_MESSAGE_THREAD

    alert->setAlwaysOnTop (true);

    // The slot and the values belong to the device connected now: when it
    // goes, the dialog closes as by Cancel and nothing is stored, in it or
    // in a device plugged in since.
    DeviceQuestion question (connection);
    const int answered = ModalLoop::run (*alert);
    const int result = question.deviceWent() ? 0 : answered;
    handleResult (result);
    return result;
}

void PatchToAmp::handleResult (int result)
{
    PatchToAmpResult::Answer answer;
    answer.result = result;
    answer.name = getNameEditor() != nullptr ? getNameEditor()->getText() : juce::String();
    answer.proposedSlot = slot;
    answer.chosenSlot = (int) slotChooser.getValue();
    answer.fromFile = fromFile;

    PatchToAmpResult::handle (connection, answer, &PatchToAmp::showVoiceWarning);
}

void PatchToAmp::showVoiceWarning (const juce::String& title, const juce::String& message,
                                   std::function<void()> onOverwrite)
{
    auto* box = juce::LookAndFeel::getDefaultLookAndFeel()
                    .createAlertWindow (title, message, TRANS (UiStrings::overwrite), TRANS (UiStrings::cancel), {},
                                        juce::MessageBoxIconType::WarningIcon, 2, nullptr);
    layoutAlertButtons (*box, true);
    // OVERWRITE replaces what the slot holds: a key pressed before the
    // warning could be seen (the Return that saved) never answers it.
    ModalLoop::enter (*box,
                      [onOverwrite = std::move (onOverwrite)] (int result)
                      {
                          if (result == 1 && onOverwrite)
                              onOverwrite();
                      },
                      ModalLoop::Answer::onlyFreshKeys);
}

void showPatchToAmp (AmpConnection& connection, const juce::String& name, int slot, bool fromFile)
{
    // The dialog being shown, reached from the job and from the posted close,
    // both on the message thread.
    auto current = std::make_shared<PatchToAmp*> (nullptr);

    MessageThreadCall::runAndWait ([&connection, name, slot, fromFile, current] (const std::atomic<bool>&)
                                   {
                                       PatchToAmp dialog (connection, name, slot, fromFile);
                                       *current = &dialog;
                                       dialog.runModal();
                                       *current = nullptr;
                                   },
                                   [current]
                                   {
                                       // Closed as by Cancel: nothing is stored.
                                       if (*current != nullptr)
                                           (*current)->getAlertWindow().exitModalState (0);
                                   });
}
