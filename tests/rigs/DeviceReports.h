#pragma once

#include "device/state/AmpConnection.h"
#include "device/link/Protocol.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

// Reports handed to a connection as the transport hands them: a full
// 64-byte report, the bytes past the message 0. For tests that play the
// device's side without a simulated device on a bus.
namespace DeviceReports
{
    // What the transport tells the connection of its link (the connection is
    // the transport's LinkListener): a device of the product opened, the link lost.
    inline void linkOpened (AmpConnection& connection, int productId)
    {
        static_cast<LinkListener&> (connection).deviceOpened (productId);
    }

    inline void linkLost (AmpConnection& connection)
    {
        static_cast<LinkListener&> (connection).deviceDisconnected();
    }

    // The head bytes, then `count` payload bytes from byte 4 on.
    inline void feed (AmpConnection& connection, std::initializer_list<int> head,
                      const unsigned char* payload = nullptr, int count = 0)
    {
        DeviceMessage report {};
        size_t at = 0;
        for (const auto byte : head)
            report[at++] = (std::uint8_t) byte;
        if (payload != nullptr)
            std::copy (payload, payload + std::min (count, DeviceProtocol::payloadSize), report.begin() + DeviceProtocol::payloadOffset);
        connection.getMessager().decode (report, (int) report.size());
    }

    inline void systemValues (AmpConnection& c, int start, int count, const unsigned char* values)
    {
        feed (c, { DeviceOpcodes::MSG_SYSTEM_PARAMS, start, 0, count }, values, count);
    }

    inline void patchValues (AmpConnection& c, int start, int count, const unsigned char* values)
    {
        feed (c, { DeviceOpcodes::MSG_PATCH_PARAMS, start, 0, count }, values, count);
    }

    // The device reports every value of the sound it plays (as when a patch
    // is chosen on it): the voice given, the others 0.
    inline void wholeSound (AmpConnection& c, int voice = 0)
    {
        unsigned char values[DeviceProtocol::patchValueCount] {};
        values[0] = (unsigned char) voice;
        patchValues (c, 1, DeviceProtocol::patchValueCount, values);
    }

    inline void tuner (AmpConnection& c, int note, int deviation)
    {
        feed (c, { DeviceOpcodes::MSG_TUNER, note, deviation });
    }

    inline void liteWord (AmpConnection& c, const unsigned char* fourBytes)
    {
        feed (c, { DeviceOpcodes::MSG_LITE_WORD, 0, 0, DeviceProtocol::liteWordSize }, fourBytes, DeviceProtocol::liteWordSize);
    }

    inline void updateMode (AmpConnection& c) { feed (c, { DeviceOpcodes::MSG_BOOT_HELLO }); }
    inline void chunkRequest (AmpConnection& c, int chunk) { feed (c, { DeviceOpcodes::MSG_UPLOAD_CHUNK_REQUEST, chunk }); }
    inline void uploadDone (AmpConnection& c) { feed (c, { DeviceOpcodes::MSG_UPLOAD_DONE }); }
}
