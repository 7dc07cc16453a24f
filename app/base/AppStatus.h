#pragma once

#include <functional>
#include <optional>

// What the look-and-feel and the message box need to know about the running
// application and its device connection, without including either. The
// application object fills the queries at start-up; until then (and in tests
// that set nothing) the application counts as initialised with no device.
// Read on the message thread.
class AppStatus
{
public:
    struct Queries
    {
        std::function<bool()> isInitialising;            // start-up still running
        std::function<std::optional<int>()> productId;    // identified product, or none
        std::function<bool()> isCabSimFamily;             // identified model is a cabinet simulator
    };

    static void setQueries (Queries newQueries);
    static void clearQueries();

    static bool isInitialising();
    static std::optional<int> identifiedProductId();
    static bool isCabSimFamilyConnected();

private:
    static Queries& queries();
};
