/*
 * Replays what an identified but device-less connection sent. The sender is attached before
 * connecting, so messages from connecting and identifying are recorded. The destructor writes each
 * recorded message to a simulated device, and the check then fails the test on anything that
 * device did not expect.
 */
#include "rigs/OfflineConnection.h"

#include "device/link/DeviceMessages.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"

#include <algorithm>

OfflineConnection::OfflineConnection (int product, int rangeId) : productId (product)
{
    connection.setMessageSender (&sender);
    AmpConnectionTestSeam::connectTo (connection, product);
    AmpConnectionTestSeam::identifyModel (connection, rangeId);
}

OfflineConnection::~OfflineConnection()
{
    // Played in the order sent, as the transport writes them: report id 0,
    // then the message bytes, padded to the whole report.
    replayBus.plug (productId, tarnowickVendorId, "/dev/offline");
    auto* handle = replayBus.open ("/dev/offline");
    for (const auto& sent : sender.all())
    {
        // Zero-filled, so byte 0 stays the report id and the bytes after the copied message are
        // padding. The length is clamped to 0 through the message size.
        std::array<std::uint8_t, DeviceMessageLayout::reportSize> report {};
        std::copy (sent.message.begin(), sent.message.begin() + std::clamp (sent.length, 0, DeviceMessageLayout::size), report.begin() + 1);
        replayBus.write (handle, report.data(), report.size());
    }
    replayBus.close (handle);

    // Checked only after the whole replay.
    unexpectedCheck.verify();
}

void OfflineConnection::completeUpload()
{
    int chunks = 0;
    // The last upload-begin message wins; bytes 8 and 9 hold its chunk count low byte first, so
    // 0x05, 0x01 gives 261. With no such message, only completion is reported.
    for (const auto& sent : sender.all())
        if (sent.message[0] == DeviceOpcodes::MSG_UPLOAD_BEGIN)
            chunks = sent.message[8] | (sent.message[9] << 8);

    for (int chunk = 0; chunk < chunks; ++chunk)
        DeviceReports::chunkRequest (connection, chunk);
    DeviceReports::uploadDone (connection);
}

std::string OfflineConnection::describe (const DeviceMessage& message)
{
    if (message[0] == DeviceOpcodes::MSG_PATCH)
    {
        static const char* const names[] { "?", "select", "write-name", "write-data", "read-name", "read-data", "current" };
        // A sub-command outside the table shows as "?": for {MSG_PATCH, 4, 3} the text is
        // "read-name 3".
        const auto* name = message[1] < std::size (names) ? names[message[1]] : "?";
        return std::string (name) + " " + std::to_string (message[2]);
    }

    if (message[0] == DeviceOpcodes::MSG_STORE_CAB)
        return "store-cab " + std::to_string (message[1]);

    char text[16];
    std::snprintf (text, sizeof (text), "op 0x%02x", message[0]);
    return text;
}

std::vector<std::string> OfflineConnection::sentSince (size_t first) const
{
    std::vector<std::string> texts;
    const auto all = sender.all();

    // A start index at or past the end gives an empty list.
    for (size_t i = first; i < all.size(); ++i)
        texts.push_back (describe (all[i].message));

    return texts;
}
