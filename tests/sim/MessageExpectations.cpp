/*
 * Decides whether a message the host wrote to the simulated device is one the device would take,
 * and if not, gives the reason as one line of text. whyUnexpected first checks the write as a
 * whole (report id 0, 65 bytes), then, in update mode, limits the opcodes to the boot loader's
 * set, then hands the message to a checker for its opcode. Each checker returns an empty string
 * when the message fits. The State passed in supplies the product id, the patch count and the
 * update mode, so the same bytes can be expected by one product and refused by another. describe
 * turns a message and a reason into a line naming the opcode and showing the first 16 bytes.
 */
#include "MessageExpectations.h"

#include "SimulatedDevice.h"

#include <cstdio>

namespace sim
{
    namespace
    {
        using Message = std::array<std::uint8_t, 64>;

        // The write counts the report id byte, so a whole report is one byte longer than the
        // 64-byte message.
        constexpr std::size_t wholeReport = 65;   // report id and 64 message bytes
        constexpr int patchListSize = 44;         // ids 0 to 43
        constexpr int systemListSize = 43;
        constexpr int cabinetListSize = 85;
        // The most values or bytes one message carries: the count limit for parameter lists and
        // the length limit for slot names and firmware chunks.
        constexpr int payloadRoom = 60;
        // The only id a 0x0F message may name.
        constexpr int auxIndex = 40;

        std::string number (int value) { return std::to_string (value); }

        // Bytes 1 to 3 of a parameter message: start, 0, count, within a list.
        std::string parameterForm (const Message& m, int listSize, const char* listName)
        {
            // Example: start 40 and count 5 against the 44-value patch list gives 40 + 5 = 45 >
            // 44, so the reason is "ids 40..44 run past the patch list (44 values)".
            const int start = m[1], flag = m[2], count = m[3];
            if (flag != 0)
                return "byte 2 is " + number (flag) + ", expected 0";
            if (count < 1 || count > payloadRoom)
                return "count " + number (count) + " outside 1..60";
            if (start + count > listSize)
                return "ids " + number (start) + ".." + number (start + count - 1) + " run past the "
                       + listName + " list (" + number (listSize) + " values)";
            return {};
        }

        std::string lengthByte (const Message& m, int expected)
        {
            if (m[3] == expected)
                return {};
            return "length byte " + number (m[3]) + ", expected " + number (expected);
        }

        std::string lengthAtMost (const Message& m, int most)
        {
            if (m[3] <= most)
                return {};
            return "length byte " + number (m[3]) + " past " + number (most);
        }

        std::string patchCommand (const Message& m, const MessageExpectations::State& state)
        {
            // Sub 6 asks for the current slot and must carry slot 0; subs 1 to 5 name a slot in
            // 1..patchCount, so slot 9 on a six-slot product gives "slot 9 outside 1..6".
            const int sub = m[1], slot = m[2];
            if (sub < 1 || sub > 6)
                return "unknown patch command " + number (sub);

            if (sub == 6)
                return slot == 0 ? std::string() : "current-slot request with slot byte " + number (slot);

            if (slot < 1 || slot > state.patchCount)
                return "slot " + number (slot) + " outside 1.." + number (state.patchCount);

            // A slot name may be shorter than 60 bytes, while a slot's values are always the full
            // 43.
            if (sub == 2)
                return lengthAtMost (m, payloadRoom);
            if (sub == 3)
                return lengthByte (m, 43);
            return {};
        }

        std::string systemMessage (const Message& m)
        {
            // Three shapes pass: one value (id below 43, then 0, 1), the block (0, 1, 6) and its
            // header (0, 0, 6); id 43 with 0, 1 matches none.
            const bool single = m[2] == 0 && m[3] == 1 && m[1] < systemListSize;
            const bool block = m[1] == 0 && m[2] == 1 && m[3] == 6;
            const bool blockHeader = m[1] == 0 && m[2] == 0 && m[3] == 6;
            if (single || block || blockHeader)
                return {};
            return "neither one system value, the six-byte block nor its header";
        }

        bool isFirmwareOpcode (std::uint8_t opcode)
        {
            // 0x83, 0x88 and 0x89 fall between these ranges and are not firmware opcodes.
            return opcode == 0x82 || (opcode >= 0x84 && opcode <= 0x87) || (opcode >= 0x8A && opcode <= 0x8D);
        }

        std::string firmwareMessage (const Message& m)
        {
            switch (m[0])
            {
                // A header says 20 or 0 in its length byte; anything else is refused.
                case 0x82: return m[3] == 20 || m[3] == 0 ? std::string() : "length byte " + number (m[3]) + ", expected 20 or 0";
                case 0x84: return lengthByte (m, 2);
                case 0x85: case 0x8B: return lengthAtMost (m, payloadRoom);
                case 0x8A: return lengthByte (m, 10);
                // 0x86, 0x87, 0x8C and 0x8D end up here and must carry length 0.
                default:   return lengthByte (m, 0);   // the opcode-only commands
            }
        }

        // Product 18 carries a small cabinet simulation of its own: the lite
        // word, an uploaded cabinet block and a store of its current settings.
        bool hasLiteCabinet (int productId) { return productId == 18; }

        std::string cabinetOnly (const MessageExpectations::State& state)
        {
            if (isCabinetProduct (state.productId))
                return {};
            return "a cabinet message to product " + number (state.productId) + ", which has no cabinet";
        }

        std::string cabinetOrLite (const MessageExpectations::State& state)
        {
            if (isCabinetProduct (state.productId) || hasLiteCabinet (state.productId))
                return {};
            return "a cabinet message to product " + number (state.productId) + ", which has no cabinet";
        }

        std::string liteOnly (const MessageExpectations::State& state)
        {
            if (hasLiteCabinet (state.productId))
                return {};
            return "a lite-cabinet message to product " + number (state.productId) + ", which has no lite cabinet";
        }

        std::string storeCabinet (const Message& m, const MessageExpectations::State& state)
        {
            if (auto why = cabinetOrLite (state); ! why.empty())
                return why;
            if (m[2] != 0 || m[3] != 0)
                return "bytes 2 and 3 are " + number (m[2]) + ", " + number (m[3]) + ", expected 0, 0";
            // The lite cabinet keeps only its current settings, so it takes index 0 alone; other
            // cabinet products take a zero-based index below patchCount, unlike the one-based
            // slots of 0x02.
            if (hasLiteCabinet (state.productId))
                return m[1] == 0 ? std::string() : "slot index " + number (m[1]) + " to the lite cabinet, which stores only its current settings (0)";
            if (m[1] >= state.patchCount)
                return "slot index " + number (m[1]) + " outside 0.." + number (state.patchCount - 1);
            return {};
        }

        std::string restart (const Message& m)
        {
            // Every byte after the opcode must be zero, up to the end of the 64.
            for (std::size_t i = 1; i < m.size(); ++i)
                if (m[i] != 0)
                    return "restart carries bytes after the opcode (byte " + number ((int) i) + " is " + number (m[i])
                           + "); it is written as the opcode alone";
            return {};
        }
    }

    std::string MessageExpectations::whyUnexpected (const std::vector<std::uint8_t>& written, const Message& m,
                                                    const State& state)
    {
        // Write-level faults are named before the opcode is looked at, so a short write or a wrong
        // report id is reported even when its message would fit.
        if (written.empty())
            return "an empty write";
        if (written[0] != 0)
            return "report id " + number (written[0]) + ", expected 0";
        if (written.size() != wholeReport)
            return "a write of " + number ((int) written.size()) + " bytes, expected the whole report of 65";

        const auto opcode = m[0];

        // In its update mode the device runs its boot loader, which takes only
        // the handshake, the firmware transfer and the restart.
        if (state.updateMode)
        {
            // This only gates which opcodes the boot loader takes; those let through still go
            // through their own checks below.
            const bool bootLoaderTakes = opcode == 0x04 || opcode == 0x07 || opcode == 0x81 || opcode == 0x9F
                                         || isFirmwareOpcode (opcode);
            if (! bootLoaderTakes)
                return "sent while the device is in its update mode";
        }

        switch (opcode)
        {
            case 0x02: return patchCommand (m, state);
            case 0x03: return parameterForm (m, patchListSize, "patch");
            case 0x04: return {};
            case 0x07: return lengthByte (m, 4);
            case 0x08: return systemMessage (m);
            case 0x0E: return lengthByte (m, 4);
            case 0x0F:
                if (m[1] != auxIndex || m[2] != 0 || m[3] != 1)
                    return "bytes 1 to 3 are " + number (m[1]) + ", " + number (m[2]) + ", " + number (m[3]) + ", expected 40, 0, 1";
                return {};
            case 0x81:
                // The boot query (length 4) is taken in either mode; length 0 is a command, taken
                // only in update mode.
                if (m[3] == 4)
                    return {};   // the boot query
                if (m[3] != 0)
                    return "length byte " + number (m[3]) + ", expected 4 (query) or 0 (command)";
                return state.updateMode ? std::string() : "a firmware command outside the update mode";
            case 0x9F: return restart (m);
            case 0xA9:
                if (auto why = cabinetOnly (state); ! why.empty())
                    return why;
                return parameterForm (m, cabinetListSize, "cabinet");
            case 0xAA:
                if (auto why = cabinetOrLite (state); ! why.empty())
                    return why;
                return lengthByte (m, 12);
            // Only the product is checked here; a chunk's content is the device's concern.
            case 0xAC: return cabinetOrLite (state);   // the device checks the chunk against the upload under way
            case 0xAF: return storeCabinet (m, state);
            case 0xB0:
                if (auto why = liteOnly (state); ! why.empty())
                    return why;
                return lengthByte (m, 4);
            case 0xB2: return lengthByte (m, 20);
            default: break;
        }

        // No case above covers the firmware opcodes, so this is where they are refused outside the
        // update mode.
        if (isFirmwareOpcode (opcode))
            return state.updateMode ? firmwareMessage (m) : "a firmware message outside the update mode";

        // The formatted line is 45 characters, so 48 holds it with its terminator.
        char text[48];
        std::snprintf (text, sizeof (text), "opcode 0x%02x is not a message the device takes", opcode);
        return text;
    }

    std::string MessageExpectations::describe (const Message& m, const std::string& reason)
    {
        // Holds "0x" with two hex digits, or a space with two hex digits, plus the terminator.
        char text[8];
        std::snprintf (text, sizeof (text), "0x%02x", m[0]);
        std::string line = text;
        line += " [";
        // Only the first 16 of the 64 bytes are shown, followed by "...", which keeps each
        // recorded line short.
        for (std::size_t i = 0; i < 16; ++i)
        {
            std::snprintf (text, sizeof (text), i == 0 ? "%02x" : " %02x", m[i]);
            line += text;
        }
        line += " ...]: " + reason;
        return line;
    }
}
