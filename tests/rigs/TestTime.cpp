/*
 * Reads a time scale once from PELLMARCH_TEST_TIME_SCALE, using 1 when it is unset or empty.
 * Limits in milliseconds and seconds are stretched by that scale, rounded up, and clamped to their
 * type's maximum.
 */
#include "rigs/TestTime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace TestTime
{
    namespace
    {
        double readScale()
        {
            const char* text = std::getenv ("PELLMARCH_TEST_TIME_SCALE");
            if (text == nullptr || *text == '\0')
                return 1.0;

            char* end = nullptr;
            const double value = std::strtod (text, &end);
            // Trailing text such as "2x", infinity, NaN, zero or a negative value ends the run
            // with exit code 2.
            if (*end != '\0' || ! std::isfinite (value) || value <= 0.0)
            {
                std::fprintf (stderr, "PELLMARCH_TEST_TIME_SCALE must be a positive number, not '%s'\n", text);
                std::exit (2);
            }
            return value;
        }
    } // namespace

    double scale()
    {
        // The static is initialised on the first call only, so every limit uses the same scale.
        static const double value = readScale();
        return value;
    }

    int limitMs (int baseMs)
    {
        // Rounding up: 250 ms at scale 1.5 gives 375, and 100 ms at 0.333 gives 34, not 33.
        const double ms = std::ceil (baseMs * scale());
        // Clamped so that a large scale cannot overflow int.
        return ms >= 2147483647.0 ? 2147483647 : (int) ms;
    }

    unsigned limitSeconds (unsigned baseSeconds)
    {
        const double seconds = std::ceil (baseSeconds * scale());
        return seconds >= 4294967295.0 ? 4294967295u : (unsigned) seconds;
    }
}
