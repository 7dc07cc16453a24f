#include "editor/DialogCloser.h"

#include "device/state/AmpConnection.h"

DialogCloser::DialogCloser (AmpConnection& connectionToWatch, juce::Component& dialogToClose)
    : connection (connectionToWatch), dialog (&dialogToClose), modelAtStart (connectionToWatch.getModelRecord())
{
    connection.addChangeListener (this);
}

DialogCloser::~DialogCloser()
{
    connection.removeChangeListener (this);
}

void DialogCloser::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Several changes may arrive as one message: a loss followed by a new
    // identification shows as a different (or no) model.
    if (connection.getModelRecord() == modelAtStart && modelAtStart != nullptr)
        return;

    closed = true;
    if (dialog != nullptr && dialog->isCurrentlyModal())
        dialog->exitModalState (0);
}
