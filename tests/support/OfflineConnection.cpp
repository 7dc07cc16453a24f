/*
 * Builds a connection whose sends go to a recorder and that is identified as the given product and
 * model range. It turns the recorded messages into short texts that tests can compare.
 */
#include "support/OfflineConnection.h"

#include "device/DeviceMessages.h"

OfflineConnection::OfflineConnection (int productId, int rangeId)
{
    // The sender is set first, so anything connectTo or identifyModel sends is recorded too.
    connection.setMessageSender (&sender);
    connection.connectTo (productId);
    connection.identifyModel (rangeId);
}

std::string OfflineConnection::describe (const DeviceMessage& message)
{
    if (message[0] == DeviceOpcodes::patch)
    {
        static const char* const names[] { "?", "select", "write-name", "write-data", "read-name", "read-data", "current" };
        // A sub-command beyond the table, such as 9, is named "?", as is sub-command 0.
        const auto* name = message[1] < std::size (names) ? names[message[1]] : "?";
        return std::string (name) + " " + std::to_string (message[2]);
    }

    if (message[0] == DeviceOpcodes::storeCab)
        return "store-cab " + std::to_string (message[1]);

    char text[16];
    std::snprintf (text, sizeof (text), "op 0x%02x", message[0]);
    return text;
}

std::vector<std::string> OfflineConnection::sentSince (size_t first) const
{
    std::vector<std::string> texts;
    const auto all = sender.all();

    for (size_t i = first; i < all.size(); ++i)
        texts.push_back (describe (all[i].message));

    return texts;
}
