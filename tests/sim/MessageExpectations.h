#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim
{
    // What the simulated device accepts from the host, message by message,
    // judged on the bytes and the little device state they depend on (product,
    // slot count, update mode). It holds no state of its own; the device
    // (SimulatedDevice) calls it under its lock for every write, and adds the
    // checks that need a running exchange, such as the chunked upload.
    //
    // The rules are the message format as the device reads it: a message the
    // program builds correctly passes, anything else gets a reason. The device
    // lists the reasons instead of only ignoring the message, so that a test
    // learns the program said something the device would not take.
    class MessageExpectations
    {
    public:
        struct State
        {
            int productId = 0;
            int patchCount = 0;
            bool updateMode = false;
        };

        // Empty when the device expects this write; otherwise why not.
        // `written` is the whole write, report id first; `message` its 64
        // message bytes.
        static std::string whyUnexpected (const std::vector<std::uint8_t>& written,
                                          const std::array<std::uint8_t, 64>& message,
                                          const State& state);

        // One line for a listing: the opcode, the first message bytes in hex,
        // and the reason.
        static std::string describe (const std::array<std::uint8_t, 64>& message, const std::string& reason);
    };
}
