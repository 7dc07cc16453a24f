#pragma once

#include "device/files/ExportLoader.h"
#include "device/state/ReadPatchesThread.h"

#include <atomic>
#include <memory>

class AmpConnection;

// Holds the connection's current patch-reading job and its current
// patch-writing job; starting a new one of a kind ends and deletes the
// previous one (waiting for it to stop). The application plugs
// startReadPatches into the connection's hook.
//
// Lives on the message thread and must go before the connection.
class PatchTransfer
{
public:
    explicit PatchTransfer (AmpConnection& connection);
    ~PatchTransfer();

    // Message thread: reads every slot of the identified model; nothing when
    // the model has no slots (or none is identified).
    void startReadPatches();

    // Any thread: posts the writing of a copy of the element's patches to the
    // message thread and returns at once. A writing job still under way when
    // the new one is made is stopped between two slots, and the user is told
    // which slots it wrote and which it did not.
    void startExportLoader (const juce::XmlElement& patches);

    // Message thread: true while either job holds the device, from the moment
    // a writing job is posted until its window has closed.
    bool holdsDevice() const;

    // Message thread: ends both jobs, each at its next whole step, waits
    // until they have returned and deletes them with their windows; what
    // they would have told the user afterwards is not told. The program
    // calls it while closing, before the link closes.
    void stopJobs();

    ReadPatchesThread* getReadPatchesThread() const noexcept  { return readPatchesThread.get(); }
    ExportLoader* getExportLoader() const noexcept            { return exportLoader.get(); }

private:
    AmpConnection& connection;
    std::unique_ptr<ReadPatchesThread> readPatchesThread;
    std::unique_ptr<ExportLoader> exportLoader;
    // Writing jobs posted and not made yet.
    std::atomic<int> loadersPosted { 0 };

    // Lets posted calls see whether this object still exists.
    std::shared_ptr<PatchTransfer*> lifeToken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchTransfer)
};
