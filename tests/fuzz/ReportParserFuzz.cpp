// libFuzzer target over the report checks: any bytes the device could send,
// with any list sizes the receiving side could have. A result that would send
// its user outside the report or a list aborts; AddressSanitizer catches a
// read past the bytes given.
#include "device/link/ReportParser.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;

    // The first four bytes choose the receiving side's state.
    ReportParser::Limits limits;
    limits.patchCount = data[0];
    limits.cabSimFamily = (data[1] & 1) != 0;
    limits.patchEntries = limits.cabSimFamily ? DeviceProtocol::cabSlotEntries : DeviceProtocol::ampSlotEntries;
    if ((data[1] & 2) != 0)
        limits.patchEntries = data[1] >> 2;
    limits.uploadChunks = data[2] % 40;
    limits.patchListEntries = DeviceProtocol::devicePatchListSize;
    limits.systemListEntries = DeviceProtocol::systemListSize;
    limits.cabinetListEntries = DeviceProtocol::cabinetListSize;
    (void) data[3];

    // The report, in a buffer of exactly its own length.
    const std::size_t length = size - 4;
    std::vector<std::uint8_t> report (data + 4, data + size);
    const auto r = ReportParser::parse (length > 0 ? report.data() : nullptr, length, limits);

    using Kind = ReportParser::Kind;
    const auto within = [&] (int start, int count) {
        return start >= 0 && count >= 0 && (std::size_t) (start + count) <= length && start + count <= DeviceProtocol::messageSize;
    };

    switch (r.kind)
    {
        case Kind::rejected:
            check (r.problem != nullptr);
            break;
        case Kind::patchName:
            check (r.slot >= 1 && r.slot <= limits.patchCount);
            check (within (r.payload, r.count));
            break;
        case Kind::patchData:
            check (r.slot >= 1 && r.slot <= limits.patchCount);
            check (within (r.payload, r.count));
            check (r.start >= 0 && r.start + 1 + r.count <= limits.patchEntries);
            break;
        case Kind::currentSlot:
            check (r.slot >= 0 && r.slot <= limits.patchCount);
            break;
        case Kind::patchValues:
            check (within (r.payload, r.count) && r.start + r.count <= limits.patchListEntries);
            break;
        case Kind::systemValues:
            check (within (r.payload, r.count) && r.start + r.count <= limits.systemListEntries);
            break;
        case Kind::cabValues:
            check (within (r.payload, r.count) && r.start + r.count <= limits.cabinetListEntries);
            break;
        case Kind::chunkRequest:
            check (r.chunk >= 0 && r.chunk < limits.uploadChunks);
            break;
        case Kind::liteWord:
        case Kind::globalBlock:
        case Kind::statusBlock:
            check (within (r.payload, r.count));
            break;
        default:
            break;
    }

    // Touch every byte a result hands out, so a bad range shows under ASan.
    if (r.kind != Kind::rejected && r.kind != Kind::ignored && r.count > 0 && within (r.payload, r.count))
    {
        volatile std::uint8_t sum = 0;
        for (int i = 0; i < r.count; ++i)
            sum = (std::uint8_t) (sum + report[(std::size_t) (r.payload + i)]);
        (void) sum;
    }

    return 0;
}
