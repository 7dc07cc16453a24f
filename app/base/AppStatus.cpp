#include "app/base/AppStatus.h"

AppStatus::Queries& AppStatus::queries()
{
    static Queries q;
    return q;
}

void AppStatus::setQueries (Queries newQueries)  { queries() = std::move (newQueries); }
void AppStatus::clearQueries()                    { queries() = {}; }

bool AppStatus::isInitialising()
{
    return queries().isInitialising != nullptr && queries().isInitialising();
}

std::optional<int> AppStatus::identifiedProductId()
{
    return queries().productId != nullptr ? queries().productId() : std::nullopt;
}

bool AppStatus::isCabSimFamilyConnected()
{
    return queries().isCabSimFamily != nullptr && queries().isCabSimFamily();
}
