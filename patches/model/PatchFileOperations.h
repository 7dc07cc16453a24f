#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// What the patch-file and backup trees do to the entries on disk: duplicate,
// rename, delete and show in the file manager. Nothing here removes a file
// for good unless the user agreed: deleting moves entries to the user's
// trash, and only when the trash cannot take them is the user asked whether
// to delete them for good. A rename never leaves the entry's folder and
// never replaces anything without asking; every file it writes goes through
// the atomic writer. Quiet otherwise: a failure leaves the disk as it was
// and says why in the result.
//
// No display needed; the questions are asked through the functions given.
// Message thread (the questions are modal there).
class PatchFileOperations
{
public:
    struct Questions
    {
        // True when the existing file may be replaced by the renamed one.
        std::function<bool (const juce::File& existing)> confirmReplace;

        // The trash could not take these paths: true deletes them for good.
        std::function<bool (const juce::StringArray& paths)> confirmDeleteForGood;
    };

    explicit PatchFileOperations (Questions questions);

    // The text of the "already exists" boxes: the translated opening piece
    // (UiStrings::aPatchNamed or aBackupNamed, which ends with the opening
    // quotation mark), the name, its closing quotation mark, then the
    // translated UiStrings::existsInLocation.
    static juce::String alreadyExistsText (const juce::String& namedPiece, const juce::String& name);

    // The folder whose "Trash" takes deleted entries (tests give a temporary one).
    void setTrashHome (const juce::File& dataHome) { trashHome = dataHome; }

    // Starts the file manager with this argument list; the process id, 0 on failure.
    void setLauncher (std::function<int (const juce::StringArray&)> launch) { launcher = std::move (launch); }

    //==========================================================================
    // The text a rename editor starts with: the entry's name without the part
    // from its last "." on ("Live.set" gives "Live", "Clean" stays "Clean").
    static juce::String editableName (const juce::File& entry);

    // Why a typed name cannot be an entry's new name; ok when it can. It must
    // not be empty or only blanks, hold no folder separator or control
    // character, and be neither "." nor ".." nor start with a ".".
    static juce::Result checkNewName (const juce::String& text);

    // A duplicate's name: "(2)", "(3)", ... ahead of the extension, going on
    // from a bracketed number already there.
    static juce::File duplicateTarget (const juce::File& entry);

    // Copies a file or a whole folder next to itself under duplicateTarget.
    // Links inside a copied folder are left out (their targets may lie
    // anywhere). The copy made, or a failure with nothing left behind.
    struct Copy
    {
        juce::Result result = juce::Result::ok();
        juce::File copy;
    };
    static Copy duplicate (const juce::File& entry);

    //==========================================================================
    enum class Rename { renamed, unchanged, cancelled, refused, failed };

    // Renames a folder, or a file keeping its own extension ("Gig" for
    // "Old.btarnw" gives "Gig.btarnw"), within its folder. A file already
    // bearing the new name is replaced only if confirmReplace says so; an
    // existing folder is never replaced.
    Rename rename (const juce::File& entry, const juce::String& text);

    // The entry a rename to that text aims at (within the entry's folder).
    static juce::File renameTarget (const juce::File& entry, const juce::String& text);

    //==========================================================================
    struct Removal
    {
        juce::StringArray trashed;        // original paths now in the trash
        juce::StringArray deletedForGood; // the user agreed
        juce::StringArray kept;           // still where they were
    };

    // Moves every entry of the snapshot to the trash; entries the trash
    // cannot take are deleted for good only when the user agrees (links are
    // removed, never followed). Entries that no longer exist are skipped.
    Removal remove (const juce::Array<juce::File>& snapshot);

    //==========================================================================
    // The file manager's arguments for showing an entry: its folder.
    static juce::StringArray showCommand (const juce::File& entry);

    // Opens the entry's folder in the desktop's file manager.
    bool show (const juce::File& entry);

private:
    Questions questions;
    juce::File trashHome;
    std::function<int (const juce::StringArray&)> launcher;
};
