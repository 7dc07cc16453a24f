#pragma once

#include "app/base/WendlebryThreadWithProgress.h"
#include "device/BackupEntries.h"

class AmpConnection;
struct DeviceModelRecord;

// Writes a set of patches (the root element of a backup document) into the
// device slot by slot: each child element names its slot (patchNumber), its
// name (patchName) and its values (patchData, as ParameterList::toString
// writes them). It only sends.
//
// The elements are judged before anything is written (BackupEntries): one
// whose slot is not among the model's slots, or whose values are not the
// slot list's 44 plain whole numbers from 0 to 255, is skipped and logged,
// and its slot is left as it is: nothing is written to slot 0, no value is cut
// to a byte and no missing value becomes 0. The job stops early, and logs
// where, when the user cancels it from its progress window or the connection
// no longer has the model it started for. It writes nothing into a device
// whose slots hold cabinet patches (their values have another form).
class ExportLoader : public WendlebryThreadWithProgress
{
public:
    static constexpr int renameGapMs = 10;
    static constexpr int slotGapMs = 100;

    // Message thread. Judges the elements at once; keeps no reference to them.
    ExportLoader (AmpConnection& connection, const juce::XmlElement& patches);
    ~ExportLoader() override;

    void run() override;

    // How many elements were written, and skipped (tests).
    int getWrittenCount() const noexcept  { return written.load(); }
    int getSkippedCount() const noexcept  { return skipped.load(); }

    // Which entries the job writes and which it skips, and why; judged when
    // the job is made, for the model connected then. Any thread.
    const BackupEntries::Reading& getEntries() const noexcept { return entries; }

    // True once every element was handled.
    bool hasFinished() const noexcept    { return finished.load(); }

private:
    bool stillConnected() const;

    // Logs where the job ended early: element index of total, the slot when
    // known, and why.
    void logStop (int index, int total, int slot, const juce::String& reason) const;

    AmpConnection& connection;
    const DeviceModelRecord* const model;
    const BackupEntries::Reading entries;
    std::atomic<int> written { 0 }, skipped { 0 };
    std::atomic<bool> finished { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportLoader)
};
