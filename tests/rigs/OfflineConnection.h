#pragma once

#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "sim/SimulatedHidBus.h"
#include "rigs/RecordingSender.h"
#include "rigs/UnexpectedMessageCheck.h"

#include <string>
#include <vector>

// A connection that has identified a model without any device: what it sends
// is recorded, and nothing answers. At tear-down everything it sent is played
// to a simulated device of the same product, and the running test fails when
// that device would not have expected a message (unless declared with
// expectUnexpected).
struct OfflineConnection
{
    OfflineConnection (int productId, int rangeId);
    ~OfflineConnection();

    // See UnexpectedMessageCheck::expect.
    void expectUnexpected (const std::string& reasonPart, const std::string& because) { unexpectedCheck.expect (reasonPart, because); }

    // What was sent from the index on, one short text a message: the patch
    // commands as "read-name 3", "read-data 3", "write-name 3",
    // "write-data 3", "select 3", "current 0"; the cabinet store as
    // "store-cab 2"; anything else as "op 0x07".
    std::vector<std::string> sentSince (size_t first = 0) const;
    size_t sentCount() const { return sender.all().size(); }

    // Plays the device's side of the last upload announced: asks for each of
    // its chunks, then reports it complete.
    void completeUpload();

    // The short text of one message.
    static std::string describe (const DeviceMessage& message);

    // Declared first so it outlives the connection, which may still send
    // while it is destroyed.
    RecordingSender sender;
    DeviceTable table;
    AmpConnection connection { table };

private:
    const int productId;
    sim::SimulatedHidBus replayBus;
    UnexpectedMessageCheck unexpectedCheck { replayBus };
};
