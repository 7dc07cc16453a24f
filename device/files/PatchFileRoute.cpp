#include "device/files/PatchFileRoute.h"

#include "base/UiStrings.h"
#include "device/files/AmpPatchDocument.h"
#include "device/files/BackupFile.h"
#include "device/files/CabPatchDocument.h"
#include "platform/RegularFile.h"

PatchFileRoute::Holds PatchFileRoute::ofDocument (const juce::XmlElement* root)
{
    if (root == nullptr)
        return Holds::damaged;
    if (root->hasTagName ("Backup"))
        return Holds::backup;
    if (! root->hasTagName (SoundDocument::rootTag))
        return Holds::damaged;
    if (AmpPatchDocument::isValid (root))
        return Holds::ampPatch;
    // The pre-amp values decide only how a cabinet patch loads, not whether
    // it is one.
    if (CabPatchDocument::isValid (root, false))
        return Holds::cabPatch;
    return Holds::damaged;
}

PatchFileRoute::Holds PatchFileRoute::examine (const juce::File& file)
{
    juce::MemoryBlock bytes;
    switch (RegularFile::read (file, largestFileBytes, bytes))
    {
        case RegularFile::Status::ok:          break;
        case RegularFile::Status::missing:     return Holds::missing;
        case RegularFile::Status::folder:      return Holds::folder;
        case RegularFile::Status::notRegular:  return Holds::notRegular;
        case RegularFile::Status::unreadable:  return Holds::unreadable;
        case RegularFile::Status::tooLarge:    return Holds::tooLarge;
    }

    if (bytes.isEmpty())
        return Holds::empty;

    auto judged = SoundDocument::judgeBytes (bytes.getData(), bytes.getSize());
    const auto holds = ofJudgement (judged);

    // The reader that opens the file next takes this document rather than
    // parse the same bytes again.
    if (judged.root != nullptr)
        SoundDocument::keepJudged (file, bytes, std::move (judged.root));
    return holds;
}

PatchFileRoute::Holds PatchFileRoute::ofJudgement (const SoundDocument::Judgement& judged)
{
    using Verdict = XmlPrecheck::Verdict;

    if (! judged.utf8)
        return Holds::otherEncoding;

    switch (judged.check)
    {
        case Verdict::accepted:           return ofDocument (judged.root.get());
        case Verdict::malformed:          return Holds::damaged;
        case Verdict::tooManyAttributes:
        case Verdict::tooManyNames:       return Holds::tooManyNames;
        case Verdict::tooManyNodes:
        case Verdict::tooManyReferences:  return Holds::tooManyElements;
    }
    return Holds::damaged;
}

bool PatchFileRoute::hasPatchExtension (const juce::File& file)
{
    return file.hasFileExtension (SoundDocument::ampExtension) || file.hasFileExtension (SoundDocument::cabExtension);
}

PatchFileRoute::Action PatchFileRoute::decide (Holds holds, const juce::File& file, const ProductTraits& connected)
{
    switch (holds)
    {
        case Holds::ampPatch:
            return connected.hasCabinetEditor ? Action::tellWrongDevice : Action::loadAmpPatch;
        case Holds::cabPatch:
            return connected.hasCabinetEditor ? Action::loadCabPatch : Action::tellWrongDevice;
        case Holds::backup:
            return Action::openBackup;
        case Holds::damaged:
            if (hasPatchExtension (file))
                return Action::offerTrash;
            // Named as a backup, yet no backup document (one cut short while
            // it was written): told as a damaged backup, never offered for
            // deletion, as it may hold the only copy of a device's patches.
            return file.hasFileExtension (BackupFile::extension) ? Action::tellCannotOpen : Action::tellNotPatchFile;
        // Nothing of it was read, so nothing says it is damaged: a whole
        // patch with a long description is never offered for deletion, only
        // called too large.
        case Holds::tooLarge:
        case Holds::tooManyNames:
        case Holds::tooManyElements:
        case Holds::empty:
        case Holds::otherEncoding:
        case Holds::missing:
        case Holds::folder:
        case Holds::notRegular:
        case Holds::unreadable:
            return Action::tellCannotOpen;
    }
    return Action::tellNotPatchFile;
}

juce::String PatchFileRoute::explain (Holds holds, Action action)
{
    if (action == Action::tellNotPatchFile)
        return UiStrings::fileNotPatch;

    switch (holds)
    {
        case Holds::ampPatch:       return UiStrings::ampPatchOnCabinet;
        case Holds::cabPatch:       return UiStrings::cabPatchOnAmp;
        case Holds::backup:         return UiStrings::backupNotPatch;
        case Holds::empty:          return UiStrings::fileEmpty;
        case Holds::otherEncoding:  return UiStrings::fileOtherEncoding;
        case Holds::missing:        return UiStrings::fileMissing;
        case Holds::folder:         return UiStrings::fileIsFolder;
        case Holds::notRegular:     return UiStrings::fileNotOrdinary;
        case Holds::unreadable:     return UiStrings::fileUnreadable;
        case Holds::tooLarge:       return UiStrings::fileTooLarge;
        case Holds::tooManyNames:
        case Holds::tooManyElements: return UiStrings::fileTooManyNames;
        case Holds::damaged:        return UiStrings::backupDamaged;   // only a file named as a backup is told so
    }
    return UiStrings::fileNotPatch;
}
