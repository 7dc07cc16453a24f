/*
 * Walks the slots from 1 to the patch count, sending a name request, waiting, then a data request
 * and waiting again for each; after a longer last wait it tells the patch list's listeners and
 * sets finished.
 */
#include "device/state/ReadPatchesThread.h"

#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/link/DeviceMessages.h"

// The model and the count are fixed here, once; with no model the count is 0 and run() sends no
// request.
ReadPatchesThread::ReadPatchesThread (AmpConnection& connectionToUse)
    : WendlebryThreadWithProgress (TRANS (UiStrings::readingPatches), false, {}),
      connection (connectionToUse),
      model (connectionToUse.getModelRecord()),
      link (connectionToUse.watchLink()),
      patchCount (model != nullptr ? model->patchCount : 0)
{
    setStatusMessage (TRANS (UiStrings::readingPatch) + "...");
}

ReadPatchesThread::~ReadPatchesThread()
{
    stopJob();
}

bool ReadPatchesThread::stillConnected() const
{
    // A pointer compare: any other record, or none, ends the read.
    return connection.getModelRecord() == model;
}

void ReadPatchesThread::run()
{
    for (int slot = 1; slot <= patchCount; ++slot)
    {
        if (threadShouldExit() || ! stillConnected())
            return;

        setStatusMessage (TRANS (UiStrings::readingPatch) + juce::String (slot) + "/" + juce::String (patchCount));
        // Slot 3 of 50 shows 0.06.
        setProgress ((double) slot / patchCount);

        if (auto* sender = connection.getMessageSender())
            requestPatchName (*sender, slot);

        if (! waitUnlessStopping (requestGapMs) || ! stillConnected())
            return;

        if (auto* sender = connection.getMessageSender())
            requestPatchData (*sender, slot);

        if (! waitUnlessStopping (requestGapMs))
            return;
    }

    // Time for the last answers to arrive.
    if (! waitUnlessStopping (lastAnswersMs) || ! stillConnected())
        return;

    connection.getPatchList().sendChangeMessage();
    finished = true;
}
