// libFuzzer target over the update archive's entry list and its bounded
// unpacking: any bytes a download could hold. The bound is kept small so a
// run reaches it. Whatever the entry list says, an archive that is taken
// writes no more than the bound, and only entries that stay in their folder.
#include "support/model/ArchivePlan.h"

#include <cstdlib>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::MemoryInputStream input (data, size, false);
    juce::ZipFile zip (input);

    const auto entries = ArchivePlan::entriesOf (zip);
    const ArchivePlan::Limits limits { 1 << 16, 16 };
    const auto verdict = ArchivePlan::check (entries, limits);

    if (verdict.verdict != ArchivePlan::Verdict::ok)
        return 0;

    check (! entries.empty() && (int) entries.size() <= limits.maxEntries);
    juce::int64 stated = 0;
    for (const auto& e : entries)
    {
        check (ArchivePlan::isSafePath (e.path) && ! e.isSymbolicLink && e.statedSize >= 0);
        stated += e.statedSize;
    }
    check (stated <= limits.maxTotalBytes);

    auto budget = limits.maxTotalBytes;
    juce::int64 written = 0;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        if (in == nullptr)
            continue;

        juce::MemoryOutputStream out;
        const auto copied = ArchivePlan::copyBounded (*in, out, budget);
        written += (juce::int64) out.getDataSize();
        check (budget >= 0 && written + budget == limits.maxTotalBytes);
        if (copied != ArchivePlan::Copy::ok)
            break;
    }
    check (written <= limits.maxTotalBytes);
    return 0;
}
