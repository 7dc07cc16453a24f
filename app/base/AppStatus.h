#pragma once

#include <functional>
#include <optional>

// What the look-and-feel and the message box need to know about the running
// application and its device connection, without including either. Whether
// the application is still starting comes from the framework's application
// object (its initialise has not returned yet); the device link fills the
// product queries once it exists. Without them (and in tests that set
// nothing) no device is identified. Read on the message thread.
class AppStatus
{
public:
    struct Queries
    {
        std::function<bool()> isInitialising;            // overrides the framework's answer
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
