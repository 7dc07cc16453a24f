#pragma once

#include <cstddef>
#include <cstdint>

// The firmware folder compiled into the program at build time: its manifest
// and the files it names. Defined by a source the build generates (see
// cmake/FirmwareImages.cmake); a build given no folder has no files.
struct EmbeddedFirmware
{
    struct File
    {
        const char* name;
        const std::uint8_t* data;
        std::size_t size;
    };

    static const File* files() noexcept;   // ends with an entry whose name is null
};
