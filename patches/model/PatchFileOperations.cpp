/*
 * Carries out the trees' file actions on disk: copies go through the atomic writer, while
 * existence checks, renames and final deletions go through OsPath, and deletion tries the trash
 * first. The functions in questions are called only when an action needs the user's word. The
 * launcher set at construction starts the file manager. Each action reports its outcome in the
 * value it returns.
 */
#include "patches/model/PatchFileOperations.h"
#include "base/UiStrings.h"

#include "platform/AtomicFile.h"
#include "platform/DetachedProcess.h"
#include "platform/FolderEntries.h"
#include "platform/OsPath.h"
#include "platform/Trash.h"

#include <cstdio>

namespace
{
    // Copies a folder's content, files through the atomic writer; links are
    // left out.
    juce::Result copyFolder (const juce::File& from, const juce::File& to)
    {
        if (! to.createDirectory())
            return juce::Result::fail ("cannot create " + to.getFullPathName());

        // Listed without following links, so a link to a folder is seen as a link and skipped
        // below rather than copied through.
        for (const auto& child : from.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        {
            if (child.isSymbolicLink())
                continue;

            const auto target = to.getChildFile (child.getFileName());
            // A sub-folder is copied by recursion; a file is read whole into memory and written
            // through the atomic writer.
            auto result = child.isDirectory() ? copyFolder (child, target) : juce::Result::ok();

            if (! child.isDirectory())
            {
                juce::MemoryBlock data;
                result = child.loadFileAsData (data) ? AtomicFile::write (target, data.getData(), data.getSize())
                                                      : juce::Result::fail ("cannot read " + child.getFullPathName());
            }

            // The first failure stops the copy, and what was written so far stays until duplicate
            // removes it.
            if (result.failed())
                return result;
        }

        return juce::Result::ok();
    }
}

juce::String PatchFileOperations::alreadyExistsText (const juce::String& namedPiece, const juce::String& name)
{
    return TRANS (namedPiece) + name + "\"" + TRANS (UiStrings::existsInLocation);
}

PatchFileOperations::PatchFileOperations (Questions questionsToAsk)
    : questions (std::move (questionsToAsk)),
      trashHome (Trash::defaultDataHome()),
      launcher ([] (const juce::StringArray& arguments) { return DetachedProcess::start (arguments); })
{
}

juce::String PatchFileOperations::editableName (const juce::File& entry)
{
    const auto name = entry.getFileName();
    // Only the last dot counts: "a.b.set" gives "a.b", and ".hidden" gives an empty text.
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

juce::Result PatchFileOperations::checkNewName (const juce::String& text)
{
    // Trimmed only for this test: a name with leading or trailing blanks passes and is used as
    // typed.
    if (text.trim().isEmpty())
        return juce::Result::fail ("the name is empty");

    if (text.containsAnyOf ("/\\"))
        return juce::Result::fail ("the name holds a folder separator");

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return juce::Result::fail ("the name holds a control character");

    // This also refuses "." and "..", and keeps the new entry from becoming hidden.
    if (text.startsWithChar ('.'))
        return juce::Result::fail ("the name starts with a dot");

    return juce::Result::ok();
}

juce::File PatchFileOperations::duplicateTarget (const juce::File& entry)
{
    // With true the number goes in brackets, as in "Live (2).set".
    return entry.getNonexistentSibling (true);
}

PatchFileOperations::Copy PatchFileOperations::duplicate (const juce::File& entry)
{
    Copy copy;

    // A link is refused like a missing entry, so neither the link nor what it leads to is copied.
    if (! entry.exists() || entry.isSymbolicLink())
    {
        copy.result = juce::Result::fail ("nothing to copy at " + entry.getFullPathName());
        return copy;
    }

    copy.copy = duplicateTarget (entry);

    if (entry.isDirectory())
    {
        copy.result = copyFolder (entry, copy.copy);
        // A failed folder copy is removed with everything written into it so far.
        if (copy.result.failed())
            copy.copy.deleteRecursively (false);
    }
    else
    {
        juce::MemoryBlock data;
        copy.result = entry.loadFileAsData (data) ? AtomicFile::write (copy.copy, data.getData(), data.getSize())
                                                   : juce::Result::fail ("cannot read " + entry.getFullPathName());
    }

    return copy;
}

juce::File PatchFileOperations::renameTarget (const juce::File& entry, const juce::String& text)
{
    const auto folder = entry.getParentDirectory();
    // A folder takes the text whole: "v1.2" names a folder "v1.2", but a file "Live.set" becomes
    // "v1.2.set".
    return entry.isDirectory() ? folder.getChildFile (text)
                               : folder.getChildFile (text + entry.getFileExtension());
}

PatchFileOperations::Rename PatchFileOperations::rename (const juce::File& entry, const juce::String& text)
{
    // The entry's name may not be UTF-8: it is asked for, and moved, by its
    // own bytes.
    if (checkNewName (text).failed() || ! OsPath::exists (entry))
        return Rename::refused;

    const auto target = renameTarget (entry, text);

    // Checked again on the joined path: the new entry stays in the same folder.
    if (target.getParentDirectory() != entry.getParentDirectory())
        return Rename::refused;

    // Compared as path texts, so a change of case alone counts as a rename.
    if (target.getFullPathName() == entry.getFullPathName())
        return Rename::unchanged;

    if (OsPath::exists (target))
    {
        // A folder never replaces a file and is never replaced itself; only a file over a file
        // reaches the question.
        if (FolderEntries::isFolder (target) || FolderEntries::isFolder (entry))
            return Rename::refused;

        if (questions.confirmReplace == nullptr || ! questions.confirmReplace (target))
            return Rename::cancelled;
    }

    // rename(2) replaces the target in one step: it is the old file or the new one.
    if (! OsPath::rename (entry, target))
        return Rename::failed;

    return Rename::renamed;
}

PatchFileOperations::Removal PatchFileOperations::remove (const juce::Array<juce::File>& snapshot)
{
    Removal removal;
    juce::Array<juce::File> refused;

    for (const auto& entry : snapshot)
    {
        // Entries already gone, such as those inside a folder trashed earlier in the same
        // snapshot, are skipped and appear in no list.
        if (! OsPath::exists (entry))
            continue;

        const auto outcome = Trash::moveToTrash (entry, trashHome);

        if (outcome.result.wasOk())
            removal.trashed.add (entry.getFullPathName());
        else
            refused.add (entry);
    }

    if (refused.isEmpty())
        return removal;

    juce::StringArray paths;
    for (const auto& entry : refused)
        paths.add (entry.getFullPathName());

    // The user is asked once for all refused entries; with no question set, or a no, every one of
    // them is kept.
    const bool forGood = questions.confirmDeleteForGood != nullptr && questions.confirmDeleteForGood (paths);

    for (const auto& entry : refused)
    {
        // An entry that cannot be deleted even after the user agreed ends up in kept.
        if (forGood && OsPath::removeForGood (entry))
            removal.deletedForGood.add (entry.getFullPathName());
        else
            removal.kept.add (entry.getFullPathName());
    }

    return removal;
}

juce::StringArray PatchFileOperations::showCommand (const juce::File& entry)
{
    // The folder is opened, not the entry, so xdg-open shows a file among its neighbours instead
    // of opening it in its own program.
    return { "xdg-open", entry.getParentDirectory().getFullPathName() };
}

bool PatchFileOperations::show (const juce::File& entry)
{
    if (! entry.exists() || launcher == nullptr)
        return false;

    // The launcher returns a process id, so any non-zero value counts as shown.
    return launcher (showCommand (entry)) != 0;
}
