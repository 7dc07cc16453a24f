/*
 * Tests the backup feature end to end: naming and writing XML backups of a device's patches under
 * a documents folder, showing a backup's information, refusing bad files, restoring through the
 * patch-writing worker, and laying out the binary cabinet backup. ScriptedDialogs answers every
 * dialog from its fields and records what was shown, so each test compares whole box texts.
 * RestoreRig puts a simulated device on the bus, and its ready() must succeed before slots or
 * backups are used. The tests then write a backup, change the device's slots from the device side,
 * restore, and compare slot by slot. Tests that need no bus use OfflineConnection or an
 * AmpConnection over an empty DeviceTable.
 */
#include "base/Resources.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "device/files/BackupFile.h"
#include "device/files/Backups.h"
#include "device/files/PatchFileRoute.h"
#include "device/link/DeviceMessages.h"
#include "device/state/PatchTransfer.h"
#include "platform/AtomicFile.h"
#include "rigs/WiredPatchTransfer.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace backupsTests
{

using UiTestHelpers::pumpUntil;

namespace
{
// Answers the backup dialogs as a test says and remembers what they showed.
struct ScriptedDialogs
{
    // Returned by askName. When left empty, createBackupFile with no name ends as cancelled, as
    // the second test shows.
    juce::String nameToGive;
    // Returned by confirm. Set to false, restoreBackup returns false and the device receives
    // nothing.
    bool confirmAnswer = true;
    int namesAsked = 0;
    int confirmations = 0;
    // Each entry starts with "info" or "warning" before the title, so a test can tell the two
    // boxes apart by comparing whole strings.
    juce::StringArray shown;   // "title|message" of every box with one button

    // The lambdas capture this, so a ScriptedDialogs must outlive every Backups made from it. In
    // RestoreRig, answers is declared before backups, so it is built first and destroyed last.
    Backups::Dialogs make()
    {
        Backups::Dialogs dialogs;
        dialogs.askName = [this] { ++namesAsked; return nameToGive; };
        dialogs.showInformation = [this] (const juce::String& t, const juce::String& m) { shown.add ("info|" + t + "|" + m); };
        dialogs.showWarning = [this] (const juce::String& t, const juce::String& m) { shown.add ("warning|" + t + "|" + m); };
        // The title and message are ignored here: a confirmation is only counted, and it is
        // answered with confirmAnswer.
        dialogs.confirm = [this] (const juce::String&, const juce::String&) { ++confirmations; return confirmAnswer; };
        return dialogs;
    }
};

// A device of the product on the simulated bus, identified, with its patches
// read into the patch list, and the patch-writing worker wired as the
// application wires it.
struct RestoreRig
{
    // Every slot is named "Song n" before the rig starts, so the read patch list and any backup
    // carry names that tie each entry to its slot, as the backup layout test checks.
    explicit RestoreRig (int productId)
    {
        device = rig.plug (productId);
        for (int slot = 1; slot <= sim::findFamily (productId)->patchCount; ++slot)
            device->setSlotName (slot, "Song " + std::to_string (slot));
        rig.start();
    }

    // Waits, with a limit of 20000, for the patch list to be read. Backups write the patch list as
    // read, so every test asserts this before anything else.
    bool ready()
    {
        return transfer.readingDone (*device, 20000);
    }

    // Waits for the worker's job. Tests call it only after restoreBackup has returned true,
    // because a refused restore starts no job.
    bool restoreDone() { return transfer.restoreDone (20000); }

    // One slot as the simulated device holds it, so the whole device can be compared before and
    // after a restore with a single ==.
    struct Slot
    {
        std::string name;
        std::vector<std::uint8_t> data;
        bool operator== (const Slot& other) const { return name == other.name && data == other.data; }
    };

    // Reads from the simulated device, not from the application's patch list, so comparisons show
    // what actually reached the device.
    std::vector<Slot> slots() const
    {
        std::vector<Slot> result;
        for (int slot = 1; slot <= sim::findFamily (device->productId())->patchCount; ++slot)
            result.push_back ({ device->slotName (slot), device->slotData (slot) });
        return result;
    }

    // The members are built in declaration order: transfer needs rig, and backups needs
    // rig.connection, documents and answers, which are all declared before it.
    SimulatedRig rig;
    WiredPatchTransfer transfer { rig };
    std::shared_ptr<sim::SimulatedDevice> device;

    // Backups on a temporary documents folder, their dialogs answered.
    TemporaryFolder documents;
    ScriptedDialogs answers;
    Backups backups { rig.connection, documents.root, answers.make() };
};

juce::String slotData (int seed)
{
    juce::String text;
    for (int id = 0; id < 44; ++id)
        text << juce::String (id == 0 ? 0 : (id * 5 + seed) & 0x7f) << " ";
    return text;
}

// How many slot names and slot values the device took from the index on.
std::pair<int, int> slotWritesSince (const sim::SimulatedDevice& device, size_t first)
{
    const auto received = device.received();
    int names = 0, values = 0;
    for (size_t i = first; i < received.size(); ++i)
    {
        const auto& m = received[i].message;
        // A message whose first byte is 0x02 counts as a name when its second byte is 2 and as
        // values when it is 3. Both bytes are read, so every message is taken to have at least
        // two.
        names += m[0] == 0x02 && m[1] == 2 ? 1 : 0;
        values += m[0] == 0x02 && m[1] == 3 ? 1 : 0;
    }
    return { names, values };
}

// Overwrites any file of that name and returns it, so a test can pass the new file straight to
// readBackupInfo or restoreBackup.
juce::File writeText (const juce::File& folder, const juce::String& name, const juce::String& text)
{
    auto file = folder.getChildFile (name);
    file.replaceWithText (text);
    return file;
}
} // namespace

//==============================================================================
TEST (BackupFile, TimestampHasNoLeadingZeroInDayAndHour)
{
    // juce::Time counts months from 0, so 4, 0 and 11 give May, Jan and Dec. The last argument
    // true builds local time. The hours 9 and 0 show no leading zero, while minutes and seconds
    // keep two digits.
    struct Case { int year, month, day, hours, minutes, seconds; const char* expected; };
    for (const auto& c : { Case { 2022, 4, 16, 9, 5, 7, "16 May 2022 9:05:07" },
                           Case { 2023, 0, 1, 0, 0, 59, "1 Jan 2023 0:00:59" },
                           Case { 2021, 11, 31, 23, 59, 0, "31 Dec 2021 23:59:00" } })
        EXPECT_EQ (BackupFile::timestampText (juce::Time (c.year, c.month, c.day, c.hours, c.minutes, c.seconds, 0, true)),
                   juce::String (c.expected));
}

// The file keeps its English month whatever the language; the information
// box shows the month in the language installed, and a timestamp it does not
// know as it stands.
TEST (BackupFile, TheInformationShowsTheDateInTheLanguageInstalled)
{
    struct Case { int language; const char* shown; };
    // Each language gets its own month text. Case 1 shows the month exactly as the file holds it.
    const Case cases[] = { { 1, "16 Dec 2026 9:05:07" }, { 2, "16 dic 2026 9:05:07" },
                           { 3, "16 d\xc3\xa9" "c. 2026 9:05:07" }, { 4, "16 dez. 2026 9:05:07" } };
    for (const auto& c : cases)
    {
        installLanguage (c.language);
        juce::XmlElement root ("Backup");
        root.setAttribute ("TIMESTAMP", "16 Dec 2026 9:05:07");
        root.setAttribute ("AMPRANGE", "QX:Cell V2");
        // The creation label is followed directly by the date, so the check also proves that no
        // extra text comes between them.
        EXPECT_TRUE (BackupFile::describe (root).contains (TRANS (UiStrings::creation) + juce::String::fromUTF8 (c.shown)))
            << c.language << ": " << BackupFile::describe (root);
        // A timestamp that does not parse is returned unchanged. "Dez" is not the file's English
        // month, so it stays as written even where the shown month would be "dez.".
        EXPECT_EQ (BackupFile::shownTimestamp ("yesterday at noon"), "yesterday at noon") << c.language;
        EXPECT_EQ (BackupFile::shownTimestamp ("16 Dez 2026 9:05:07"), "16 Dez 2026 9:05:07") << c.language;
    }
    // Language 1 is reinstalled so that later tests in the same run see it.
    installLanguage (1);
}

TEST (BackupFile, AFailedWriteLeavesNoFileAndSaysWhy)
{
    TemporaryFolder temp;

    // A file where the folder should be: the folder cannot be made.
    temp.root.getChildFile ("Backups").replaceWithText ("in the way");
    // The model's colon is dropped from the folder name ("QXCell V2", as a later test shows). Here
    // "Backups" is a file, so the folder under it cannot be made.
    const auto target = BackupFile::folderFor (temp.root, "QX:Cell V2").getChildFile ("x.btarnw");

    const auto result = AtomicFile::write (target, "abc", 3);
    EXPECT_TRUE (result.failed());
    // The error names the folder, which tells the user which part of the path failed.
    EXPECT_TRUE (result.getErrorMessage().contains ("folder")) << result.getErrorMessage();
    EXPECT_FALSE (target.exists());

    // A good write leaves the bytes and no temporary file behind.
    const auto good = temp.root.getChildFile ("ok/y.btarnw");
    ASSERT_TRUE (AtomicFile::write (good, "abc", 3).wasOk());
    EXPECT_EQ (good.loadFileAsString(), "abc");
    // The first count skips hidden files and the second includes them. Both being 1 shows that no
    // temporary file is left, hidden or not.
    EXPECT_EQ (good.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (good.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

//==============================================================================
TEST (Backups, WritingNeedsADeviceAndAName)
{
    TemporaryFolder temp;
    ScriptedDialogs answers;

    {
        // No model identified: refused, told, nothing asked.
        DeviceTable table;
        // An AmpConnection over an empty DeviceTable has no identified model.
        AmpConnection unidentified { table };
        Backups backups (unidentified, temp.root, answers.make());

        // A name is given, yet the write fails before any question is asked, so namesAsked stays
        // 0.
        const auto outcome = backups.createBackupFile ("Gig");
        EXPECT_EQ (outcome.status, Backups::Outcome::Status::failed);
        EXPECT_EQ (answers.namesAsked, 0);
        ASSERT_EQ (answers.shown.size(), 1);
        EXPECT_TRUE (answers.shown[0].startsWith ("warning|" + TRANS (UiStrings::backupNotWritten)));
    }

    OfflineConnection offline (17, 40);
    Backups backups (offline.connection, temp.root, answers.make());

    // The name question cancelled: nothing written, nothing shown.
    answers.shown.clear();
    // An empty name means "ask". The scripted answer is empty, so the result is cancelled and no
    // Backups folder is created.
    EXPECT_EQ (backups.createBackupFile ({}).status, Backups::Outcome::Status::cancelled);
    EXPECT_EQ (answers.namesAsked, 1);
    EXPECT_TRUE (answers.shown.isEmpty());
    EXPECT_FALSE (temp.root.getChildFile ("Backups").exists());

    // A name from the question, then the same name given: name, name(2).
    answers.nameToGive = "Gig: Friday";
    const auto first = backups.createBackupFile ({});
    const auto second = backups.createBackupFile ("Gig: Friday");
    ASSERT_TRUE (first.wasWritten());
    ASSERT_TRUE (second.wasWritten());
    const auto folder = temp.root.getChildFile ("Backups").getChildFile ("QXCell V2");
    EXPECT_EQ (first.file, folder.getChildFile ("Gig Friday.btarnw"));
    EXPECT_EQ (second.file, folder.getChildFile ("Gig Friday(2).btarnw"));
}

TEST (Backups, AWriteThatFailsIsReportedToTheUserAndTheCaller)
{
    TemporaryFolder temp;
    ScriptedDialogs answers;
    OfflineConnection offline (17, 40);
    ScopedLogCapture log;

    // A file named "Backups" blocks the folder, so the write must fail.
    temp.root.getChildFile ("Backups").replaceWithText ("a file, not a folder");
    Backups backups (offline.connection, temp.root, answers.make());

    const auto outcome = backups.createBackupFile ("Before upgrade");
    EXPECT_EQ (outcome.status, Backups::Outcome::Status::failed);
    EXPECT_FALSE (outcome.wasWritten());
    EXPECT_TRUE (outcome.error.isNotEmpty());
    ASSERT_EQ (answers.shown.size(), 1);
    EXPECT_TRUE (answers.shown[0].contains (outcome.error));
    // The error reaches the box and the log, and the log gets it exactly once.
    EXPECT_EQ (log.countContaining (outcome.error), 1);

    // The box breaks its message into lines; the log line reads as one,
    // with no line break written out in it.
    const auto lines = log.linesOf (inCapitals (TRANS (UiStrings::backups)));
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].contains (TRANS (UiStrings::backupNotWritten) + ": " + TRANS (UiStrings::backupWriteFailed).trimEnd()
                                    + " " + outcome.error)) << lines[0];
    // This is a literal backslash followed by n: a line break must not appear escaped in the log.
    EXPECT_FALSE (lines[0].contains ("\\n")) << lines[0];
}

TEST (Backups, TheInformationBoxCountsThePatchesAndAnUnreadableFileIsInvalid)
{
    TemporaryFolder temp;
    ScriptedDialogs answers;
    OfflineConnection offline (17, 40);
    Backups backups (offline.connection, temp.root, answers.make());

    juce::XmlElement root ("Backup");
    root.setAttribute ("TIMESTAMP", "16 May 2022 9:05:07");
    root.setAttribute ("GENERATION", 1);
    root.setAttribute ("AMPRANGE", "QX Series");
    // These are 128 bare PATCH children with only a number each. The box counts the children, so
    // it shows 128 without reading any patch data.
    for (int i = 0; i < 128; ++i)
        root.createNewChildElement ("PATCH")->setAttribute ("patchNumber", i + 1);
    // Only the last extension is removed for the box title, so "My.set.btarnw" is shown as
    // "My.set".
    const auto file = writeText (temp.root, "My.set.btarnw", root.toString());

    backups.readBackupInfo (file);
    // An unclosed tag and a missing file get the same invalid box as each other.
    backups.readBackupInfo (writeText (temp.root, "broken.btarnw", "<Backup GENERATION=\"1\""));
    backups.readBackupInfo (temp.root.getChildFile ("missing.btarnw"));

    ASSERT_EQ (answers.shown.size(), 3);
    // The box has three lines joined by "\n": the device label with AMPRANGE, the creation label
    // with TIMESTAMP, and the patches label with the child count.
    EXPECT_EQ (answers.shown[0], "info|My.set|" + TRANS (UiStrings::deviceLabel) + "QX Series\n" + TRANS (UiStrings::creation)
                                     + "16 May 2022 9:05:07\n" + TRANS (UiStrings::patches) + "128");
    // The invalid text ends with the connected model's name, not the range written in the file.
    const auto invalid = "warning|" + TRANS (UiStrings::invalidBackup) + "|" + TRANS (UiStrings::backupNotValidFor)
                         + offline.connection.getModelName();
    EXPECT_EQ (answers.shown[1], invalid);
    EXPECT_EQ (answers.shown[2], invalid);
}

// A file larger than any backup is refused for its size, by name, in the
// information box and in a restore alike: nothing of it was read, so it is
// not called invalid.
TEST (Backups, AFileLargerThanAnyBackupIsCalledTooLarge)
{
    TemporaryFolder temp;
    ScriptedDialogs answers;
    // A different product than in the other offline tests. Only the size check matters here, and
    // it happens before any model check.
    OfflineConnection offline (1, 15);
    Backups backups (offline.connection, temp.root, answers.make());

    const auto huge = temp.root.getChildFile ("Huge.btarnw");
    {
        // Sparse: large on paper, no disk space.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        // Writing one byte at offset largestFileBytes makes the file largestFileBytes + 1 bytes
        // long, exactly one byte past the limit.
        ASSERT_TRUE (out.setPosition (PatchFileRoute::largestFileBytes));
        out.writeByte ('>');
    }
    // The count before the refusals, so the test can prove that neither call sent anything.
    const auto before = offline.sentCount();

    backups.readBackupInfo (huge);
    EXPECT_FALSE (backups.restoreBackup (huge));

    const auto tooLarge = "warning|" + TRANS (UiStrings::cantOpenFile) + "|" + TRANS (UiStrings::fileTooLarge);
    // There are two identical boxes: one from readBackupInfo and one from restoreBackup, which
    // refuses before asking for confirmation.
    EXPECT_EQ (answers.shown.joinIntoString ("\n"), tooLarge + "\n" + tooLarge);
    EXPECT_EQ (answers.confirmations, 0);
    EXPECT_EQ (offline.sentCount(), before);
}

//==============================================================================
// Against the simulated device.

TEST (Backups, BackupThenRestoreGivesTheDeviceItsSlotsBackByteForByte)
{
    // Product 17 has six slots, which the layout checks below rely on.
    RestoreRig restore (17);
    ASSERT_TRUE (restore.ready());
    const auto original = restore.slots();
    auto& backups = restore.backups;
    auto& answers = restore.answers;
    const auto& documents = restore.documents;
    const auto outcome = backups.createBackupFile ("Set list");
    ASSERT_TRUE (outcome.wasWritten());
    EXPECT_EQ (outcome.file, documents.root.getChildFile ("Backups/QXCell V2/Set list.btarnw"));

    // The file's layout: declaration, root with its attributes in order, one
    // PATCH per slot with its attributes in order and 44 values.
    const auto text = outcome.file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Backup");
    // Exactly three root attributes, in this order. GENERATION is 3 for this product, and AMPRANGE
    // keeps the colon that the folder name drops.
    ASSERT_EQ (root->getNumAttributes(), 3);
    EXPECT_EQ (root->getAttributeName (0), "TIMESTAMP");
    EXPECT_EQ (root->getAttributeName (1), "GENERATION");
    EXPECT_EQ (root->getAttributeName (2), "AMPRANGE");
    EXPECT_EQ (root->getStringAttribute ("GENERATION"), "3");
    EXPECT_EQ (root->getStringAttribute ("AMPRANGE"), "QX:Cell V2");
    ASSERT_EQ (root->getNumChildElements(), 6);
    int number = 0;
    for (auto* patch : root->getChildIterator())
    {
        ++number;
        EXPECT_EQ (patch->getTagName(), "PATCH");
        ASSERT_EQ (patch->getNumAttributes(), 3);
        EXPECT_EQ (patch->getAttributeName (0), "patchNumber");
        EXPECT_EQ (patch->getAttributeName (1), "patchName");
        EXPECT_EQ (patch->getAttributeName (2), "patchData");
        // Patches are written in slot order, so the nth child is slot n.
        EXPECT_EQ (patch->getIntAttribute ("patchNumber"), number);
        EXPECT_EQ (patch->getStringAttribute ("patchName"), "Song " + juce::String (number));

        juce::StringArray values;
        // The values are split on single spaces and the empty pieces are dropped, so a trailing
        // space does not add a value.
        values.addTokens (patch->getStringAttribute ("patchData"), " ", {});
        values.removeEmptyStrings();
        ASSERT_EQ (values.size(), 44);
        EXPECT_EQ (values[0], "0");
        // Value 0 is always "0". Values 1 to 43 are the device's 43 data bytes in order, so the
        // file holds one value more than a slot stores.
        for (int id = 1; id <= 43; ++id)
            EXPECT_EQ (values[id].getIntValue(), original[(size_t) number - 1].data[(size_t) id - 1]);
    }

    // Other patches go into the device.
    for (int slot = 1; slot <= 6; ++slot)
    {
        // Each slot gets values slot + 100 (101 to 106), which differ from the backup, sent from
        // the device's side over the HID link.
        std::uint8_t values[43];
        for (auto& v : values)
            v = (std::uint8_t) (slot + 100);
        sendPatchName (*restore.rig.hid, slot, "Other");
        sendPatchData (*restore.rig.hid, slot, values);
    }
    // Slot 6 is named last, so once it reads "Other" every earlier change has arrived.
    ASSERT_TRUE (pumpUntil ([&] { return restore.device->slotName (6) == "Other"; }));
    // This makes sure the restore has something to change back.
    ASSERT_FALSE (restore.slots() == original);

    // Restored: every slot as it was.
    const auto before = restore.device->receivedCount();
    ASSERT_TRUE (backups.restoreBackup (outcome.file));
    EXPECT_EQ (answers.confirmations, 1);
    ASSERT_TRUE (restore.restoreDone());
    EXPECT_TRUE (restore.transfer.getExportLoader()->hasFinished());
    // One name and one values message per slot: six of each, with no slot written twice.
    EXPECT_EQ (slotWritesSince (*restore.device, before), std::make_pair (6, 6));
    EXPECT_TRUE (restore.slots() == original);
}

TEST (Backups, BadBackupsAreRefusedOrTheirBadPatchesSkipped)
{
    RestoreRig restore (17);
    ASSERT_TRUE (restore.ready());
    auto& backups = restore.backups;
    auto& answers = restore.answers;
    const auto& documents = restore.documents;

    // An empty generation leaves the attribute out, and a null number leaves patchNumber out.
    // Entry n is named "Restored n" and holds slotData(n).
    auto backupText = [] (const juce::String& generation, const juce::String& range,
                          std::initializer_list<const char*> numbers)
    {
        juce::XmlElement root ("Backup");
        root.setAttribute ("TIMESTAMP", "1 Jan 2024 10:00:00");
        if (generation.isNotEmpty())
            root.setAttribute ("GENERATION", generation);
        root.setAttribute ("AMPRANGE", range);
        int seed = 0;
        for (auto* number : numbers)
        {
            auto* patch = root.createNewChildElement ("PATCH");
            if (number != nullptr)
                patch->setAttribute ("patchNumber", number);
            patch->setAttribute ("patchName", "Restored " + juce::String (++seed));
            patch->setAttribute ("patchData", slotData (seed));
        }
        return root.toString();
    };

    // Generation 3 and the device's range, with slots 1 to 3. This is used as the whole good
    // backup and as the source of the truncated cases.
    const auto good = backupText ("3", "QX:Cell V2", { "1", "2", "3" });
    const auto invalid = "warning|" + TRANS (UiStrings::invalidBackup) + "|" + TRANS (UiStrings::backupNotValidFor)
                         + restore.rig.connection.getModelName();

    struct Case
    {
        const char* what;
        juce::String text;
        bool handedOver;
        int skipped;               // patches the worker skips and logs
        juce::String shown;        // the box shown, empty for none
    };

    // In "truncated in its first tag", indexOf("AMPRANGE") + 12 keeps the 8 letters, '=', the
    // opening quote and "QX", cutting the text inside the attribute value. In the last two cases
    // only one entry has a usable slot: the unnumbered entry, and slots 7, 0 and -1 on a six-slot
    // device, are each skipped.
    const std::vector<Case> cases {
        { "wrong generation", backupText ("4", "QX:Cell V2", { "1" }), false, 0, invalid },
        { "no generation", backupText ({}, "QX:Cell V2", { "1" }), false, 0, invalid },
        { "wrong range", backupText ("3", "QX:Cell V3", { "1" }), false, 0, invalid },
        { "truncated", good.substring (0, good.length() / 2), false, 0, invalid },
        { "truncated in its first tag", good.substring (0, good.indexOf ("AMPRANGE") + 12), false, 0, invalid },
        { "not XML", "these are not the patches you are looking for", false, 0, invalid },
        { "empty", {}, false, 0, invalid },
        { "no slot number", backupText ("3", "QX:Cell V2", { nullptr, "2" }), true, 1, {} },
        { "slot out of range", backupText ("3", "QX:Cell V2", { "7", "0", "-1", "3" }), true, 3, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        answers.shown.clear();
        answers.confirmations = 0;
        // A new capture for each case, so "Skipped patch" is counted per case.
        ScopedLogCapture log;
        // Each case writes its own file named after the case.
        const auto file = writeText (documents.root, juce::String (c.what) + ".btarnw", c.text);
        const auto before = restore.device->receivedCount();

        EXPECT_EQ (backups.restoreBackup (file), c.handedOver);
        EXPECT_EQ (answers.shown.joinIntoString ("\n"), c.shown);

        if (! c.handedOver)
        {
            EXPECT_EQ (answers.confirmations, 0);
            // Pending messages are delivered first, so anything sent by mistake would show in the
            // count.
            UiTestHelpers::deliverPending();
            EXPECT_EQ (restore.device->receivedCount(), before);
            continue;
        }

        ASSERT_TRUE (restore.restoreDone());
        const auto* job = restore.transfer.getExportLoader();
        EXPECT_EQ (job->getSkippedCount(), c.skipped);
        EXPECT_EQ (job->getWrittenCount(), 1);
        EXPECT_EQ (log.countContaining ("Skipped patch"), c.skipped);
        // Only the single good patch reaches the device: one name and one values message.
        EXPECT_EQ (slotWritesSince (*restore.device, before), std::make_pair (1, 1));   // the good patch only
    }

    // A restore the user does not confirm sends nothing.
    answers.confirmAnswer = false;
    const auto before = restore.device->receivedCount();
    EXPECT_FALSE (backups.restoreBackup (writeText (documents.root, "good.btarnw", good)));
    UiTestHelpers::deliverPending();
    EXPECT_EQ (restore.device->receivedCount(), before);
}

// An entry with fewer values than a slot holds is skipped: its slot keeps
// what the device holds (name and values), where it was once overwritten
// with zeros. Every other slot is restored, and the job names the skipped
// slot and why.
TEST (Backups, AShortEntryLeavesItsSlotUntouchedAndTheOthersAreRestored)
{
    RestoreRig restore (17);
    ASSERT_TRUE (restore.ready());
    const auto original = restore.slots();
    const auto outcome = restore.backups.createBackupFile ("Set list");
    ASSERT_TRUE (outcome.wasWritten());

    auto root = juce::parseXML (outcome.file);
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumChildElements(), 6);
    // Child 2 is slot 3, because patches are written in slot order. Three values are fewer than
    // the 44 an entry needs.
    root->getChildElement (2)->setAttribute ("patchData", "7 7 7");   // slot 3
    ASSERT_TRUE (root->writeTo (outcome.file));

    for (int slot = 1; slot <= 6; ++slot)
    {
        std::uint8_t values[43];
        for (auto& v : values)
            v = (std::uint8_t) (slot + 100);
        sendPatchName (*restore.rig.hid, slot, "Other");
        sendPatchData (*restore.rig.hid, slot, values);
    }
    ASSERT_TRUE (pumpUntil ([&] { return restore.device->slotName (6) == "Other"; }));
    // The device state before the restore. Slot 3 must still match it afterwards.
    const auto changed = restore.slots();

    ScopedLogCapture log;
    const auto before = restore.device->receivedCount();
    ASSERT_TRUE (restore.backups.restoreBackup (outcome.file));
    ASSERT_TRUE (restore.restoreDone());

    const auto* job = restore.transfer.getExportLoader();
    EXPECT_TRUE (job->hasFinished());
    EXPECT_EQ (job->getWrittenCount(), 5);
    EXPECT_EQ (job->getSkippedCount(), 1);
    // Five names and five values: the skipped slot gets neither.
    EXPECT_EQ (slotWritesSince (*restore.device, before), std::make_pair (5, 5));

    const auto now = restore.slots();
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i + 1);
        // Index 2 is slot 3, which keeps the device's changed name and values. Every other slot is
        // back to the original.
        EXPECT_TRUE (now[i] == (i == 2 ? changed[i] : original[i]));
    }

    const auto& entries = job->getEntries();
    ASSERT_EQ (entries.skipped.size(), 1u);
    EXPECT_EQ (entries.skipped[0].slot, 3);
    EXPECT_EQ (entries.skipped[0].reason, BackupEntries::SkipReason::tooFewValues);
    EXPECT_EQ (entries.restorable.size(), 5u);
    // The log names the entry by its name in the file and states the 44 values an entry needs.
    EXPECT_EQ (log.countContaining ("Skipped patch \"Song 3\": it holds fewer than the 44 values"), 1);
}

TEST (Backups, RestoreIsRefusedWithoutAnIdentifiedModel)
{
    TemporaryFolder documents;
    ScriptedDialogs answers;
    DeviceTable table;
    AmpConnection unidentified { table };
    bool handedOver = false;
    AmpConnection::Hooks hooks;
    // Records whether any backup reached the worker. It must stay false, because Backups refuses
    // the file first.
    hooks.startExportLoader = [&] (const juce::XmlElement&) { handedOver = true; };
    unidentified.setHooks (hooks);
    Backups backups (unidentified, documents.root, answers.make());

    // A backup as one made without a device would look: it matches "no
    // device" and is still refused.
    const auto file = writeText (documents.root, "none.btarnw",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Backup TIMESTAMP=\"\" GENERATION=\"0\" AMPRANGE=\"\"/>");
    EXPECT_FALSE (backups.restoreBackup (file));
    EXPECT_FALSE (handedOver);
    EXPECT_EQ (answers.confirmations, 0);
    ASSERT_EQ (answers.shown.size(), 1);
    EXPECT_EQ (answers.shown[0], "warning|" + TRANS (UiStrings::noDeviceConnected) + "|" + TRANS (UiStrings::backupNeedsDevice));
}

TEST (Backups, UnpluggingDuringARestoreEndsTheJobAndLogsWhereItStopped)
{
    RestoreRig restore (17);
    ASSERT_TRUE (restore.ready());
    auto& backups = restore.backups;
    const auto outcome = backups.createBackupFile ("Before");
    ASSERT_TRUE (outcome.wasWritten());

    // The device goes at the values of slot 4.
    restore.device->unplugWhen ([] (const sim::Report& m) { return m[0] == 0x02 && m[1] == 3 && m[2] == 4; });
    ScopedLogCapture log;
    ASSERT_TRUE (backups.restoreBackup (outcome.file));
    ASSERT_TRUE (restore.restoreDone());

    const auto* job = restore.transfer.getExportLoader();
    // The job ends unfinished with three slots written: slots 1 to 3, before slot 4's values.
    EXPECT_FALSE (job->hasFinished());
    EXPECT_EQ (job->getWrittenCount(), 3);
    // Unplugging clears the connection's model record.
    EXPECT_EQ (restore.rig.connection.getModelRecord(), nullptr);
    const auto stops = log.messagesOf (TRANS (UiStrings::loadingBackup).toUpperCase());
    ASSERT_EQ (stops.size(), 1) << stops.joinIntoString ("\n");
    // Patch 4 and slot 4 coincide because the backup was written in slot order. The line ends with
    // the written count.
    EXPECT_TRUE (stops[0].startsWith ("Stopped at patch 4 of 6 (slot 4): device disconnected")) << stops[0];
    EXPECT_TRUE (stops[0].endsWith ("3 written")) << stops[0];

    // Nothing was selected afterwards: the last thing the device took was slot 4's name.
    const auto received = restore.device->received();
    // The values message that triggered the unplug is not among the received ones, so the last
    // message is slot 4's name. Nothing, such as a slot selection, followed it.
    ASSERT_FALSE (received.empty());
    EXPECT_EQ (received.back().message[0], 0x02);
    EXPECT_EQ (received.back().message[1], 2);
    EXPECT_EQ (received.back().message[2], 4);
}

TEST (Backups, ACabinetProductIsNeverSentAmplifierPatches)
{
    RestoreRig restore (144);
    ASSERT_TRUE (restore.ready());
    auto& backups = restore.backups;
    auto& answers = restore.answers;

    const auto outcome = backups.createBackupFile ("Pedal");
    ASSERT_TRUE (outcome.wasWritten());
    // After trimming and removing the digits, only the separators remain. 85 separators between
    // values means 86 values per entry.
    EXPECT_EQ (juce::parseXML (outcome.file)->getChildElement (0)->getStringAttribute ("patchData").trim()
                   .removeCharacters ("0123456789").length(), 85);   // 86 values

    const auto before = restore.device->receivedCount();
    // Refused before confirmation, with its own box instead of the invalid one.
    EXPECT_FALSE (backups.restoreBackup (outcome.file));
    EXPECT_EQ (answers.confirmations, 0);
    ASSERT_EQ (answers.shown.size(), 1);
    EXPECT_EQ (answers.shown[0], "warning|" + TRANS (UiStrings::loadBackup) + "|" + TRANS (UiStrings::cabinetBackupNotLoadable));

    // The worker itself refuses too, whoever hands it a backup.
    ScopedLogCapture log;
    // Calling the worker directly skips every check in Backups. The worker still writes nothing,
    // logs the refusal once and sends nothing to the device.
    restore.rig.connection.startExportLoader (*juce::parseXML (outcome.file));
    ASSERT_TRUE (restore.restoreDone());
    EXPECT_EQ (restore.transfer.getExportLoader()->getWrittenCount(), 0);
    EXPECT_EQ (log.countContaining ("cabinet patches"), 1);
    EXPECT_EQ (restore.device->receivedCount(), before);
}

//==============================================================================
// The binary cabinet backup, with stand-in filter blocks of the engine's sizes.

namespace
{
// Returns blocks of fixed word counts filled with 0.5f for cabinets and -2.0f for rooms, so a test
// can find where each block starts and ends. Each call's arguments are pushed to calls as
// {cabinet, microphone, offAxis as 0 or 1} or {room}. The lambdas copy the pointer, so calls must
// outlive their use.
BackupFile::FilterBuilders builders (int cabinetWords, int roomWords, std::vector<std::vector<int>>* calls = nullptr)
{
    BackupFile::FilterBuilders b;
    b.cabinetBlock = [=] (int cabinet, int microphone, bool offAxis)
    {
        if (calls != nullptr)
            calls->push_back ({ cabinet, microphone, offAxis ? 1 : 0 });
        return std::vector<float> ((size_t) cabinetWords, 0.5f);
    };
    b.roomBlock = [=] (int room)
    {
        if (calls != nullptr)
            calls->push_back ({ room });
        return std::vector<float> ((size_t) roomWords, -2.0f);
    };
    return b;
}
} // namespace

TEST (BackupFile, BinaryCabinetBackupLayout)
{
    PatchList slots;
    // Three slots of 85 values. Only slot 1 gets data (1 to 85), so slots 2 and 3 give zero
    // arguments to the builders.
    slots.setup (3, 85);
    slots.setNameDirect (1, "Clean", false);
    // A 24-byte name whose byte 20 falls inside a two-byte character.
    slots.setNameDirect (2, juce::String::fromUTF8 ("a\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9"), false);   // 24 bytes, byte 20 inside a character
    slots.setNameDirect (3, "A name of twenty-five by", false);
    std::vector<unsigned char> values (85);
    for (int i = 0; i < 85; ++i)
        values[(size_t) i] = (unsigned char) (i + 1);
    slots.setData (1, values.data(), 85, 0);

    struct Case { int product; int cabinetWords, roomWords; size_t size; int head; };
    // For 144: 49 and 185 words, 16 zero bytes ahead, 16 + 3 × 1705 = 5131 bytes. For 128: 129 and
    // 192 words, no zeros ahead, 3 × 3105 + 1 = 9316 bytes.
    for (const auto& c : { Case { 144, 49, 185, 5131, 16 }, Case { 128, 129, 192, 9316, 0 } })
    {
        SCOPED_TRACE (c.product);
        std::vector<std::vector<int>> calls;
        juce::MemoryBlock out;
        ASSERT_TRUE (BackupFile::makeBinaryCabBackup (c.product, slots, builders (c.cabinetWords, c.roomWords, &calls), out).wasOk());
        EXPECT_EQ (out.getSize(), c.size);
        const auto* bytes = static_cast<const std::uint8_t*> (out.getData());
        const int slotBytes = BackupFile::binarySlotBytes (c.product);

        for (int i = 0; i < c.head; ++i)
            EXPECT_EQ (bytes[i], 0);

        // Slot 1: its name, its values of ids 1 to 84, the blocks, zeros.
        const auto* slot1 = bytes + c.head;
        // The name field is 21 bytes: "Clean" takes bytes 0 to 4 and bytes 5 to 20 are zero.
        EXPECT_EQ (std::string ((const char*) slot1), "Clean");
        for (int i = 5; i < 21; ++i)
            EXPECT_EQ (slot1[i], 0);
        // 84 value bytes follow from offset 21, holding 1 to 84: the first 84 of the 85 values
        // set.
        for (int i = 0; i < 84; ++i)
            EXPECT_EQ (slot1[21 + i], i + 1);
        float first = 0;
        // The blocks start at offset 105 = 21 + 84, with the first cabinet word.
        std::memcpy (&first, slot1 + 105, 4);
        EXPECT_EQ (first, 0.5f);
        // Two cabinet blocks and one room block of 4-byte words. For 144 that is (2 × 49 + 185) ×
        // 4 = 1132 bytes; for 128 it is (2 × 129 + 192) × 4 = 1800 bytes.
        const int used = (2 * c.cabinetWords + c.roomWords) * 4;
        float lastRoom = 0;
        std::memcpy (&lastRoom, slot1 + 105 + used - 4, 4);
        EXPECT_EQ (lastRoom, -2.0f);
        // The rest of the record, up to binarySlotBytes, is zero.
        for (int i = 105 + used; i < slotBytes; ++i)
            ASSERT_EQ (slot1[i], 0) << i;

        // The blocks follow the slot's cabinet, microphone, axis and room values.
        ASSERT_EQ (calls.size(), 9u);
        // Slot 1's values for ids 1, 2 and 3 give cabinet 1, microphone 2 and a nonzero axis
        // value, so off axis. Ids 29, 30 and 31 give the second cabinet, and id 57 gives the room.
        EXPECT_EQ (calls[0], (std::vector<int> { 1, 2, 1 }));
        EXPECT_EQ (calls[1], (std::vector<int> { 29, 30, 1 }));
        EXPECT_EQ (calls[2], (std::vector<int> { 57 }));
        // Slot 2 has no values, so its first cabinet is built from zeros.
        EXPECT_EQ (calls[3], (std::vector<int> { 0, 0, 0 }));

        // Names longer than 20 bytes are cut at a character boundary.
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes + c.head + slotBytes),
                   juce::String::fromUTF8 ("a\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9 "));   // 19 bytes
        EXPECT_EQ (std::string ((const char*) bytes + c.head + 2 * slotBytes), "A name of twenty-fiv");
        // 24 ASCII characters are cut to 20, followed by a zero byte.
        EXPECT_EQ (bytes[c.head + 2 * slotBytes + 20], 0);
    }

    juce::MemoryBlock out;
    // (2 × 49 + 400) × 4 = 1992 bytes of blocks do not fit the 1600 left in a 1705-byte record on
    // product 144.
    EXPECT_TRUE (BackupFile::makeBinaryCabBackup (144, slots, builders (49, 400), out).failed());   // past the 1600 bytes
}

// An amplifier's slots hold ids 1 to 43: the record has the long sets' size,
// the slot's 43 values, then zeros for the cabinet values it does not have,
// and the blocks are made from the same values.
TEST (BackupFile, BinaryBackupOfAnAmplifierPadsTheValuesItLacksWithZeros)
{
    PatchList slots;
    // Two amplifier slots of 43 values. Slot 1 holds 200 + i % 50, so 200 to 242, and slot 2 holds
    // none.
    slots.setup (2, 43);
    slots.setNameDirect (1, "Crunch", false);
    std::vector<unsigned char> values (43);
    for (int i = 0; i < 43; ++i)
        values[(size_t) i] = (unsigned char) (200 + i % 50);
    slots.setData (1, values.data(), 43, 0);

    for (int product : { 1, 17, 18 })
    {
        SCOPED_TRACE (product);
        std::vector<std::vector<int>> calls;
        juce::MemoryBlock out;
        ScopedLogCapture log;
        ASSERT_TRUE (BackupFile::makeBinaryCabBackup (product, slots, builders (129, 192, &calls), out).wasOk());
        // Each amplifier gets records of 21 name bytes, 84 value bytes and 3000 block bytes, 3105
        // in all, with nothing ahead: two slots make 6210 bytes.
        EXPECT_EQ (BackupFile::binarySlotBytes (product), 21 + 84 + 3000);
        ASSERT_EQ (out.getSize(), (size_t) 2 * (21 + 84 + 3000));
        const auto* slot1 = static_cast<const std::uint8_t*> (out.getData());

        EXPECT_EQ (std::string ((const char*) slot1), "Crunch");
        for (int i = 0; i < 43; ++i)
            EXPECT_EQ (slot1[21 + i], values[(size_t) i]) << i;
        // Value bytes 43 to 83 are the cabinet values an amplifier slot lacks, written as zeros.
        for (int i = 43; i < 84; ++i)
            EXPECT_EQ (slot1[21 + i], 0) << i;

        ASSERT_EQ (calls.size(), 6u);
        EXPECT_EQ (calls[0], (std::vector<int> { 200, 201, 1 }));   // ids 1, 2, 3
        EXPECT_EQ (calls[1], (std::vector<int> { 228, 229, 1 }));   // ids 29, 30, 31
        // Id 57 lies past the slot's 43 values, so the room is built from 0, and the log shows no
        // read outside the list.
        EXPECT_EQ (calls[2], (std::vector<int> { 0 }));             // id 57: beyond the slot
        EXPECT_EQ (log.countContaining ("outside a list"), 0) << "no value beyond a slot's list is read";
    }
}

TEST (Backups, BinaryCabinetBackupsOfCabinetSimulatorsAndAmplifiers)
{
    TemporaryFolder documents;
    ScriptedDialogs answers;

    // With the coefficient engine's own blocks: 3 slots of 1705 bytes behind
    // 16 zeros on product 144, 3 of 3105 and one zero on product 128.
    struct Case { int product, range; const char* path; juce::int64 size; };
    // The expected file sizes are 16 + 3 × 1705 for 144 and 3 × 3105 + 1 for 128.
    for (const auto& c : { Case { 144, 0, "Backups/Tollen 10/Pedal.bin", 5131 },
                           Case { 128, 10, "Backups/Valmsey/Pedal.bin", 9316 } })
    {
        OfflineConnection offline (c.product, c.range);
        ASSERT_EQ (offline.connection.getPatchList().getSlotCount(), 3);
        Backups backups (offline.connection, documents.root, answers.make());

        // A name is given here, so no question is asked.
        const auto outcome = backups.createBinaryCabBackup ("Pedal");
        ASSERT_TRUE (outcome.wasWritten()) << outcome.error;
        EXPECT_EQ (outcome.file, documents.root.getChildFile (c.path));
        EXPECT_EQ (outcome.file.getSize(), c.size);
    }
    EXPECT_TRUE (answers.shown.isEmpty());

    // An amplifier: asked for a name, then one record of the long sets' size
    // per slot, the values it lacks written as zeros.
    OfflineConnection amplifier (17, 40);
    const int slots = amplifier.connection.getPatchList().getSlotCount();
    ASSERT_GT (slots, 0);
    answers.nameToGive = "Amp";
    Backups backups (amplifier.connection, documents.root, answers.make());
    const auto outcome = backups.createBinaryCabBackup ({});
    ASSERT_TRUE (outcome.wasWritten()) << outcome.error;
    EXPECT_EQ (answers.namesAsked, 1);
    EXPECT_TRUE (answers.shown.isEmpty());
    EXPECT_EQ (outcome.file.getFileExtension(), ".bin");
    // One 3105-byte record per slot, whatever the slot count.
    EXPECT_EQ (outcome.file.getSize(), (juce::int64) slots * (21 + 84 + 3000));
}

TEST (Backups, ExportWritesEverySlotAsACabinetPatchInTheCabinetListsLayout)
{
    TemporaryFolder documents;
    ScriptedDialogs answers;
    OfflineConnection offline (128, 10);
    std::vector<unsigned char> values (85);
    // Slot n holds n × 10 + i for i from 0 to 84, and slot 3 reaches 114. The names are "Cab n",
    // which the saver receives.
    for (int slot = 1; slot <= 3; ++slot)
    {
        for (int i = 0; i < 85; ++i)
            values[(size_t) i] = (unsigned char) (slot * 10 + i);
        offline.connection.getPatchList().setData (slot, values.data(), 85, 0);
        offline.connection.getPatchList().setNameDirect (slot, "Cab " + juce::String (slot), false);
    }
    Backups backups (offline.connection, documents.root, answers.make());

    // No writer: nothing done, the user told.
    EXPECT_FALSE (backups.exportCabPatchesToFiles());
    EXPECT_EQ (answers.shown.size(), 1);

    juce::StringArray saved;
    // Called once per slot in order, so the slot number comes from how many names are saved so
    // far. Each list must be in export mode, with 85 values matching the slot's data.
    backups.setCabPatchSaver ([&] (const ParameterList& list, bool exportMode, const juce::String& name)
    {
        EXPECT_TRUE (exportMode);
        EXPECT_EQ (list.getCount(), 85);
        const int slot = saved.size() + 1;
        for (int id = 0; id < 85; ++id)
            EXPECT_EQ (list.getValue (id), (slot * 10 + id) & 0xff) << "slot " << slot << " id " << id;
        saved.add (name);
        // Returns false for slot 2 only, so a failure in the middle of the export is exercised.
        return slot != 2;   // the second fails
    });

    EXPECT_FALSE (backups.exportCabPatchesToFiles());
    // The export reports failure, yet all three slots were passed on: a failed slot does not stop
    // the ones after it.
    EXPECT_EQ (saved.joinIntoString (","), "Cab 1,Cab 2,Cab 3");
}
} // namespace backupsTests
