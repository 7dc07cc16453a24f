#pragma once

#include "device/state/ProductTraits.h"

#include <vector>

// The patches panel's plain rules: which sections it shows for the
// connected product, where each header rests, which section a remembered
// choice opens, and which backup the "Create New Backup" button writes.
// Plain functions; any thread.
class PatchSections
{
public:
    // In the order they are built and stacked.
    enum class Section { presets, device, local, backups };

    static constexpr int headerHeight = 40;

    // The sections shown, top to bottom. connectedProduct is the
    // connection's product id (0 when nothing is connected); modelProduct
    // the product id of its identified model record (0 without one). An
    // identified two-channel simulator model shows the presets row even when
    // the connection's own id has not said so yet, unless the connection is
    // the pedal; otherwise the connection's id decides.
    static std::vector<Section> present (int connectedProduct, int modelProduct);

    // The top of header index when every section above it is collapsed.
    static constexpr int restOffset (int index) noexcept { return index * headerHeight; }

    // The section a remembered index opens among count present sections:
    // the index itself when present, else the last one; -1 when there is
    // none at all.
    static int clampSelected (int remembered, int count) noexcept;

    // What the backup button writes: the binary cabinet backup when Ctrl and
    // F are held without Shift and Alt; the backup file in every other case.
    enum class Backup { file, binaryCabinet };
    static Backup backupFor (bool ctrl, bool shift, bool alt, bool fKeyDown) noexcept;
};
