/*
 * Keeps at most one slot-reading job and one slot-writing job for a connection, deleting the old
 * job of a kind before making its replacement. Write requests may come from any thread and are
 * posted to the message thread with a weak reference to a shared token that holds this object's
 * address. The destructor drops the token first, so posted calls running later find it expired and
 * do nothing. `loadersPosted` counts requests posted but not yet run, so `holdsDevice` reports the
 * device as busy in that gap.
 */
#include "device/state/PatchTransfer.h"

#include "device/state/AmpConnection.h"

PatchTransfer::PatchTransfer (AmpConnection& connectionToUse)
    : connection (connectionToUse),
      lifeToken (std::make_shared<PatchTransfer*> (this))
{
}

PatchTransfer::~PatchTransfer()
{
    // Must come before `stopJobs` so a posted call cannot make a new writer while the old ones are
    // being torn down.
    lifeToken.reset();
    stopJobs();
}

void PatchTransfer::stopJobs()
{
    exportLoader.reset();
    readPatchesThread.reset();
}

void PatchTransfer::startReadPatches()
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto* model = connection.getModelRecord();

    // No identified model, or one with no slots, leaves any earlier read job in place.
    if (model == nullptr || model->patchCount < 1)
        return;

    // The old reader is deleted before the new one is made, so two readers never run on the device
    // together.
    readPatchesThread.reset();
    readPatchesThread = std::make_unique<ReadPatchesThread> (connection);
    readPatchesThread->launchThread (juce::Thread::Priority::normal);
}

bool PatchTransfer::holdsDevice() const
{
    JUCE_ASSERT_MESSAGE_THREAD

    return loadersPosted.load() > 0
        || (exportLoader != nullptr && exportLoader->isActive())
        || (readPatchesThread != nullptr && readPatchesThread->isActive());
}

void PatchTransfer::startExportLoader (const juce::XmlElement& patches)
{
    std::weak_ptr<PatchTransfer*> alive = lifeToken;
    // Raised before posting so `holdsDevice` is true from the moment this returns.
    ++loadersPosted;

    // The element is copied now because the caller's element need not outlive this call.
    juce::MessageManager::callAsync ([alive, copy = std::make_shared<juce::XmlElement> (patches)]
    {
        if (auto self = alive.lock())
        {
            auto& transfer = **self;
            // A restore cut short by another is told like one cut by a pull:
            // the slots it wrote, the one it was at, those it never reached.
            if (transfer.exportLoader != nullptr && transfer.exportLoader->isActive())
            {
                const auto summary = transfer.exportLoader->stopWriting();
                if (summary.needsTelling())
                    transfer.connection.tellIncomplete (OperationReports::restoreTitle(), OperationReports::restoreText (summary));
            }
            transfer.exportLoader.reset();
            transfer.exportLoader = std::make_unique<ExportLoader> (transfer.connection, *copy);
            transfer.exportLoader->launchThread (juce::Thread::Priority::normal);
            // Lowered only after the new writer is active, so `holdsDevice` sees no moment with
            // neither count nor job.
            --transfer.loadersPosted;
        }
    });
}
