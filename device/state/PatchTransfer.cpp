#include "device/state/PatchTransfer.h"

#include "device/state/AmpConnection.h"

PatchTransfer::PatchTransfer (AmpConnection& connectionToUse)
    : connection (connectionToUse),
      lifeToken (std::make_shared<PatchTransfer*> (this))
{
}

PatchTransfer::~PatchTransfer()
{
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

    if (model == nullptr || model->patchCount < 1)
        return;

    readPatchesThread.reset();
    readPatchesThread = std::make_unique<ReadPatchesThread> (connection);
    readPatchesThread->launchThread (juce::Thread::Priority::normal);
}

void PatchTransfer::startExportLoader (const juce::XmlElement& patches)
{
    std::weak_ptr<PatchTransfer*> alive = lifeToken;

    juce::MessageManager::callAsync ([alive, copy = std::make_shared<juce::XmlElement> (patches)]
    {
        if (auto self = alive.lock())
        {
            auto& transfer = **self;
            transfer.exportLoader.reset();
            transfer.exportLoader = std::make_unique<ExportLoader> (transfer.connection, *copy);
            transfer.exportLoader->launchThread (juce::Thread::Priority::normal);
        }
    });
}
