#pragma once

#include "device/AmpConnection.h"
#include "device/DeviceTable.h"
#include "device/Messager.h"
#include "support/RecordingSender.h"

#include <string>
#include <vector>

// A connection that has identified a model without any device: what it sends
// is recorded, and nothing answers.
struct OfflineConnection
{
    OfflineConnection (int productId, int rangeId);

    // What was sent from the index on, one short text a message: the patch
    // commands as "read-name 3", "read-data 3", "write-name 3",
    // "write-data 3", "select 3", "current 0"; the cabinet store as
    // "store-cab 2"; anything else as "op 0x07".
    std::vector<std::string> sentSince (size_t first = 0) const;
    size_t sentCount() const { return sender.all().size(); }

    // The short text of one message.
    static std::string describe (const DeviceMessage& message);

    // Declared first so it outlives the connection, which may still send
    // while it is destroyed.
    RecordingSender sender;
    Messager messager;
    DeviceTable table { &messager };
    AmpConnection connection { table };
};
