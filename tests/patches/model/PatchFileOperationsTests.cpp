/*
 * Exercises PatchFileOperations on temporary folders: duplicate names counted on in brackets,
 * folder copies that leave links out, the name offered for editing, checked and replacing renames,
 * removal to a trash whose home each test sets, deletion for good after a question, names that are
 * not UTF-8, and opening the containing folder through a stubbed launcher. Questions go to the
 * Answers helper, whose flags decide each reply and whose lists record what was asked, so a test
 * can check both the outcome and whether the question came at all.
 */
#include "patches/model/PatchFileOperations.h"
#include "base/UiStrings.h"
#include "platform/OsPath.h"
#include "platform/OsText.h"

#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchFileOperationsTests
{

// Duplicating, renaming, deleting and showing entries of the patch trees, on
// a temporary folder; the questions are answered by the test.
namespace
{
    // Creates any missing parent folders before writing, and returns the file so a case list can
    // create and name an entry in one expression.
    juce::File make (const juce::File& root, const juce::String& path, const juce::String& text = "x")
    {
        auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    struct Answers
    {
        bool replace = false;
        bool deleteForGood = false;
        juce::StringArray replaceAsked;
        juce::StringArray forGoodAsked;

        // The lambdas capture this, so the Answers must outlive the operations object it returns;
        // because the flags are read at call time, a test may change a reply after calling make.
        PatchFileOperations make()
        {
            PatchFileOperations::Questions q;
            q.confirmReplace = [this] (const juce::File& f) { replaceAsked.add (f.getFileName()); return replace; };
            q.confirmDeleteForGood = [this] (const juce::StringArray& paths) { forGoodAsked.addArray (paths); return deleteForGood; };
            return PatchFileOperations (q);
        }
    };
}

TEST (PatchFileOperations, DuplicatesCountOnWithTheNumberInBrackets)
{
    TemporaryFolder temp;
    make (temp.root, "Clean.tarnw", "clean");

    struct Case { const char* source; const char* expected; };
    // Order matters: each duplicate is left on disk, so the third case finds (2) and (3) taken;
    // duplicating Clean(2) counts on from the bracketed number rather than adding a second pair of
    // brackets.
    const std::vector<Case> cases {
        { "Clean.tarnw", "Clean(2).tarnw" },
        { "Clean.tarnw", "Clean(3).tarnw" },
        { "Clean(2).tarnw", "Clean(4).tarnw" },   // (3) is taken now
    };

    for (const auto& c : cases)
    {
        const auto copy = PatchFileOperations::duplicate (temp.root.getChildFile (c.source));
        ASSERT_TRUE (copy.result.wasOk()) << c.source << ": " << copy.result.getErrorMessage();
        EXPECT_EQ (copy.copy.getFileName(), c.expected);
        EXPECT_EQ (copy.copy.loadFileAsString(), "clean");
    }

    // Clean(2) counts on to (3) when that name is free.
    temp.root.getChildFile ("Clean(3).tarnw").deleteFile();
    // With (3) freed, counting on from 2 lands on 3 again, where the earlier case had to skip to
    // 4.
    EXPECT_EQ (PatchFileOperations::duplicateTarget (temp.root.getChildFile ("Clean(2).tarnw")).getFileName(), "Clean(3).tarnw");
}

TEST (PatchFileOperations, DuplicatingAFolderCopiesItsContentButNoLinks)
{
    TemporaryFolder outside;
    const auto secret = make (outside.root, "secret.txt", "private");

    TemporaryFolder temp;
    make (temp.root, "Live/Song 1.tarnw", "one");
    make (temp.root, "Live/Encore/Song 2.tarnw", "two");
    // A link inside Live to a file outside the tree; the check below requires that the copy holds
    // no entry of that name at all.
    ASSERT_EQ (::symlink (secret.getFullPathName().toRawUTF8(),
                          temp.root.getChildFile ("Live/link.tarnw").getFullPathName().toRawUTF8()), 0);

    const auto copy = PatchFileOperations::duplicate (temp.root.getChildFile ("Live"));
    ASSERT_TRUE (copy.result.wasOk()) << copy.result.getErrorMessage();
    EXPECT_EQ (copy.copy, temp.root.getChildFile ("Live(2)"));
    EXPECT_EQ (copy.copy.getChildFile ("Song 1.tarnw").loadFileAsString(), "one");
    EXPECT_EQ (copy.copy.getChildFile ("Encore/Song 2.tarnw").loadFileAsString(), "two");
    EXPECT_FALSE (copy.copy.getChildFile ("link.tarnw").exists());
}

TEST (PatchFileOperations, TheRenameEditorStartsWithTheNameBeforeTheLastDot)
{
    TemporaryFolder temp;
    // A folder whose name has a dot: editableName still cuts at the last dot, so the offered text
    // is "Live", and accepting it renames the folder rather than reporting it unchanged.
    const auto folder = temp.root.getChildFile ("Live.set");
    ASSERT_TRUE (folder.createDirectory());

    struct Case { juce::File entry; const char* expected; };
    const std::vector<Case> cases {
        { folder, "Live" },
        { make (temp.root, "Old.btarnw"), "Old" },
        { make (temp.root, "v1.2 Lead.tarnw"), "v1.2 Lead" },
        { temp.root.getChildFile ("Plain"), "Plain" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PatchFileOperations::editableName (c.entry), c.expected) << c.entry.getFileName();

    // Accepting the text unchanged renames the folder to it.
    Answers answers;
    auto ops = answers.make();
    EXPECT_EQ (ops.rename (folder, PatchFileOperations::editableName (folder)), PatchFileOperations::Rename::renamed);
    EXPECT_TRUE (temp.root.getChildFile ("Live").isDirectory());
    EXPECT_FALSE (folder.exists());
}

TEST (PatchFileOperations, HostileNamesAreRefusedAndNothingLeavesTheFolder)
{
    TemporaryFolder temp;
    const auto backups = temp.root.getChildFile ("Backups");
    const auto file = make (backups, "Old.btarnw");
    const auto folder = backups.getChildFile ("Gigs");
    ASSERT_TRUE (folder.createDirectory());

    Answers answers;
    auto ops = answers.make();

    // Each text must fail checkNewName and be refused for both a file and a folder: empty or blank
    // names, the dot names, separators of either kind, an absolute path and a control character.
    for (const auto* text : { "", "   ", "../Escaped", "..", ".", ".hidden", "a/b", "a\\b", "/tmp/abs", "tab\there" })
    {
        EXPECT_TRUE (PatchFileOperations::checkNewName (text).failed()) << text;
        EXPECT_EQ (ops.rename (file, text), PatchFileOperations::Rename::refused) << text;
        EXPECT_EQ (ops.rename (folder, text), PatchFileOperations::Rename::refused) << text;
    }

    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (folder.isDirectory());
    // The counts prove nothing was created or moved: the root holds only Backups, and Backups
    // holds just the file and the folder, at any depth.
    EXPECT_EQ (temp.root.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
    EXPECT_EQ (backups.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 2);
    // Refusal comes before any question about replacing.
    EXPECT_TRUE (answers.replaceAsked.isEmpty());
}

TEST (PatchFileOperations, RenamingOntoAnExistingEntryAsksOrRefuses)
{
    struct Case
    {
        const char* what;
        bool targetIsFolder;
        bool answer;
        PatchFileOperations::Rename expected;
        bool asked;
    };
    // A file at the target name leads to a question whose answer decides; a folder at that name is
    // refused without asking.
    const std::vector<Case> cases {
        { "replace agreed", false, true, PatchFileOperations::Rename::renamed, true },
        { "replace declined", false, false, PatchFileOperations::Rename::cancelled, true },
        { "a folder is never replaced", true, true, PatchFileOperations::Rename::refused, false },
    };

    for (const auto& c : cases)
    {
        // Each case gets a fresh folder, so a rename done in one case cannot change the next.
        TemporaryFolder temp;
        const auto old = make (temp.root, "Old.btarnw", "old");
        if (c.targetIsFolder)
            temp.root.getChildFile ("Gig.btarnw").createDirectory();
        else
            make (temp.root, "Gig.btarnw", "gig");

        Answers answers;
        answers.replace = c.answer;
        auto ops = answers.make();
        // Renaming to "Gig" targets Gig.btarnw because the old extension is kept.
        EXPECT_EQ (ops.rename (old, "Gig"), c.expected) << c.what;
        EXPECT_EQ (answers.replaceAsked.size(), c.asked ? 1 : 0) << c.what;

        const auto gig = temp.root.getChildFile ("Gig.btarnw");
        if (c.expected == PatchFileOperations::Rename::renamed)
        {
            EXPECT_EQ (gig.loadFileAsString(), "old") << c.what;
            EXPECT_FALSE (old.exists()) << c.what;
        }
        else
        {
            EXPECT_EQ (old.loadFileAsString(), "old") << c.what;
            // When nothing was renamed, the target is left as it was, still a folder or still a
            // file.
            EXPECT_EQ (gig.isDirectory(), c.targetIsFolder) << c.what;
        }
    }
}

TEST (PatchFileOperations, RenamingKeepsTheFilesExtension)
{
    TemporaryFolder temp;
    Answers answers;
    auto ops = answers.make();
    const auto old = make (temp.root, "Old.btarnw", "old");
    // renameTarget appends the old extension to the new base name.
    EXPECT_EQ (PatchFileOperations::renameTarget (old, "Gig"), temp.root.getChildFile ("Gig.btarnw"));
    // Giving the current base name yields unchanged, checked before the real rename.
    EXPECT_EQ (ops.rename (old, "Old"), PatchFileOperations::Rename::unchanged);
    EXPECT_EQ (ops.rename (old, "Gig"), PatchFileOperations::Rename::renamed);
    EXPECT_EQ (temp.root.getChildFile ("Gig.btarnw").loadFileAsString(), "old");
}

TEST (PatchFileOperations, DeletingMovesEveryEntryToTheTrashWithRecordsOfTheOriginalPaths)
{
    TemporaryFolder temp;
    const auto home = temp.root.getChildFile ("data");
    const auto patches = temp.root.getChildFile ("Saved Patches");
    // The snapshot mixes files, a folder with content and an entry that does not exist; the
    // missing one must be neither trashed, kept nor asked about, hence three trashed.
    const juce::Array<juce::File> snapshot {
        make (patches, "Clean.tarnw"),
        make (patches, "Live/Song 1.tarnw").getParentDirectory(),
        make (patches, "Lead.tarnw"),
        patches.getChildFile ("already gone.tarnw"),
    };

    Answers answers;
    auto ops = answers.make();
    ops.setTrashHome (home);
    const auto removal = ops.remove (snapshot);

    EXPECT_EQ (removal.trashed.size(), 3);
    EXPECT_TRUE (removal.kept.isEmpty());
    EXPECT_TRUE (answers.forGoodAsked.isEmpty());

    juce::StringArray recorded;
    // Each trashed entry gets a .trashinfo record under home/Trash/info whose Path= line is
    // percent-escaped; removeEscapeChars turns it back into the full path for comparison.
    for (const auto& info : home.getChildFile ("Trash/info").findChildFiles (juce::File::findFiles, false, "*.trashinfo"))
    {
        juce::StringArray lines;
        lines.addLines (info.loadFileAsString());
        for (const auto& line : lines)
            if (line.startsWith ("Path="))
                recorded.add (juce::URL::removeEscapeChars (line.fromFirstOccurrenceOf ("Path=", false, false)));
    }
    // Both lists are sorted because the folder listing gives the records in no fixed order.
    recorded.sort (false);

    juce::StringArray expected { snapshot[0].getFullPathName(), snapshot[1].getFullPathName(), snapshot[2].getFullPathName() };
    expected.sort (false);
    EXPECT_EQ (recorded, expected);

    for (const auto& entry : snapshot)
        EXPECT_FALSE (entry.exists()) << entry.getFullPathName();
    // The folder goes to the trash whole, its content kept beneath it.
    EXPECT_TRUE (home.getChildFile ("Trash/files/Live/Song 1.tarnw").existsAsFile());
}

TEST (PatchFileOperations, WhenTheTrashCannotTakeAnEntryTheUserDecides)
{
    // Both replies are tried, each on a fresh folder.
    for (const bool agree : { false, true })
    {
        TemporaryFolder temp;
        // A file where the trash folder should be: nothing can go in.
        const auto home = make (temp.root, "data", "not a folder");
        const auto lead = make (temp.root, "Saved Patches/Lead.tarnw");

        Answers answers;
        answers.deleteForGood = agree;
        auto ops = answers.make();
        ops.setTrashHome (home);
        const auto removal = ops.remove ({ lead });

        // The question comes once, with the full paths of the entries the trash refused.
        EXPECT_EQ (answers.forGoodAsked, juce::StringArray (lead.getFullPathName()));
        EXPECT_TRUE (removal.trashed.isEmpty());
        // A declined entry stays on disk and is reported as kept; an agreed one is counted as
        // deleted for good; neither counts as trashed.
        EXPECT_EQ (lead.exists(), ! agree);
        EXPECT_EQ (removal.deletedForGood.size(), agree ? 1 : 0);
        EXPECT_EQ (removal.kept.size(), agree ? 0 : 1);
    }
}

// Files whose names are not UTF-8 (bytes an old Latin-1 system left), as a
// folder read lists them: renamed, trashed (the record keeps the real bytes)
// and deleted for good by their real names, with nothing else touched.
namespace
{
    // Creates a file under its raw bytes; the entry as a folder read names it.
    juce::File makeRaw (const juce::File& folder, const std::string& rawName, const std::string& content)
    {
        // The path is built from raw bytes so the name reaches the system unconverted; O_EXCL
        // makes creation fail if the name exists, and an empty File is then returned, which the
        // callers' ASSERT_NE catches.
        const auto path = OsText::bytesOf (folder.getFullPathName()) + "/" + rawName;
        const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return {};
        const bool written = ::write (fd, content.data(), content.size()) == (ssize_t) content.size();
        ::close (fd);
        // The returned File carries the name as OsText::fromBytes turns those bytes into a string,
        // the way a folder read would list them.
        return written ? folder.getChildFile (OsText::fromBytes (rawName.data(), rawName.size())) : juce::File();
    }

    bool rawExists (const juce::File& folder, const std::string& rawName)
    {
        // Checks existence by raw bytes, apart from any conversion of the string path.
        return ::access ((OsText::bytesOf (folder.getFullPathName()) + "/" + rawName).c_str(), F_OK) == 0;
    }
}

TEST (PatchFileOperations, NamesThatAreNotUtf8AreRenamedAndRemovedByTheirRealBytes)
{
    TemporaryFolder temp;
    const auto patches = temp.root.getChildFile ("Saved Patches");
    ASSERT_TRUE (patches.createDirectory());

    {   // Renamed: the file keeps its content under the new name.
        // The literal is split after the escape because the letters after it are hex digits that a
        // single escape would otherwise take in.
        const auto odd = makeRaw (patches, "only\xff" "bad.tarnw", "odd");
        ASSERT_NE (odd, juce::File());
        Answers answers;
        auto ops = answers.make();
        EXPECT_EQ (ops.rename (odd, "Fixed"), PatchFileOperations::Rename::renamed);
        EXPECT_FALSE (rawExists (patches, "only\xff" "bad.tarnw"));
        EXPECT_EQ (patches.getChildFile ("Fixed.tarnw").loadFileAsString(), "odd");

        // And back onto a name that is not UTF-8 either, asking first.
        const auto other = makeRaw (patches, "only\xff" "bad.tarnw", "other");
        ASSERT_NE (other, juce::File());
        answers.replace = true;
        // The target base name comes from the File made for the raw name, so the rename has to map
        // it back to those bytes.
        EXPECT_EQ (ops.rename (patches.getChildFile ("Fixed.tarnw"), odd.getFileNameWithoutExtension()),
                   PatchFileOperations::Rename::renamed);
        EXPECT_EQ (answers.replaceAsked, juce::StringArray (odd.getFileName()));
        EXPECT_FALSE (patches.getChildFile ("Fixed.tarnw").exists());
        ASSERT_TRUE (rawExists (patches, "only\xff" "bad.tarnw"));
    }

    {   // Trashed: the record names the real bytes, percent-escaped.
        const auto home = temp.root.getChildFile ("data");
        // Built from the bytes alone, without makeRaw, naming the file recreated above.
        const auto odd = patches.getChildFile (OsText::fromBytes ("only\xff" "bad.tarnw"));
        Answers answers;
        auto ops = answers.make();
        ops.setTrashHome (home);
        const auto removal = ops.remove ({ odd });
        // The trashed list reports the entry by its full path string.
        EXPECT_EQ (removal.trashed, juce::StringArray (odd.getFullPathName()));
        EXPECT_TRUE (answers.forGoodAsked.isEmpty());
        EXPECT_FALSE (rawExists (patches, "only\xff" "bad.tarnw"));
        EXPECT_TRUE (rawExists (home.getChildFile ("Trash/files"), "only\xff" "bad.tarnw"));
        const auto record = home.getChildFile ("Trash/info").findChildFiles (juce::File::findFiles, false, "*.trashinfo");
        ASSERT_EQ (record.size(), 1);
        EXPECT_TRUE (record[0].loadFileAsString().contains ("/Saved%20Patches/only%FFbad.tarnw\n"))
            << record[0].loadFileAsString();
    }

    {   // Deleted for good where the trash cannot take it: a file, and a
        // folder that holds one.
        const auto home = make (temp.root, "no trash", "not a folder");
        // Removal uses a file with a name that is not UTF-8 and a folder holding another such
        // file, while the trash home is a plain file, so both go to the delete-for-good question,
        // answered yes.
        const auto odd = makeRaw (patches, "gig\xe9.tarnw", "x");
        ASSERT_TRUE (patches.getChildFile ("Set").createDirectory());
        ASSERT_NE (makeRaw (patches.getChildFile ("Set"), "song\xe9.tarnw", "x"), juce::File());
        const auto keep = make (patches, "Keep.tarnw");
        Answers answers;
        answers.deleteForGood = true;
        auto ops = answers.make();
        ops.setTrashHome (home);
        const auto removal = ops.remove ({ odd, patches.getChildFile ("Set") });
        EXPECT_EQ (removal.deletedForGood.size(), 2);
        EXPECT_TRUE (removal.kept.isEmpty());
        EXPECT_FALSE (rawExists (patches, "gig\xe9.tarnw"));
        EXPECT_FALSE (patches.getChildFile ("Set").exists());
        // Keep.tarnw sits beside the removed entries and must survive, so only the named entries
        // are deleted.
        EXPECT_TRUE (keep.existsAsFile());
    }

    // The framework's own removal would miss the trashed file.
    EXPECT_TRUE (OsPath::removeForGood (temp.root));
}

TEST (PatchFileOperations, ShowingOpensTheContainingFolderWithAnArgumentVector)
{
    TemporaryFolder temp;
    const auto file = make (temp.root, "it's \"odd\"; $(touch pwned)/Lead.tarnw");

    Answers answers;
    auto ops = answers.make();
    juce::StringArray launched;
    // The stub records the argument list instead of starting a process.
    ops.setLauncher ([&] (const juce::StringArray& args) { launched = args; return 42; });

    EXPECT_TRUE (ops.show (file));
    // Exactly two arguments, the opener and the parent folder's path as one element, unquoted, so
    // the quotes, semicolon and command text in the folder name stay plain characters.
    EXPECT_EQ (launched, juce::StringArray (juce::String ("xdg-open"), file.getParentDirectory().getFullPathName()));

    launched.clear();
    // A missing entry returns false before the launcher is reached.
    EXPECT_FALSE (ops.show (temp.root.getChildFile ("missing.tarnw")));
    EXPECT_TRUE (launched.isEmpty());
}

// The "already exists" boxes put the name between two quotation marks.
TEST (PatchFileOperations, AlreadyExistsTextQuotesTheNameOnBothSides)
{
    // The prefixes come from UiStrings; the quoted name sits on a line of its own between the
    // prefix and the rest.
    EXPECT_EQ (PatchFileOperations::alreadyExistsText (UiStrings::aPatchNamed, "Lead.tarnw"),
               "A patch named \n\"Lead.tarnw\"\n already exists in the same location!");
    EXPECT_EQ (PatchFileOperations::alreadyExistsText (UiStrings::aBackupNamed, "Gig.btarnw"),
               "A backup named \n\"Gig.btarnw\"\n already exists in the same location!");
}
} // namespace patchFileOperationsTests
