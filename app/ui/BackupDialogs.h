#pragma once

#include "device/files/Backups.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The backup dialogs as modal alert windows of the application's
// look-and-feel: the name question, the information box, the warning box and
// the overwrite question. Message thread.
namespace BackupDialogs
{
    Backups::Dialogs make();

    // The name question's window, ready to run (tests look into it).
    std::unique_ptr<juce::AlertWindow> makeNameWindow();
} // namespace BackupDialogs
