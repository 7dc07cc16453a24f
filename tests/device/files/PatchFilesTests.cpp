#include "device/files/PatchFiles.h"

#include "device/state/AmpConnection.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
    using Strings = std::vector<std::string>;

    // Patch files for an offline connection of that model, saving below a
    // temporary "Saved Patches" folder at a fixed time.
    struct Files
    {
        Files (int productId, int rangeId) : offline (productId, rangeId)
        {
            files.setClock ([] { return samples::fixedTime(); });
            files.setCabinetHooks ({ [this] { ++cabinetSends; }, [this] { return sendingCabinet; } });

            AmpConnection::OperationHooks hooks;
            hooks.readAmpPatch = [this] (const juce::File& file, ParameterList& into, bool apply) { return files.loadAmpPatchFile (file, into, apply); };
            hooks.readCabPatch = [this] (const juce::File& file, ParameterList& into, bool apply) { return files.loadCabPatchFile (file, into, apply); };
            connection.setOperationHooks (hooks);
        }

        juce::File patchFile (const juce::String& name) const { return files.getPatchFolder().getChildFile (name); }

        ScopedLogCapture log;
        TemporaryFolder temp;
        OfflineConnection offline;
        AmpConnection& connection { offline.connection };
        ScriptedPatchPrompts prompts;
        PatchFiles files { connection, prompts, temp.root.getChildFile ("Saved Patches") };
        int cabinetSends = 0;
        bool sendingCabinet = false;
    };

    ParameterList listOf (const std::vector<unsigned char>& values)
    {
        ParameterList list ((int) values.size());
        list.setValues (0, values.data(), (int) values.size(), false);
        return list;
    }

    std::vector<unsigned char> valuesOf (const ParameterList& list) { return list.getValues (0); }

    juce::String contentOf (const juce::File& file) { return file.loadFileAsString(); }
}

//==============================================================================
// Saving: the name the user gives is kept in Info, the file takes its legal
// form in the patch folder, which is created on the first save.
TEST (PatchFiles, SavesIntoThePatchFolderUnderTheLegalName)
{
    Files f (18, 40);
    f.prompts.describe = ScriptedPatchPrompts::info ("My: patch?");

    const auto result = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {});
    ASSERT_EQ (result.outcome, PatchFiles::Outcome::saved);
    EXPECT_EQ (result.file, f.patchFile ("My patch.tarnw"));
    EXPECT_EQ (f.prompts.asked, (Strings { "info " + f.connection.getCurrentPatchName().toStdString() }));

    const auto root = SoundDocument::parseFile (result.file);
    ASSERT_TRUE (PatchFiles::isValidAmpPatch (root.get()));
    EXPECT_EQ (SoundDocument::readName (*root), "My: patch?");
    EXPECT_EQ (SoundDocument::readFirmwareVersion (*root), 4);
    EXPECT_TRUE (SoundDocument::findPath (root.get(), { "EffectsChain", "NoiseGate" }) != nullptr);

    // A cancelled dialog or an empty name writes nothing.
    f.prompts.describe.reset();
    EXPECT_EQ (f.files.saveAmpPatchFile (listOf (samples::ampValues()), "Other").outcome, PatchFiles::Outcome::cancelled);
    f.prompts.describe = ScriptedPatchPrompts::info ("");
    EXPECT_EQ (f.files.saveAmpPatchFile (listOf (samples::ampValues()), "Other").outcome, PatchFiles::Outcome::cancelled);
    EXPECT_EQ (f.prompts.lastDefaultName, "Other");
    EXPECT_EQ (f.files.getPatchFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
}

TEST (PatchFiles, OverwritingAsksFirstAndCancelKeepsTheOldFile)
{
    Files f (1, 15);
    f.prompts.describe = ScriptedPatchPrompts::info ("Lead");
    const auto existing = f.patchFile ("Lead.tarnw");
    existing.create();
    existing.replaceWithText ("old");

    EXPECT_EQ (f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).outcome, PatchFiles::Outcome::cancelled);
    EXPECT_EQ (f.prompts.asked.back(), "overwrite Lead");
    EXPECT_EQ (contentOf (existing), "old");

    f.prompts.overwrite = true;
    EXPECT_EQ (f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).outcome, PatchFiles::Outcome::saved);
    EXPECT_TRUE (PatchFiles::isValidAmpPatch (SoundDocument::parseFile (existing).get()));
}

// A write that fails says so and leaves the old file whole: here the
// process may not write files longer than a few bytes.
TEST (PatchFiles, AFailedWriteReportsFailureAndKeepsTheOldFile)
{
    Files f (128, 10);
    f.prompts.describe = ScriptedPatchPrompts::info ("Room");
    f.prompts.overwrite = true;
    const auto existing = f.patchFile ("Room.torvan");
    existing.create();
    existing.replaceWithText ("old");

    std::signal (SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);

    const auto result = f.files.saveCabPatchFile (listOf (samples::cabValues()), false, {});

    setrlimit (RLIMIT_FSIZE, &saved);

    EXPECT_EQ (result.outcome, PatchFiles::Outcome::failed);
    EXPECT_FALSE (result.error.isEmpty());
    EXPECT_EQ (f.prompts.asked.back(), "write-failed Room.torvan");
    EXPECT_EQ (contentOf (existing), "old");

    // No temporary file is left behind.
    EXPECT_EQ (f.files.getPatchFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (PatchFiles, ExportGoesToTheDatedFolderWithoutQuestions)
{
    Files f (144, 0);
    const auto result = f.files.saveCabPatchFile (listOf (samples::cabValues()), true, "Slot/1");
    ASSERT_EQ (result.outcome, PatchFiles::Outcome::saved);
    EXPECT_EQ (result.file.getFullPathName(),
               f.temp.root.getChildFile ("Saved Patches/Local Backups/FW Upgrade - 10 May 2022/Slot1.torvan").getFullPathName());
    EXPECT_TRUE (f.prompts.asked.empty());

    // Its information box shows the placeholders, and genre lines for position 0.
    f.files.getPatchInfoText (result.file);
    EXPECT_EQ (f.prompts.asked, (Strings { "show Slot1" }));
    EXPECT_EQ (f.prompts.lastInfoText, "Creator: Creator\nDate: 10/05/2022 09:16:38\nGenre: NOT SET\nSub-Genre: NOT SET\n"
                                       "Search Tags: SearchTags\nAbout: About\n");
}

//==============================================================================
TEST (PatchFiles, LoadsAnAmplifierPatchAndAppliesItsName)
{
    Files f (1, 15);
    f.prompts.describe = ScriptedPatchPrompts::info ("Lead");
    const auto saved = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {});

    ParameterList target (44);
    ASSERT_TRUE (f.files.loadAmpPatchFile (saved.file, target, true));
    EXPECT_EQ (f.connection.getCurrentPatchName(), "Lead");
    EXPECT_TRUE (f.connection.isLocalPatchActive());
    for (int id : { 1, 2, 3, 8, 14, 27, 28, 32 })
        EXPECT_EQ (target.getValue (id), samples::ampValues()[(size_t) id]) << id;
    EXPECT_EQ (target.getValue (9), 0);   // never read
}

// FirmwareVersion must match the connected generation, or the user loads it
// anyway; a declined document changes nothing.
TEST (PatchFiles, AnotherGenerationAsksBeforeLoading)
{
    Files f (18, 40);
    f.prompts.describe = ScriptedPatchPrompts::info ("Cell");
    const auto file = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).file;   // generation 4

    Files other (17, 40);
    PatchFiles reader (other.connection, other.prompts, other.temp.root);
    ParameterList target (44);

    EXPECT_FALSE (reader.loadAmpPatchFile (file, target, true));
    EXPECT_EQ (other.prompts.asked, (Strings { "load-anyway Patch not created for QX:Cell V2" }));
    EXPECT_EQ (other.prompts.lastMessage, "This patch was created using a different device range and\n"
                                          "may not sound the same as intended when applied to your\n"
                                          "device. The Effects selection may be different.\r\n\r\n"
                                          "Do you wish to load this patch?");
    EXPECT_EQ (valuesOf (target), std::vector<unsigned char> (44, 0));
    EXPECT_FALSE (other.connection.isLocalPatchActive());

    other.prompts.loadAnyway = true;
    EXPECT_TRUE (reader.loadAmpPatchFile (file, target, false));
    EXPECT_EQ (target.getValue (1), samples::ampValues()[1]);
    EXPECT_EQ (target.getValue (3), 0);   // Volume is not read on product 17

    // The same file on its own generation asks nothing.
    ParameterList same (44);
    EXPECT_TRUE (f.files.loadAmpPatchFile (file, same, false));
    EXPECT_EQ (f.prompts.asked.size(), 1u);
}

TEST (PatchFiles, WithoutAModelEveryVersionButZeroAsks)
{
    ScopedLogCapture log;
    DeviceTable table;
    AmpConnection connection { table };
    ScriptedPatchPrompts prompts;
    PatchFiles files (connection, prompts, juce::File());

    EXPECT_TRUE (files.checkAmpPatchGeneration (0));
    EXPECT_FALSE (files.checkAmpPatchGeneration (1));
    EXPECT_FALSE (files.checkCabPatchFormatVersion (3));
    EXPECT_EQ (prompts.asked, (Strings { "load-anyway Patch not created for ", "load-anyway Patch not created for " }));
}

//==============================================================================
TEST (PatchFiles, CabinetLoadSendsTheStateAndPresetsSkipTheChecks)
{
    Files f (128, 10);
    f.prompts.describe = ScriptedPatchPrompts::info ("Room");
    const auto file = f.files.saveCabPatchFile (listOf (samples::cabValues()), false, {}).file;

    ParameterList target (85);
    ASSERT_TRUE (f.files.loadCabPatchFile (file, target, true));
    EXPECT_EQ (f.cabinetSends, 1);
    EXPECT_EQ (f.connection.getCurrentPatchName(), "Room");
    EXPECT_EQ (target.getValue (65), samples::cabValues()[65]);

    // Refused, with nothing read or sent, while the engine is sending.
    f.sendingCabinet = true;
    ParameterList busy (85);
    EXPECT_FALSE (f.files.loadCabPatchFile (file, busy, true));
    EXPECT_EQ (f.cabinetSends, 1);
    EXPECT_EQ (valuesOf (busy), std::vector<unsigned char> (85, 0));

    // A preset text: no format question even from another version.
    Files pedal (144, 0);
    ParameterList preset (85);
    EXPECT_TRUE (pedal.files.loadCabPresetText (contentOf (file), preset, true));
    EXPECT_TRUE (pedal.prompts.asked.empty());
    EXPECT_EQ (pedal.cabinetSends, 1);
    EXPECT_EQ (pedal.connection.getCurrentPatchName(), "Room");
    EXPECT_EQ (preset.getValue (8), 0);     // the pre-amp keeps its values
    EXPECT_EQ (preset.getValue (0), samples::cabValues()[0]);
    EXPECT_FALSE (pedal.files.loadCabPresetText ("not xml", preset, true));
}

//==============================================================================
// Files that are not patches, or not for this device: each gets its answer,
// the lists stay as they were and nothing reaches the simulated device.
TEST (PatchFiles, BadFilesSendNothingToTheDevice)
{
    ScopedLogCapture log;
    TemporaryFolder temp;

    const auto golden = samples::fixture ("amplifier-1.tarnw").loadFileAsString();
    const auto goldenCab = samples::fixture ("cabinet-128.torvan").loadFileAsString();

    juce::MemoryBlock junk (2048);
    juce::Random random (7);
    for (size_t i = 0; i < junk.getSize(); ++i)
        junk[i] = (char) random.nextInt (256);

    struct Case { juce::String name; juce::String text; bool binary; std::string answer; std::string raw = {}; };
    const std::vector<Case> cases {
        // Damaged patches: the box that offers the trash.
        { "truncated", golden.substring (0, golden.length() / 2), false, "corrupt" },
        { "missing element", golden.replace ("<Gain>", "<Gin>").replace ("</Gain>", "</Gin>"), false, "corrupt" },
        { "other root", "<?xml version=\"1.0\"?><Sounds/>", false, "corrupt" },
        // Nothing to lose or nothing damaged: a message, never deletion.
        { "empty", "", false, "cannot-load Can't Open File" },
        { "backup", "<?xml version=\"1.0\"?><Backup TIMESTAMP=\"1\"><PATCH/></Backup>", false, "cannot-load Patch not for this device" },
        { "cabinet for amplifier", goldenCab, false, "cannot-load Patch not for this device" },
        { "junk", {}, true, "cannot-load Can't Open File" },
        { "UTF-16", {}, false, "cannot-load Can't Open File", std::string ("\xff\xfe<\0S\0o\0u\0n\0d\0/\0>\0", 16) },
        { "wrong generation", golden.replace ("FirmwareVersion=\"1\"", "FirmwareVersion=\"3\""), false, "load-anyway" },
    };

    SimulatedRig rig;
    auto device = rig.plug (1, 15);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    ScriptedPatchPrompts prompts;
    PatchFiles files (rig.connection, prompts, temp.root);
    int dialogs = 0;
    AmpConnection::OperationHooks hooks;
    hooks.readAmpPatch = [&] (const juce::File& file, ParameterList& into, bool apply) { return files.loadAmpPatchFile (file, into, apply); };
    hooks.readCabPatch = [&] (const juce::File& file, ParameterList& into, bool apply) { return files.loadCabPatchFile (file, into, apply); };
    hooks.showPatchToAmp = [&] (const juce::String&, int, bool) { ++dialogs; };
    rig.connection.setOperationHooks (hooks);

    ASSERT_TRUE (rig.waitForReportsHandled());   // the read-back settles
    const auto patchBefore = rig.connection.getPatchParams().getValues (0);
    // What the staging list holds, as the save-to-slot dialog's store writes it into a slot.
    const auto stagedInto = [&] (int slot) {
        const auto sent = device->receivedCount();
        rig.connection.writeSlotValues (slot, true);
        EXPECT_TRUE (device->waitForReceived (sent + 1, TestTime::limitMs()));
        return device->slotData (slot);
    };
    const auto stagingBefore = stagedInto (2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        const auto file = temp.root.getChildFile (c.name + ".tarnw");
        if (c.binary)
            file.replaceWithData (junk.getData(), junk.getSize());
        else if (! c.raw.empty())
            file.replaceWithData (c.raw.data(), c.raw.size());
        else
            file.replaceWithText (c.text);

        prompts.asked.clear();
        const auto before = device->receivedCount();

        EXPECT_FALSE (rig.connection.loadPatchFile (file));
        rig.connection.savePatchFileToDevice (file);
        UiTestHelpers::deliverPending();

        EXPECT_EQ (device->receivedCount(), before);
        EXPECT_EQ (dialogs, 0);
        ASSERT_EQ (prompts.asked.size(), 2u);
        EXPECT_EQ (prompts.asked[0].substr (0, c.answer.size()), c.answer);
        EXPECT_EQ (rig.connection.getPatchParams().getValues (0), patchBefore);
        EXPECT_FALSE (rig.connection.isLocalPatchActive());
        EXPECT_TRUE (file.existsAsFile());   // kept unless the user asks
    }

    // No refused file left anything of its own in the staging list.
    EXPECT_EQ (stagedInto (3), stagingBefore);

    // The user may delete a damaged one: it goes to the trash, from where a
    // file manager can put it back. A missing file is only reported.
    prompts.deleteCorrupt = true;
    const auto trashHome = temp.root.getChildFile ("data");
    files.setTrashHome (trashHome);
    const auto doomed = temp.root.getChildFile ("truncated.tarnw");
    const auto doomedText = doomed.loadFileAsString();
    EXPECT_FALSE (rig.connection.loadPatchFile (doomed));
    EXPECT_FALSE (doomed.exists());
    EXPECT_EQ (trashHome.getChildFile ("Trash/files/truncated.tarnw").loadFileAsString(), doomedText);
    EXPECT_TRUE (trashHome.getChildFile ("Trash/info/truncated.tarnw.trashinfo").existsAsFile());

    prompts.asked.clear();
    EXPECT_FALSE (rig.connection.loadPatchFile (temp.root.getChildFile ("absent.tarnw")));
    EXPECT_EQ (prompts.asked, (std::vector<std::string> { "cannot-load Can't Open File" }));

    rig.hid->stop();
}

// A file whose value is not a plain whole number within its parameter's
// range is refused as a damaged patch before anything else is asked: nothing
// is stored or sent, the file stays where it is (the box only offers the
// trash), and the log names the value. A plain number loads and is sent.
TEST (PatchFiles, AmplifierFilesWithValuesOutOfRangeAreRefusedAndKept)
{
    Files f (1, 15);
    const auto golden = samples::fixture ("amplifier-1.tarnw").loadFileAsString();
    const auto gain = juce::String ("<Gain>") + juce::String (samples::ampValues()[2]) + "</Gain>";
    ASSERT_TRUE (golden.contains (gain));

    struct Case { juce::String text; int sent; };   // sent: the Gain byte sent, -1 for a refused file
    const Case cases[] {
        { "-1", -1 }, { "256", -1 }, { "+85", -1 }, { "0x55", -1 }, { "8.5e1", -1 }, { "", -1 },
        { juce::String::repeatedString ("7", 400), -1 },
        { "0085", 85 }, { "85", 85 }, { "255", 255 },
    };

    int number = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 20).toStdString());
        const auto file = f.temp.root.getChildFile ("gain-" + juce::String (++number) + ".tarnw");
        file.replaceWithText (golden.replace (gain, "<Gain>" + c.text + "</Gain>"));
        f.prompts.asked.clear();
        const auto logged = f.log.countContaining ("Gain holds");
        f.connection.getPatchParams().setValue (2, 7, false);
        const auto params = f.connection.getPatchParams().getValues (0);
        const auto before = f.offline.sentCount();

        const bool loaded = f.connection.loadPatchFile (file);
        EXPECT_TRUE (file.existsAsFile());

        if (c.sent < 0)
        {
            EXPECT_FALSE (loaded);
            EXPECT_EQ (f.prompts.asked, (Strings { "corrupt " + file.getFileName().toStdString() }));
            EXPECT_EQ (f.offline.sentSince (before), Strings {});
            EXPECT_EQ (f.connection.getPatchParams().getValues (0), params);
            EXPECT_EQ (f.log.countContaining ("Gain holds"), logged + 1);
        }
        else
        {
            EXPECT_TRUE (loaded);
            EXPECT_TRUE (f.prompts.asked.empty());
            EXPECT_EQ (f.connection.getPatchParams().getValue (2), c.sent);
            EXPECT_EQ (f.offline.sentSince (before), (Strings { "op 0x03" }));   // the whole patch in one message
        }
    }

    // Refused before the user is asked to load a file of another generation anyway.
    f.prompts.asked.clear();
    f.prompts.loadAnyway = true;
    const auto other = f.temp.root.getChildFile ("other.tarnw");
    other.replaceWithText (golden.replace (gain, "<Gain>-1</Gain>").replace ("FirmwareVersion=\"1\"", "FirmwareVersion=\"4\""));
    EXPECT_FALSE (f.connection.loadPatchFile (other));
    EXPECT_EQ (f.prompts.asked, (Strings { "corrupt other.tarnw" }));
}

// A cabinet file whose cabinet, microphone or room is not in its list is
// refused the same way: no value stored, no filter upload, no cabinet number
// the filters do not match. Factory preset texts are held to the same rule.
TEST (PatchFiles, CabinetFilesOutsideTheirListsAreRefusedAndNothingIsSent)
{
    Files f (144, 0);
    const auto golden = samples::fixture ("cabinet-144.torvan").loadFileAsString();
    const auto cab = juce::String ("<Cab_One>") + juce::String (samples::cabValues()[0]) + "</Cab_One>";
    const auto room = juce::String ("<Room_Type>") + juce::String (samples::cabValues()[56]) + "</Room_Type>";
    ASSERT_TRUE (golden.contains (cab) && golden.contains (room));

    const juce::String bad[] { golden.replace (cab, "<Cab_One>-5</Cab_One>"), golden.replace (cab, "<Cab_One>9999</Cab_One>"),
                               golden.replace (cab, "<Cab_One>24</Cab_One>"), golden.replace (room, "<Room_Type>6</Room_Type>") };
    int number = 0;
    for (const auto& text : bad)
    {
        SCOPED_TRACE (++number);
        const auto file = f.temp.root.getChildFile ("room-" + juce::String (number) + ".torvan");
        file.replaceWithText (text);
        f.prompts.asked.clear();
        const auto before = f.offline.sentCount();
        const auto cabinet = f.connection.getCabinetParams().getValues (0);

        EXPECT_FALSE (f.connection.loadCabPatchFile (file));
        EXPECT_EQ (f.prompts.asked, (Strings { "corrupt " + file.getFileName().toStdString() }));
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_EQ (f.cabinetSends, 0);
        EXPECT_EQ (f.offline.sentSince (before), Strings {});
        EXPECT_EQ (f.connection.getCabinetParams().getValues (0), cabinet);

        ParameterList preset (85);
        EXPECT_FALSE (f.files.loadCabPresetText (text, preset, true));
        EXPECT_EQ (valuesOf (preset), std::vector<unsigned char> (85, 0));
        EXPECT_EQ (f.cabinetSends, 0);
    }

    // The golden file itself loads and is sent.
    const auto good = f.temp.root.getChildFile ("good.torvan");
    good.replaceWithText (golden);
    EXPECT_TRUE (f.connection.loadCabPatchFile (good));
    EXPECT_EQ (f.cabinetSends, 1);
    EXPECT_EQ (f.connection.getCabinetParams().getValue (0), samples::cabValues()[0]);
}

//==============================================================================
TEST (PatchFiles, RenamingKeepsTheFileUntilTheNewOneIsWritten)
{
    Files f (1, 15);
    f.prompts.describe = ScriptedPatchPrompts::info ("Lead");
    const auto lead = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).file;

    // The name's own extension gives way to the file's.
    ASSERT_EQ (f.files.movePatchFile (lead, "Clean 2.0"), PatchFiles::MoveOutcome::moved);
    const auto clean = f.patchFile ("Clean 2.tarnw");
    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (SoundDocument::readName (*SoundDocument::parseFile (clean)), "Clean 2.0");

    // A long name: 21 characters into Info, the whole legal name into the file name.
    const juce::String longName ("Thirty characters name is long");
    ASSERT_EQ (f.files.movePatchFile (clean, longName), PatchFiles::MoveOutcome::moved);
    const auto longFile = f.patchFile (longName + ".tarnw");
    EXPECT_EQ (SoundDocument::readName (*SoundDocument::parseFile (longFile)), longName.substring (0, 21));

    // Renaming to its own name rewrites it in place.
    ASSERT_EQ (f.files.movePatchFile (longFile, longName), PatchFiles::MoveOutcome::moved);
    EXPECT_TRUE (longFile.existsAsFile());

    // Onto another file: asked first; Cancel keeps both.
    f.prompts.describe = ScriptedPatchPrompts::info ("Other");
    const auto other = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).file;
    const auto otherText = contentOf (other);
    EXPECT_EQ (f.files.movePatchFile (longFile, "Other"), PatchFiles::MoveOutcome::cancelled);
    EXPECT_EQ (f.prompts.asked.back(), "overwrite Other");
    EXPECT_TRUE (longFile.existsAsFile());
    EXPECT_EQ (contentOf (other), otherText);

    f.prompts.overwrite = true;
    EXPECT_EQ (f.files.movePatchFile (longFile, "Other"), PatchFiles::MoveOutcome::moved);
    EXPECT_FALSE (longFile.exists());
    EXPECT_EQ (SoundDocument::readName (*SoundDocument::parseFile (other)), "Other");

    // A file that is not a patch is never moved.
    const auto junk = f.patchFile ("junk.tarnw");
    junk.replaceWithText ("<Sound/>");
    EXPECT_EQ (f.files.movePatchFile (junk, "x"), PatchFiles::MoveOutcome::corrupt);
    EXPECT_TRUE (junk.existsAsFile());
    EXPECT_FALSE (f.patchFile ("x.tarnw").exists());
}

// Names from the user or the device never take a file out of its folder.
TEST (PatchFiles, RenamedFilesStayInTheirFolder)
{
    Files f (1, 15);
    f.prompts.describe = ScriptedPatchPrompts::info ("Start");
    auto file = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).file;
    const auto folder = file.getParentDirectory();

    const juce::String names[] { "../escape", "..", "/etc/x", "...dots", "~", "a\\..\\b",
                                 juce::String (juce::CharPointer_UTF8 ("\xe9\x9f\xb3 caf\xc3\xa9")) };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        ASSERT_EQ (f.files.movePatchFile (file, name), PatchFiles::MoveOutcome::moved);
        const auto inFolder = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);
        ASSERT_EQ (inFolder.size(), 1);
        file = inFolder[0];
        EXPECT_FALSE (file.getFileName().startsWithChar ('.'));
        EXPECT_TRUE (file.hasFileExtension ("tarnw"));
        EXPECT_EQ (f.temp.root.findChildFiles (juce::File::findFiles, true).size(), 1);
    }
}

TEST (PatchFiles, InformationBoxShowsWhatTheFileHolds)
{
    Files f (18, 40);
    auto info = ScriptedPatchPrompts::info ("Lead");
    info.genre = "0";
    info.subGenre = "-1";
    f.prompts.describe = info;
    const auto file = f.files.saveAmpPatchFile (listOf (samples::ampValues()), {}).file;

    f.files.getPatchInfoText (file);
    EXPECT_EQ (f.prompts.asked.back(), "show Lead");
    EXPECT_EQ (f.prompts.lastInfoText, "Creator: Ann\nDate: 10/05/2022 09:16:38\nGenre: NOT SET\n"
                                       "Search Tags: clean warm\nAbout: Line one\nLine two\n");

    const auto bad = f.patchFile ("bad.tarnw");
    bad.replaceWithText ("<Sound><Info/></Sound>");
    f.files.getPatchInfoText (bad);
    EXPECT_EQ (f.prompts.asked.back(), "corrupt bad.tarnw");
}
