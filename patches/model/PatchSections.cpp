/*
 * Picks the patch sections shown for the connected and modelled products, clamps a remembered
 * selection to the sections present, and maps key states to a backup kind.
 */
#include "patches/model/PatchSections.h"

#include "device/state/ProductRules.h"

std::vector<PatchSections::Section> PatchSections::present (int connectedProduct, int modelProduct)
{
    using S = Section;
    const auto connected = ProductRules::traits (connectedProduct);
    const auto model = ProductRules::traits (modelProduct);

    // The two-channel simulator: cabinet patches, not the pedal.
    const bool modelIsTwoChannelSimulator = modelProduct != 0 && model.hasCabinetEditor && model.cabinetChannels == 2;

    // Tested first: a connected pedal gets only these two sections, whatever the model.
    if (connected.isPedal)
        return { S::device, S::local };

    if (modelIsTwoChannelSimulator || connected.cabSimFamily)
        return { S::presets, S::device, S::local };

    return { S::device, S::local, S::backups };
}

int PatchSections::clampSelected (int remembered, int count) noexcept
{
    if (count <= 0)
        return -1;
    // A remembered 5 with 3 sections gives 2; a negative one gives 0.
    return remembered < 0 ? 0 : (remembered < count ? remembered : count - 1);
}

PatchSections::Backup PatchSections::backupFor (bool ctrl, bool shift, bool alt, bool fKeyDown) noexcept
{
    const bool shortcut = ctrl && fKeyDown && ! shift && ! alt;
    return shortcut ? Backup::binaryCabinet : Backup::file;
}
