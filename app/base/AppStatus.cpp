/*
 * Answers status questions from queries installed at run time and kept in one function-local
 * static, with fixed defaults when a query is unset.
 */
#include "app/base/AppStatus.h"

#include <juce_events/juce_events.h>

AppStatus::Queries& AppStatus::queries()
{
    static Queries q;
    return q;
}

void AppStatus::setQueries (Queries newQueries)  { queries() = std::move (newQueries); }
void AppStatus::clearQueries()                    { queries() = {}; }

bool AppStatus::isInitialising()
{
    if (queries().isInitialising != nullptr)
        return queries().isInitialising();

    // With no override, the framework answers; with no application object, it is not initialising.
    auto* app = juce::JUCEApplicationBase::getInstance();
    return app != nullptr && app->isInitialising();
}

std::optional<int> AppStatus::identifiedProductId()
{
    return queries().productId != nullptr ? queries().productId() : std::nullopt;
}

bool AppStatus::isCabSimFamilyConnected()
{
    return queries().isCabSimFamily != nullptr && queries().isCabSimFamily();
}
