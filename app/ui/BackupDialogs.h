#pragma once

#include "device/files/Backups.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The backup dialogs as modal alert windows of the application's
// look-and-feel: the name question, the information box, the warning box and
// the overwrite question. Message thread. With a connection given, the
// overwrite question (which ends in writing every slot of the device) closes
// as cancelled when the device it was asked about goes (DeviceQuestion).
namespace BackupDialogs
{
    Backups::Dialogs make (AmpConnection* connection = nullptr);

    // The name question's window, ready to run (tests look into it).
    std::unique_ptr<juce::AlertWindow> makeNameWindow();
} // namespace BackupDialogs
