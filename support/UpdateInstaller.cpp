#include "support/UpdateInstaller.h"

#include "base/UiStrings.h"
#include "support/model/ArchivePlan.h"
#include "support/model/UpdateRules.h"

#include <cstdio>

#include <sys/stat.h>

juce::String UpdateInstaller::verify (const juce::MemoryBlock& data, const ReleaseAsset& asset, const juce::String& expectedSha256)
{
    if (asset.size <= 0 || (juce::int64) data.getSize() != asset.size)
        return TRANS (UiStrings::updateSizeMismatch) + asset.name;

    if (UpdateRules::sha256Of (data.getData(), data.getSize()) != expectedSha256.toLowerCase())
        return TRANS (UiStrings::updateChecksumMismatch) + asset.name;

    return {};
}

juce::String UpdateInstaller::install (const juce::MemoryBlock& archive, const std::function<bool()>& shouldStop) const
{
    juce::MemoryInputStream input (archive, false);
    juce::ZipFile zip (input);

    // The whole archive is refused before anything of it is written.
    const auto limits = ArchivePlan::limitsFor ((juce::int64) archive.getSize());
    const auto verdict = ArchivePlan::check (ArchivePlan::entriesOf (zip), limits);

    switch (verdict.verdict)
    {
        case ArchivePlan::Verdict::ok:             break;
        case ArchivePlan::Verdict::empty:          return TRANS (UiStrings::downloadNotValid) + target.appName + TRANS (UiStrings::file);
        case ArchivePlan::Verdict::unsafeEntry:    return TRANS (UiStrings::unsafeArchiveEntry) + verdict.entry;
        case ArchivePlan::Verdict::tooManyEntries: return TRANS (UiStrings::updateArchiveTooManyEntries);
        case ArchivePlan::Verdict::tooLarge:       return tooLarge (limits.maxTotalBytes);
    }

    const auto folder = UpdateRules::downloadFolder (target.workFolder, target.appName);
    folder.createDirectory();
    if (! folder.isDirectory())
        return TRANS (UiStrings::noTemporaryFolder);

    const auto error = unpackAndPlace (zip, folder, limits.maxTotalBytes, shouldStop);
    folder.deleteRecursively();
    return error;
}

juce::String UpdateInstaller::tooLarge (juce::int64 bound)
{
    return TRANS (UiStrings::updateArchiveTooLarge).replace ("%1", juce::File::descriptionOfSizeInBytes (bound));
}

juce::String UpdateInstaller::unpack (juce::ZipFile& zip, const juce::File& folder, juce::int64 bound, const std::function<bool()>& shouldStop)
{
    // Written here rather than by the archive reader, so that what really
    // comes out of each entry counts against the bound, whatever the entry
    // list stated.
    auto budget = bound;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        const auto file = folder.getChildFile (entry->filename.replaceCharacter ('\\', '/'));

        if (! file.isAChildOf (folder))
            return TRANS (UiStrings::unsafeArchiveEntry) + entry->filename;

        if (ArchivePlan::isFolder (entry->filename))
        {
            if (! file.createDirectory())
                return "Failed to create folder: " + file.getFullPathName();
            continue;
        }

        if (! file.getParentDirectory().createDirectory())
            return "Failed to create folder: " + file.getParentDirectory().getFullPathName();

        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        if (in == nullptr)
            return "Failed to read " + entry->filename;

        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
            return "Failed to write file: " + file.getFullPathName();

        switch (ArchivePlan::copyBounded (*in, out, budget, shouldStop))
        {
            case ArchivePlan::Copy::ok:          break;
            case ArchivePlan::Copy::overBudget:  return tooLarge (bound);
            case ArchivePlan::Copy::stopped:     return TRANS (UiStrings::cancelled);
            case ArchivePlan::Copy::readError:   return "Failed to read " + entry->filename;
            case ArchivePlan::Copy::writeError:  return "Failed to write file: " + file.getFullPathName();
        }

        out.flush();
        if (out.getStatus().failed())
            return "Failed to write file: " + file.getFullPathName();
    }
    return {};
}

juce::String UpdateInstaller::unpackAndPlace (juce::ZipFile& zip, const juce::File& folder, juce::int64 bound,
                                              const std::function<bool()>& shouldStop) const
{
    if (const auto error = unpack (zip, folder, bound, shouldStop); error.isNotEmpty())
        return error;

    if (shouldStop && shouldStop())
        return TRANS (UiStrings::cancelled);

    const auto unpacked = folder.getChildFile (UpdateRules::archiveExecutablePath (target.appName));
    if (! unpacked.existsAsFile())
        return TRANS (UiStrings::overwriteFailure);

    return place (unpacked);
}

juce::String UpdateInstaller::place (const juce::File& unpacked) const
{
    // The new executable is written whole beside its place under a name of
    // its own, made runnable, and only then renamed over its place: the
    // rename stays within one folder, so it never crosses filesystems and
    // the place holds either the earlier file or the whole new one, never a
    // part. The partial file goes in every case but success.
    const auto& destination = target.newExecutable;
    juce::TemporaryFile partial (destination, juce::TemporaryFile::useHiddenFile);
    const auto& written = partial.getFile();

    if (! unpacked.copyFileTo (written) || written.getSize() != unpacked.getSize())
        return TRANS (UiStrings::overwriteFailure);

    // The archive's own permission bits are not kept on unpacking: the owner
    // may read, write and run the new executable, the others read and run it.
    if (::chmod (written.getFullPathName().toRawUTF8(), 0755) != 0)
        return TRANS (UiStrings::setExeFailure) + destination.getFullPathName();

    if (std::rename (written.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) != 0)
        return TRANS (UiStrings::overwriteFailure);

    if (! destination.existsAsFile())
        return TRANS (UiStrings::findExeFailure) + destination.getFullPathName();

    return {};
}
