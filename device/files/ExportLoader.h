#pragma once

#include "base/WendlebryThreadWithProgress.h"
#include "device/state/AmpConnection.h"
#include "device/files/BackupEntries.h"
#include "device/state/OperationReports.h"

// Writes a set of patches (the root element of a backup document) into the
// device slot by slot: each child element names its slot (patchNumber), its
// name (patchName) and its values (patchData, as ParameterList::toString
// writes them). It only sends.
//
// The elements are judged before anything is written (BackupEntries): one
// whose slot is not among the model's slots, or whose values are not the
// slot list's 44 plain whole numbers from 0 to 255, is skipped and logged,
// and its slot is left as it is: nothing is written to slot 0, no value is cut
// to a byte and no missing value becomes 0. Its progress window has no Cancel
// button; the job stops early, and logs where, when it is asked to stop (a
// newer restore replaces it, or the program ends) or the link it started on
// is lost (the connection's LinkWatch). A stop request ends it between two
// slots, never between a slot's name and its values; only a lost link can
// leave a slot half written. It writes nothing into a device whose slots hold
// cabinet patches (their values have another form).
//
// A backup may name a slot more than once; each slot is written once, with
// the last of its restorable entries (BackupEntries::lastForEachSlot): the
// device ends as writing every entry in turn would leave it, and a backup of
// thousands of entries over a few slots takes a few writes, not an hour. The
// progress counts those writes.
//
// It keeps a summary of what it wrote, the slot it was writing when it
// stopped, the slots it never reached and the entries it skipped; since no
// slot is written twice, a slot named written holds what the backup leaves
// there. When that is not a whole restore, the user is told once the progress
// window has closed (AmpConnection::tellIncomplete). Nothing is ever sent
// again by itself.
class ExportLoader : public WendlebryThreadWithProgress
{
public:
    static constexpr int renameGapMs = 10;
    static constexpr int slotGapMs = 100;

    // Message thread. Judges the elements at once; keeps no reference to them.
    ExportLoader (AmpConnection& connection, const juce::XmlElement& patches);
    ~ExportLoader() override;

    void run() override;

    // How many elements were written, and skipped, as the summary counts
    // them; complete once run has returned.
    int getWrittenCount() const noexcept  { return (int) summary.written.size(); }
    int getSkippedCount() const noexcept  { return (int) summary.skipped.size(); }

    // Which entries the job writes and which it skips, and why; judged when
    // the job is made, for the model connected then. Any thread.
    const BackupEntries::Reading& getEntries() const noexcept { return entries; }

    // The entries it writes, one a slot, in the order it writes them. Any thread.
    const std::vector<BackupEntries::Entry>& getWrites() const noexcept { return writes; }

    // True once every element was handled.
    bool hasFinished() const noexcept    { return finished.load(); }

    // What was written and what was not; complete once run has returned.
    const OperationReports::RestoreSummary& getSummary() const noexcept  { return summary; }

    // Message thread, once the window has closed: tells the user when the
    // restore was not whole.
    void threadComplete (bool userPressedCancel) override;

    // Any thread but the job's: asks it to stop between two slots, waits until
    // it has, and returns what it wrote. Nothing is told; the caller tells.
    OperationReports::RestoreSummary stopWriting();

private:
    bool stillConnected() const;

    // Logs where the job ended early: element index of total, the slot when
    // known, and why.
    void logStop (int index, int total, int slot, const juce::String& reason) const;

    AmpConnection& connection;
    const DeviceModelRecord* const model;
    const BackupEntries::Reading entries;
    const std::vector<BackupEntries::Entry> writes;   // the last restorable entry of each slot
    const AmpConnection::LinkWatch linkWatch;   // the link the restore was begun on
    std::atomic<bool> finished { false };
    OperationReports::RestoreSummary summary;   // written by run, read after it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportLoader)
};
