#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/files/Backups.h"
#include "device/files/PatchFiles.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Files as someone could send them, or as the file system could hold them
// under a patch's name, through the real readers with a device attached.
// Each is refused as corrupt (or as an invalid backup) without waiting on
// it, the device hears nothing, and the program goes on.
namespace
{
    juce::String nested (int depth)
    {
        juce::String text;
        text.preallocateBytes ((size_t) depth * 8 + 64);
        for (int i = 0; i < depth; ++i)
            text << "<a>";
        for (int i = 0; i < depth; ++i)
            text << "</a>";
        return text;
    }

    // How a case's file is put in place.
    enum class Kind { text, fifo, folder, device };

    struct HostileFile
    {
        const char* what;
        Kind kind;
        juce::String text;

        juce::File make (const juce::File& folder, const juce::String& extension) const
        {
            const auto file = folder.getChildFile (juce::String (what).replaceCharacter (' ', '-') + extension);
            switch (kind)
            {
                case Kind::text:   file.replaceWithText (text, false, false, nullptr); break;
                case Kind::fifo:   EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0); break;
                case Kind::folder: file.createDirectory(); break;
                case Kind::device: EXPECT_EQ (::symlink ("/dev/zero", file.getFullPathName().toRawUTF8()), 0); break;
            }
            return file;
        }
    };

    // Where the root's first child goes: after the ">" of its start tag.
    int insideRoot (const juce::String& document, const juce::String& rootStart)
    {
        return document.indexOfChar (document.indexOf (rootStart), '>') + 1;
    }

    // A copy of the text with a comment of that many bytes inside the root.
    juce::String padded (const juce::String& document, const juce::String& rootStart, size_t bytes)
    {
        const auto at = insideRoot (document, rootStart);
        return document.substring (0, at) + "<!--" + juce::String::repeatedString ("x", (int) bytes) + "-->"
               + document.substring (at);
    }

    // Every shape, wrapped around a real document of the kind (golden).
    std::vector<HostileFile> hostileFiles (const juce::String& golden, const juce::String& rootStart)
    {
        const auto afterRoot = insideRoot (golden, rootStart);
        const auto insert = [&] (const juce::String& what) { return golden.substring (0, afterRoot) + what + golden.substring (afterRoot); };

        return {
            { "deep nesting", Kind::text, insert (nested (100000)) },
            { "nesting one past the limit", Kind::text, insert (nested (SoundDocument::maxDepth)) },
            { "larger than any patch", Kind::text, padded (golden, rootStart, SoundDocument::maxFileBytes) },
            { "entity that names itself", Kind::text, "<!DOCTYPE x [<!ENTITY e \"&e;\">]>" + insert ("<a>&e;</a>") },
            { "entity that names a file", Kind::text, "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]>" + insert ("<a>&e;</a>") },
            { "unknown entity", Kind::text, insert ("<a>&x</a>;") },
            { "named pipe", Kind::fifo, {} },
            { "folder", Kind::folder, {} },
            { "endless device", Kind::device, {} },
        };
    }
}

TEST (HostileFiles, PatchFilesAreRefusedAndNothingIsSent)
{
    ScopedLogCapture log;
    TemporaryFolder temp;

    SimulatedRig rig;
    auto device = rig.plug (1, 15);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    ScriptedPatchPrompts prompts;
    PatchFiles files (rig.connection, prompts, temp.root);
    AmpConnection::OperationHooks hooks;
    hooks.readAmpPatch = [&] (const juce::File& file, ParameterList& into, bool apply) { return files.loadAmpPatchFile (file, into, apply); };
    hooks.readCabPatch = [&] (const juce::File& file, ParameterList& into, bool apply) { return files.loadCabPatchFile (file, into, apply); };
    rig.connection.setOperationHooks (hooks);
    ASSERT_TRUE (rig.waitForReportsHandled());   // the read-back settles

    const auto golden = samples::fixture ("amplifier-1.tarnw").loadFileAsString();
    const auto goldenCab = samples::fixture ("cabinet-144.torvan").loadFileAsString();

    // The golden file itself, padded to just under the limit and carrying a
    // processing instruction between every value, still loads.
    for (const auto& [what, text] : { std::pair<const char*, juce::String> { "padded", padded (golden, "<Sound", SoundDocument::maxFileBytes - (size_t) golden.length() - 16) },
                                      { "instructions", golden.replace ("</", "<?p q?></") } })
    {
        SCOPED_TRACE (what);
        const auto file = temp.root.getChildFile (juce::String (what) + ".tarnw");
        file.replaceWithText (text, false, false, nullptr);
        ParameterList into (44);
        EXPECT_TRUE (files.loadAmpPatchFile (file, into, false));
    }

    const auto patchBefore = rig.connection.getPatchParams().getValues (0);
    for (const auto& [extension, document] : { std::pair<const char*, juce::String> { ".tarnw", golden }, { ".torvan", goldenCab } })
    {
        for (const auto& hostile : hostileFiles (document, "<Sound"))
        {
            SCOPED_TRACE (juce::String (hostile.what) + extension);
            const auto file = hostile.make (temp.root, extension);
            prompts.asked.clear();
            const auto before = device->receivedCount();

            ParameterList into (85);
            const bool loaded = juce::String (extension) == ".tarnw" ? files.loadAmpPatchFile (file, into, true)
                                                                     : files.loadCabPatchFile (file, into, true);
            EXPECT_FALSE (loaded);
            files.getPatchInfoText (file);
            UiTestHelpers::deliverPending();

            EXPECT_EQ (device->receivedCount(), before);
            // A damaged document is offered for the trash; what is not an
            // ordinary file at all (a pipe, a folder, a device) only gets a
            // message that it cannot be opened, and so does a file too large
            // to read: nothing of it was read, so nothing says it is damaged.
            const bool tooLarge = juce::String (hostile.what).contains ("larger than any");
            const std::string expected = hostile.kind == Kind::text && ! tooLarge ? "corrupt" : "cannot-";
            ASSERT_EQ (prompts.asked.size(), 2u);
            EXPECT_EQ (prompts.asked[0].substr (0, 7), expected);
            EXPECT_EQ (prompts.asked[1].substr (0, 7), expected);
            if (tooLarge)
            {
                EXPECT_TRUE (prompts.lastMessage.contains (TRANS (UiStrings::fileTooLarge))) << prompts.lastMessage;
                EXPECT_TRUE (file.existsAsFile());
            }
            EXPECT_EQ (rig.connection.getPatchParams().getValues (0), patchBefore);
            EXPECT_FALSE (rig.connection.isLocalPatchActive());
        }
    }

    // Still alive and listening: the device answers as before.
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return rig.patchListMatches (*device); }));
    rig.hid->stop();
}

TEST (HostileFiles, BackupsAreCalledInvalidAndNothingIsRestored)
{
    ScopedLogCapture log;
    TemporaryFolder temp;

    SimulatedRig rig;
    bool handedOver = false;
    rig.hooks.startExportLoader = [&] (const juce::XmlElement&) { handedOver = true; };
    auto device = rig.plug (17);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));

    juce::StringArray shown;
    int confirmations = 0;
    Backups::Dialogs dialogs;
    dialogs.showInformation = [&] (const juce::String& t, const juce::String&) { shown.add ("info|" + t); };
    dialogs.showWarning = [&] (const juce::String& t, const juce::String&) { shown.add ("warning|" + t); };
    dialogs.confirm = [&] (const juce::String&, const juce::String&) { ++confirmations; return true; };
    Backups backups (rig.connection, temp.root, dialogs);

    juce::XmlElement root ("Backup");
    root.setAttribute ("TIMESTAMP", "1 Jan 2024 10:00:00");
    root.setAttribute ("GENERATION", rig.connection.getAmpGeneration());
    root.setAttribute ("AMPRANGE", rig.connection.getFamilyName());
    auto* patch = root.createNewChildElement ("PATCH");
    patch->setAttribute ("patchNumber", 1);
    patch->setAttribute ("patchName", "One");
    patch->setAttribute ("patchData", juce::String::repeatedString ("7 ", 44));
    const auto good = root.toString();

    // The good one passes, so each refusal below is the file's shape.
    const auto goodFile = temp.root.getChildFile ("good.btarnw");
    goodFile.replaceWithText (good, false, false, nullptr);
    EXPECT_TRUE (backups.restoreBackup (goodFile));
    EXPECT_TRUE (handedOver);

    const auto invalid = "warning|" + TRANS (UiStrings::invalidBackup);
    const auto tooLarge = "warning|" + TRANS (UiStrings::cantOpenFile);
    for (const auto& hostile : hostileFiles (good, "<Backup"))
    {
        SCOPED_TRACE (hostile.what);
        const auto file = hostile.make (temp.root, ".btarnw");
        shown.clear();
        handedOver = false;
        confirmations = 0;

        backups.readBackupInfo (file);
        EXPECT_FALSE (backups.restoreBackup (file));
        // A file over the size cap is called too large; every other one invalid.
        const auto refusal = juce::String (hostile.what).contains ("larger than any") ? tooLarge : invalid;
        EXPECT_EQ (shown.joinIntoString ("\n"), refusal + "\n" + refusal);
        EXPECT_FALSE (handedOver);
        EXPECT_EQ (confirmations, 0);
    }

    rig.hid->stop();
}
