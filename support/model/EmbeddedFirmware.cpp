#include "support/model/EmbeddedFirmware.h"

// A build given a firmware folder links a generated definition of its own,
// which takes the place of this empty one.
__attribute__ ((weak)) const EmbeddedFirmware::File* EmbeddedFirmware::files() noexcept
{
    static const File none[] { { nullptr, nullptr, 0 } };
    return none;
}
