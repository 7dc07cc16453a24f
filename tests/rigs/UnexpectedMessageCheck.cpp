/*
 * Matches the unexpected messages that the simulated bus recorded against the test's declarations,
 * by a substring of each message's reason. It turns any unmatched message, and any declaration
 * that no message met, into a gtest failure.
 */
#include "rigs/UnexpectedMessageCheck.h"

#include <gtest/gtest.h>

UnexpectedMessageCheck::UnexpectedMessageCheck (sim::SimulatedHidBus& b) : bus (b) {}

void UnexpectedMessageCheck::expect (const std::string& reasonPart, const std::string& because)
{
    declared.push_back ({ reasonPart, because });
}

void UnexpectedMessageCheck::verify()
{
    std::string undeclared;
    int count = 0;

    // Each entry is credited only to the first declaration whose reasonPart occurs in its reason;
    // later declarations that would also match get nothing.
    for (const auto& entry : bus.takeUnexpected())
    {
        bool isDeclared = false;
        for (auto& d : declared)
        {
            if (entry.message.unexpected.find (d.reasonPart) != std::string::npos)
            {
                ++d.met;
                isDeclared = true;
                break;
            }
        }

        if (! isDeclared)
        {
            ++count;
            undeclared += "\n  " + entry.path + ": " + entry.message.describe();
        }
    }

    if (count > 0)
        ADD_FAILURE() << "the simulated device got " << count << " message(s) it did not expect:" << undeclared;

    for (const auto& d : declared)
        if (d.met == 0)
            ADD_FAILURE() << "declared unexpected messages (\"" << d.reasonPart << "\": " << d.because
                          << ") never reached the simulated device";

    // The met counts go with the declarations, so the next test starts with none.
    declared.clear();
}
