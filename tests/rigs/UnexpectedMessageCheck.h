#pragma once

#include "sim/SimulatedHidBus.h"

#include <string>
#include <vector>

// Fails the running test when a simulated device on the bus got a message it
// did not expect (an unknown opcode, a malformed message, one out of place in
// the device's state). A test that sends such a message on purpose declares
// it first; the declaration must then be met, so a test that stops producing
// what it claims to test fails too. Owned by a rig or fixture that owns a
// simulated bus; called on the test's thread, and `verify` after every
// thread that writes to the bus has stopped.
class UnexpectedMessageCheck
{
public:
    explicit UnexpectedMessageCheck (sim::SimulatedHidBus& bus);

    // Unexpected messages whose reason holds `reasonPart` belong to the test;
    // `because` says why the test sends them.
    void expect (const std::string& reasonPart, const std::string& because);

    // Adds a test failure that lists every undeclared unexpected message, and
    // one for each declaration that no message met; then forgets both.
    void verify();

private:
    struct Declared
    {
        std::string reasonPart;
        std::string because;
        int met = 0;
    };

    sim::SimulatedHidBus& bus;
    std::vector<Declared> declared;
};
