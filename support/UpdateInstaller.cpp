#include "support/UpdateInstaller.h"

#include "app/base/UiStrings.h"
#include "support/model/UpdateRules.h"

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

    if (zip.getNumEntries() <= 0)
        return TRANS (UiStrings::downloadNotValid) + target.appName + TRANS (UiStrings::file);

    // The whole archive is refused before anything of it is written.
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        if (! UpdateRules::isSafeArchivePath (entry->filename) || entry->isSymbolicLink)
            return TRANS (UiStrings::unsafeArchiveEntry) + entry->filename;
    }

    const auto folder = UpdateRules::downloadFolder (target.workFolder, target.appName);
    folder.createDirectory();
    if (! folder.isDirectory())
        return TRANS (UiStrings::noTemporaryFolder);

    const auto error = unpackAndPlace (zip, folder, shouldStop);
    folder.deleteRecursively();
    return error;
}

juce::String UpdateInstaller::unpackAndPlace (juce::ZipFile& zip, const juce::File& folder, const std::function<bool()>& shouldStop) const
{
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto result = zip.uncompressEntry (i, folder, juce::ZipFile::OverwriteFiles::yes, juce::ZipFile::FollowSymlinks::no);
        if (result.failed())
            return result.getErrorMessage();
    }

    if (shouldStop && shouldStop())
        return TRANS (UiStrings::cancelled);

    const auto unpacked = folder.getChildFile (UpdateRules::archiveExecutablePath (target.appName));
    if (! unpacked.existsAsFile() || ! unpacked.moveFileTo (target.newExecutable))
        return TRANS (UiStrings::overwriteFailure);

    if (! target.newExecutable.existsAsFile())
        return TRANS (UiStrings::findExeFailure) + target.newExecutable.getFullPathName();

    // The archive's own permission bits are not kept on unpacking: the owner
    // may read, write and run the new executable, the others read and run it.
    if (::chmod (target.newExecutable.getFullPathName().toRawUTF8(), 0755) != 0)
        return TRANS (UiStrings::setExeFailure) + target.newExecutable.getFullPathName();

    return {};
}
