// Stands in for the hidapi library when preloaded into the unmodified
// application binary (LD_PRELOAD), so that the application finds and talks to
// a simulated device. Test code only; it never ships.
//
// Scripting, all through the environment:
//   PELLMARCH_SIM_PRODUCTS   comma-separated product ids, optionally with a
//                            range id ("16:41,1"); default "1". One simulated
//                            device per entry, at /dev/hidraw0, /dev/hidraw1, ...
//   PELLMARCH_SIM_VENDOR     vendor id of those devices (default: ours)
//   PELLMARCH_SIM_FAIL_OPEN  number of opens of the first device that fail (-1: all)
//   PELLMARCH_SIM_PACED      "1": replies at USB full speed, one report per ms
//   PELLMARCH_SIM_RECORD     file that gets one line per event:
//                              "open <path>", "close <path>", "sent <64 bytes in hex>",
//                              "read <first 5 bytes in hex>" when the application has
//                              taken a report from a device (a script waits for it
//                              before it looks at what the report changed),
//                              and after the "sent" line of a message the device
//                              did not expect, "unexpected <path> <description>"
//   PELLMARCH_SIM_UNEXPECTED file that gets only the "unexpected" lines, so a
//                            script can fail on them without a record of its own
//   PELLMARCH_SIM_SLOTS      file that holds what the first device keeps in its
//                            slots, "slot N name <name>" and "slot N values v1 ...",
//                            written when the library starts and replaced whole
//                            after every message that writes a slot's name or
//                            values, so a script can read the device's memory
//                            after the application has ended
//   PELLMARCH_SIM_CONTROL    file polled every 20 ms (and read once when the library
//                            starts); each new line is a command
//                            for the first device, or for the one at the path
//                            the line starts with ("/dev/hidraw1 unplug"):
//                              unplug | replug | unplug-at N | updatemode |
//                              (unplug-at, unplug-at-chunk and term-at-slot-write
//                              record "<command> N armed" once taken) |
//                              knob ID VALUE | sound (the current sound's 43 values) |
//                              setting ID VALUE | tuner NOTE DEVIATION |
//                              pluck NOTE DEVIATION (heard only while the tuner runs) |
//                              raw HEX HEX ...   (a report of those bytes, also short) |
//                              cabinet (records the device's 85 cabinet values) |
//                              slot N (records slot N's name and stored values) |
//                              firmware (takes firmware uploads from now on) |
//                              unplug-at-chunk N (unplugs at the N-th firmware data chunk) |
//                              version A B C (the version it reports) |
//                              firmware-result (records "firmware <result>") |
//                              write-delay MS (each write the program makes takes
//                                MS from now on, and is recorded as "write begun"
//                                when it starts, before its "sent" line; 0 ends it) |
//                              term-at-slot-write N (the process gets SIGTERM once the
//                                N-th slot name or slot values message from now has
//                                been taken; odd N after a name, even after values
//                                while a restore writes name and values in turn)
//                            Each upload that ends is recorded as
//                              "upload complete <bytes> bytes, <chunks> chunks, CRC matches"
//                              or "upload failed: <reason>".
// Every hid_* function of the library is defined here, so that no call ever
// reaches the real library with a simulated handle.

#include "SimulatedHidBus.h"
#include "device/link/DeviceMessage.h"

#include <hidapi/hidapi.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <thread>

#define SHIM_EXPORT extern "C" __attribute__ ((visibility ("default")))

namespace
{
    struct Shim
    {
        sim::SimulatedHidBus bus;
        std::vector<std::shared_ptr<sim::SimulatedDevice>> devices;
        std::mutex lock;
        std::map<hid_device*, bool> nonBlocking;
        std::map<hid_device*, hid_device_info*> infos;
        std::string recordPath;
        std::string unexpectedPath;
        std::mutex recordLock;
        std::string slotsPath;
        std::mutex slotsLock;
        std::atomic<int> slotWritesUntilTerm { 0 };   // 0: no signal asked for
        std::atomic<bool> writesSlowed { false };     // a write delay is in force: each write's start is recorded

        Shim()
        {
            const auto env = [] (const char* name) { const char* v = std::getenv (name); return std::string (v != nullptr ? v : ""); };

            const auto vendorText = env ("PELLMARCH_SIM_VENDOR");
            const int vendor = vendorText.empty() ? tarnowickVendorId : (int) std::strtol (vendorText.c_str(), nullptr, 0);
            auto products = env ("PELLMARCH_SIM_PRODUCTS");
            if (products.empty())
                products = "1";

            std::stringstream list (products);
            std::string item;
            while (std::getline (list, item, ','))
            {
                const auto colon = item.find (':');
                const int product = std::atoi (item.substr (0, colon).c_str());
                const int range = colon == std::string::npos ? -1 : std::atoi (item.substr (colon + 1).c_str());
                devices.push_back (bus.plug (product, vendor, {}, range));
            }

            if (const auto fails = env ("PELLMARCH_SIM_FAIL_OPEN"); ! fails.empty())
                bus.failOpens ("/dev/hidraw0", std::atoi (fails.c_str()));

            const bool paced = env ("PELLMARCH_SIM_PACED") == "1";
            recordPath = env ("PELLMARCH_SIM_RECORD");
            unexpectedPath = env ("PELLMARCH_SIM_UNEXPECTED");
            slotsPath = env ("PELLMARCH_SIM_SLOTS");
            writeSlots();
            for (size_t index = 0; index < devices.size(); ++index)
            {
                auto& device = devices[index];
                const auto path = "/dev/hidraw" + std::to_string (index);
                device->setPaced (paced);
                device->setObserver ([this, path] (const sim::SimulatedDevice::Received& r) {
                    std::string hex;
                    char text[4];
                    for (size_t i = 0; i < r.message.size(); ++i)
                    {
                        std::snprintf (text, sizeof (text), i == 0 ? "%02x" : " %02x", r.message[i]);
                        hex += text;
                    }
                    record ("sent " + hex);
                    if (! r.unexpected.empty())
                        recordUnexpected ("unexpected " + path + " " + r.describe());
                });
                device->setUploadObserver ([this] (const sim::SimulatedDevice::Upload& u) {
                    if (u.complete)
                        record ("upload complete " + std::to_string (u.data.size()) + " bytes, "
                                + std::to_string (u.announcedChunks) + " chunks, CRC matches");
                    else
                        record ("upload failed: " + u.error);
                });
            }

            if (const auto control = env ("PELLMARCH_SIM_CONTROL"); ! control.empty())
            {
                // Lines written before the application started (e.g. "unplug")
                // hold before its first look at the bus.
                const auto done = applyNewLines (control, 0);
                std::thread ([this, control, done] { pollControl (control, done); }).detach();
            }
        }

        // The same clock as the framework's high-resolution ticks on Linux,
        // so a test can set a report's time against the application's log.
        static long long monotonicMicroseconds()
        {
            using namespace std::chrono;
            return duration_cast<microseconds> (steady_clock::now().time_since_epoch()).count();
        }

        // Records a report the application has read: its first bytes.
        void taken (const unsigned char* data, int length)
        {
            if (length <= 0 || recordPath.empty())
                return;
            std::string line = "read";
            char text[4];
            for (int i = 0; i < std::min (length, 5); ++i)
            {
                std::snprintf (text, sizeof (text), " %02x", data[i]);
                line += text;
            }
            record (line);
        }

        void record (const std::string& line)
        {
            if (recordPath.empty())
                return;
            const std::lock_guard<std::mutex> guard (recordLock);
            std::ofstream out (recordPath, std::ios::app);
            out << line << '\n';
        }

        // What the first device keeps in its slots, replaced whole (a reader
        // never sees half a file).
        void writeSlots()
        {
            if (slotsPath.empty() || devices.empty())
                return;
            const std::lock_guard<std::mutex> guard (slotsLock);
            auto& device = *devices.front();
            const auto partial = slotsPath + ".partial";
            {
                std::ofstream out (partial, std::ios::trunc);
                for (int s = 1; s <= device.slotCount(); ++s)
                {
                    out << "slot " << s << " name " << device.slotName (s) << '\n';
                    out << "slot " << s << " values";
                    for (const auto v : device.slotData (s))
                        out << ' ' << (int) v;
                    out << '\n';
                }
            }
            std::rename (partial.c_str(), slotsPath.c_str());
        }

        // After each write the device took: the slot file, and the signal a
        // script asked for.
        void written (const unsigned char* data, size_t length, int result)
        {
            // The report id first, then the message: 0x02 with 2 (name) or 3 (values).
            const bool slotWrite = result > 0 && length >= 3 && data[1] == 0x02 && (data[2] == 2 || data[2] == 3);
            if (! slotWrite)
                return;

            writeSlots();

            if (int left = slotWritesUntilTerm.load(); left > 0)
                if (slotWritesUntilTerm.compare_exchange_strong (left, left - 1) && left == 1)
                {
                    record ("term at slot write");
                    ::kill (::getpid(), SIGTERM);
                }
        }

        void recordUnexpected (const std::string& line)
        {
            record (line);
            if (unexpectedPath.empty())
                return;
            const std::lock_guard<std::mutex> guard (recordLock);
            std::ofstream out (unexpectedPath, std::ios::app);
            out << line << '\n';
        }

        // Runs each complete line after offset `done`; returns the new offset.
        std::streamoff applyNewLines (const std::string& path, std::streamoff done)
        {
            std::ifstream in (path);
            if (! in)
                return done;

            in.seekg (done);
            std::string line;
            while (std::getline (in, line))
            {
                if (in.eof())   // an unfinished last line: take it next time
                    break;
                done = in.tellg();
                command (line);
            }
            return done;
        }

        void pollControl (const std::string& path, std::streamoff done)
        {
            for (;;)
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
                done = applyNewLines (path, done);
            }
        }

        // The simulated device behind "/dev/hidrawN", or null.
        sim::SimulatedDevice* deviceAt (const std::string& path) const
        {
            const std::string prefix = "/dev/hidraw";
            if (path.rfind (prefix, 0) != 0)
                return nullptr;
            const auto index = (size_t) std::atoi (path.c_str() + prefix.size());
            return index < devices.size() ? devices[index].get() : nullptr;
        }

        // Records that a command which waits for a later message has been
        // taken ("unplug-at 3 armed"), so a script acts only after that.
        void armed (const std::string& verb, int count)
        {
            record (verb + " " + std::to_string (count) + " armed");
        }

        void command (const std::string& line)
        {
            std::istringstream words (line);
            std::string verb;
            words >> verb;

            std::string path = "/dev/hidraw0";
            if (verb.rfind ("/dev/hidraw", 0) == 0)
            {
                path = verb;
                words >> verb;
            }
            auto* found = deviceAt (path);
            if (found == nullptr)
                return;
            auto& device = *found;
            int a = 0, b = 0;

            if (verb == "unplug")             device.unplug();
            else if (verb == "replug")        device.replug();
            else if (verb == "updatemode")    device.enterUpdateMode();
            else if (verb == "unplug-at")     { words >> a; device.unplugAtMessage (a); armed (verb, a); }
            else if (verb == "firmware")      device.acceptFirmware (true);
            else if (verb == "write-delay")
            {
                words >> a;
                device.setWriteDelay (std::chrono::milliseconds (std::max (0, a)));
                writesSlowed = a > 0;
                armed (verb, a);
            }
            else if (verb == "unplug-at-chunk")
            {
                words >> a;
                auto chunks = std::make_shared<int> (0);
                device.unplugWhen ([chunks, a] (const sim::Report& m) { return m[0] == 0x85 && ++*chunks == a; });
                armed (verb, a);
            }
            else if (verb == "version")       { int c = 0; words >> a >> b >> c; device.setVersion (a, b, c, true); }
            else if (verb == "firmware-result") record ("firmware " + device.firmwareResult());
            else if (verb == "term-at-slot-write") { words >> a; slotWritesUntilTerm = a; armed (verb, a); }
            else if (verb == "knob")
            {
                words >> a >> b;
                const auto queued = monotonicMicroseconds();   // before the report can be read
                device.turnKnob (a, (std::uint8_t) b);
                record ("knob " + std::to_string (a) + " " + std::to_string (b) + " at " + std::to_string (queued));
            }
            else if (verb == "sound")         device.sendCurrentSound();
            else if (verb == "cabinet")
            {
                std::string values = "cabinet";
                for (int id = 0; id < 85; ++id)
                    values += " " + std::to_string (device.cabinetValue (id));
                record (values);
            }
            else if (verb == "slot")
            {
                // "slot N name <name>" and "slot N values v1 ... vK" (the stored values).
                words >> a;
                try
                {
                    const auto name = device.slotName (a);
                    std::string values = "slot " + std::to_string (a) + " values";
                    for (const auto v : device.slotData (a))
                        values += " " + std::to_string (v);
                    record ("slot " + std::to_string (a) + " name " + name);
                    record (values);
                }
                catch (const std::out_of_range&)
                {
                    record ("slot " + std::to_string (a) + " none");
                }
            }
            else if (verb == "setting")       { words >> a >> b; device.changeSetting (a, (std::uint8_t) b); }
            else if (verb == "bias")          { words >> a; device.setBias ((std::uint8_t) a); }
            else if (verb == "tuner")         { words >> a >> b; device.sendTuner ((std::uint8_t) a, (std::uint8_t) b); }
            else if (verb == "pluck")
            {
                words >> a >> b;
                record (std::string (device.pluckString ((std::uint8_t) a, (std::uint8_t) b) ? "tuner heard " : "tuner off, not heard ")
                        + std::to_string (a) + " " + std::to_string (b));
            }
            else if (verb == "raw")
            {
                std::vector<std::uint8_t> bytes;
                std::string hex;
                while (words >> hex && bytes.size() < 64)
                    bytes.push_back ((std::uint8_t) std::strtol (hex.c_str(), nullptr, 16));
                if (! bytes.empty())
                    device.sendRaw (bytes);
            }
        }
    };

    Shim& shim()
    {
        // Never destroyed: the control thread and late callers may outlive
        // static destruction at process exit.
        static Shim* instance = new Shim();
        return *instance;
    }

    HidBackend::Handle handleOf (hid_device* device) { return reinterpret_cast<HidBackend::Handle> (device); }

    wchar_t* copyWide (const wchar_t* text)
    {
        const auto length = std::wcslen (text) + 1;
        auto* copy = static_cast<wchar_t*> (std::malloc (length * sizeof (wchar_t)));
        std::wmemcpy (copy, text, length);
        return copy;
    }

    hid_device_info* makeInfo (const HidBackend::Entry& entry)
    {
        auto* info = static_cast<hid_device_info*> (std::calloc (1, sizeof (hid_device_info)));
        info->path = strdup (entry.path.c_str());
        info->vendor_id = (unsigned short) entry.vendorId;
        info->product_id = (unsigned short) entry.productId;
        info->serial_number = copyWide (L"SIM0001");
        info->manufacturer_string = copyWide (L"Simulated");
        info->product_string = copyWide (L"Simulated amplifier");
        info->interface_number = 0;
        info->bus_type = HID_API_BUS_USB;
        return info;
    }

    int copyString (wchar_t* target, size_t maxLength, const wchar_t* text)
    {
        if (target == nullptr || maxLength == 0)
            return -1;
        std::wcsncpy (target, text, maxLength);
        target[maxLength - 1] = L'\0';
        return 0;
    }
}

SHIM_EXPORT int hid_init (void)  { shim(); return 0; }
SHIM_EXPORT int hid_exit (void)  { return 0; }

SHIM_EXPORT hid_device_info* hid_enumerate (unsigned short vendorId, unsigned short productId)
{
    hid_device_info* first = nullptr;
    hid_device_info** next = &first;
    for (const auto& entry : shim().bus.enumerate (vendorId))
    {
        if (productId != 0 && entry.productId != productId)
            continue;
        *next = makeInfo (entry);
        next = &(*next)->next;
    }
    return first;
}

SHIM_EXPORT void hid_free_enumeration (hid_device_info* devices)
{
    while (devices != nullptr)
    {
        auto* next = devices->next;
        std::free (devices->path);
        std::free (devices->serial_number);
        std::free (devices->manufacturer_string);
        std::free (devices->product_string);
        std::free (devices);
        devices = next;
    }
}

SHIM_EXPORT hid_device* hid_open_path (const char* path)
{
    auto& s = shim();
    auto* handle = reinterpret_cast<hid_device*> (s.bus.open (path != nullptr ? path : ""));
    if (handle != nullptr)
    {
        s.record (std::string ("open ") + path);
        // Scripts wait for the host's slot reading to end by its last slot.
        if (auto* device = s.deviceAt (path))
            s.record ("slots " + std::to_string (device->slotCount()));
    }
    return handle;
}

SHIM_EXPORT hid_device* hid_open (unsigned short vendorId, unsigned short productId, const wchar_t*)
{
    for (const auto& entry : shim().bus.enumerate (vendorId))
        if (productId == 0 || entry.productId == productId)
            return hid_open_path (entry.path.c_str());
    return nullptr;
}

SHIM_EXPORT int hid_write (hid_device* device, const unsigned char* data, size_t length)
{
    auto& s = shim();
    if (s.writesSlowed)
        s.record ("write begun");
    const auto result = s.bus.write (handleOf (device), data, length);
    s.written (data, length, result);
    return result;
}

SHIM_EXPORT int hid_read_timeout (hid_device* device, unsigned char* data, size_t length, int milliseconds)
{
    auto& s = shim();
    const auto result = s.bus.read (handleOf (device), data, length, milliseconds);
    s.taken (data, result);
    return result;
}

SHIM_EXPORT int hid_read (hid_device* device, unsigned char* data, size_t length)
{
    auto& s = shim();
    bool nonBlocking = false;
    {
        const std::lock_guard<std::mutex> guard (s.lock);
        nonBlocking = s.nonBlocking[device];
    }
    const auto result = s.bus.read (handleOf (device), data, length, nonBlocking ? 0 : -1);
    s.taken (data, result);
    return result;
}

SHIM_EXPORT int hid_set_nonblocking (hid_device* device, int nonblock)
{
    auto& s = shim();
    if (! s.bus.setNonBlocking (handleOf (device)))
        return -1;
    const std::lock_guard<std::mutex> guard (s.lock);
    s.nonBlocking[device] = nonblock != 0;
    return 0;
}

SHIM_EXPORT int hid_send_feature_report (hid_device*, const unsigned char*, size_t) { return -1; }
SHIM_EXPORT int hid_get_feature_report (hid_device*, unsigned char*, size_t)        { return -1; }
SHIM_EXPORT int hid_get_input_report (hid_device*, unsigned char*, size_t)          { return -1; }

SHIM_EXPORT void hid_close (hid_device* device)
{
    if (device == nullptr)
        return;
    auto& s = shim();
    s.record ("close " + s.bus.pathOf (handleOf (device)));
    s.bus.close (handleOf (device));
}

SHIM_EXPORT int hid_get_manufacturer_string (hid_device*, wchar_t* text, size_t maxLength)   { return copyString (text, maxLength, L"Simulated"); }
SHIM_EXPORT int hid_get_product_string (hid_device*, wchar_t* text, size_t maxLength)        { return copyString (text, maxLength, L"Simulated amplifier"); }
SHIM_EXPORT int hid_get_serial_number_string (hid_device*, wchar_t* text, size_t maxLength)  { return copyString (text, maxLength, L"SIM0001"); }
SHIM_EXPORT int hid_get_indexed_string (hid_device*, int, wchar_t* text, size_t maxLength)   { return copyString (text, maxLength, L""); }

SHIM_EXPORT hid_device_info* hid_get_device_info (hid_device* device)
{
    auto& s = shim();
    const auto path = s.bus.pathOf (handleOf (device));
    for (const auto& entry : s.bus.enumerate (0))
    {
        if (entry.path != path)
            continue;
        const std::lock_guard<std::mutex> guard (s.lock);
        auto*& info = s.infos[device];
        if (info == nullptr)
            info = makeInfo (entry);
        return info;
    }
    return nullptr;
}

SHIM_EXPORT const wchar_t* hid_error (hid_device*) { return L"simulated device"; }

SHIM_EXPORT const struct hid_api_version* hid_version (void)
{
    static const hid_api_version version { HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR, HID_API_VERSION_PATCH };
    return &version;
}

SHIM_EXPORT const char* hid_version_str (void) { return HID_API_VERSION_STR; }
