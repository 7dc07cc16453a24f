#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

// The e2e scripts learn of unexpected messages only through the stand-in's
// files; if it stopped writing them, every script would pass unseen. This
// loads the stand-in as the application would and writes through its hidapi
// functions.
namespace
{
    std::string textOf (const juce::File& file)
    {
        std::ifstream in (file.getFullPathName().toStdString());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
}

TEST (HidapiShim, WritesWhatTheDeviceDidNotExpectToTheRecordAndItsOwnFile)
{
    TemporaryFolder folder;
    const auto record = folder.root.getChildFile ("record.txt");
    const auto unexpected = folder.root.getChildFile ("unexpected.txt");
    ::setenv ("PELLMARCH_SIM_PRODUCTS", "17", 1);
    ::setenv ("PELLMARCH_SIM_RECORD", record.getFullPathName().toRawUTF8(), 1);
    ::setenv ("PELLMARCH_SIM_UNEXPECTED", unexpected.getFullPathName().toRawUTF8(), 1);

    // Local, so none of its symbols stand in for anything of this binary.
    void* library = ::dlopen (PELLMARCH_HIDSIM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << ::dlerror();

    using Open = void* (*) (const char*);
    using Write = int (*) (void*, const unsigned char*, size_t);
    using Close = void (*) (void*);
    const auto open = reinterpret_cast<Open> (::dlsym (library, "hid_open_path"));
    const auto write = reinterpret_cast<Write> (::dlsym (library, "hid_write"));
    const auto close = reinterpret_cast<Close> (::dlsym (library, "hid_close"));
    ASSERT_TRUE (open != nullptr && write != nullptr && close != nullptr);

    void* device = open ("/dev/hidraw0");
    ASSERT_NE (device, nullptr);
    std::array<unsigned char, 65> report {};
    report[1] = 0x02;   // select slot 3: expected
    report[2] = 1;
    report[3] = 3;
    EXPECT_EQ (write (device, report.data(), report.size()), 65);
    report[3] = 9;      // product 17 has six slots
    EXPECT_EQ (write (device, report.data(), report.size()), 65);
    close (device);

    const std::string line = "unexpected /dev/hidraw0 0x02 [02 01 09 00 00 00 00 00 00 00 00 00 00 00 00 00 ...]: slot 9 outside 1..6\n";
    EXPECT_EQ (textOf (unexpected), line);
    const auto recorded = textOf (record);
    EXPECT_NE (recorded.find ("sent 02 01 09 00 00"), std::string::npos) << recorded;
    EXPECT_NE (recorded.find (line), std::string::npos) << recorded;
    EXPECT_EQ (recorded.find ("02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 ...]"), std::string::npos) << recorded;

    for (const char* name : { "PELLMARCH_SIM_PRODUCTS", "PELLMARCH_SIM_RECORD", "PELLMARCH_SIM_UNEXPECTED" })
        ::unsetenv (name);
    // Not closed: the stand-in's polling and state live for the process.
}
