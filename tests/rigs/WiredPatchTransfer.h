#pragma once

#include "device/state/PatchTransfer.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <memory>

// The patch-reading and patch-writing workers wired into a simulated rig's
// hooks as the application wires them, with the waits for their work.
// Declared after the rig, so that it goes first. Message thread.
struct WiredPatchTransfer : PatchTransfer
{
    explicit WiredPatchTransfer (SimulatedRig& rig) : PatchTransfer (rig.connection), owner (rig)
    {
        rig.hooks.startReadPatches = [this] { startReadPatches(); };
        rig.hooks.startExportLoader = [this] (const juce::XmlElement& patches) { startExportLoader (patches); };
    }

    // The device identified, its patches read and the patch list as it holds them.
    bool readingDone (const sim::SimulatedDevice& device, int timeoutMs)
    {
        return UiTestHelpers::pumpUntil ([this, &device] {
            auto* job = getReadPatchesThread();
            return owner.connection.getModelRecord() != nullptr && job != nullptr && ! job->isActive()
                   && owner.patchListMatches (device);
        }, timeoutMs);
    }

    // The last restore handed over has been written. The worker is made by a
    // call posted to the message thread: once a call posted after it has
    // run, the worker is the new one.
    bool restoreDone (int timeoutMs)
    {
        auto posted = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([posted] { *posted = true; });
        return UiTestHelpers::pumpUntil ([this, posted] {
            if (! *posted)
                return false;
            auto* job = getExportLoader();
            return job != nullptr && ! job->isActive();
        }, timeoutMs);
    }

    SimulatedRig& owner;
};
