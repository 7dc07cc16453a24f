// Writes the cabinet and early-reflection coefficient sets that the program
// carries, and the CMake list that embeds them in their stored order.
//
//   pellmarch_make_coefficient_sets <folder>           write the sets
//   pellmarch_make_coefficient_sets --check <folder>   exit 1 unless the
//                                                      folder holds exactly them
//
// The sets are synthetic: designed here from a few rules about guitar
// cabinets, not measured. Each cabinet set is a band-pass cascade (a
// second-order high-pass near the cabinet's bass resonance, an eighth- or
// sixth-order roll-off near 4-6 kHz, and peaks, dips and shelves between)
// whose parameters follow the cabinet's size, the microphone type and the
// axis, with a deterministic scatter seeded from the names. Every pole lies
// inside the unit circle. Reflection sets are decaying, sign-scattered
// reflections whose spread follows the room's size and damping.
//
// Everything is computed in double precision with the C library's functions
// and rounded once to single precision when written, so the output is the
// same on every run.
#include "device/cabinet/CoefficientSetCatalogue.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
    using namespace CoefficientSets;

    constexpr double sampleRate = 48000.0;
    constexpr double pi = 3.14159265358979323846;

    //==========================================================================
    // A small deterministic random source, seeded from a text.
    class Scatter
    {
    public:
        explicit Scatter (const std::string& key)
        {
            state = 1469598103934665603ull;   // FNV-1a
            for (unsigned char c : key)
                state = (state ^ c) * 1099511628211ull;
        }

        double next()   // [0, 1)
        {
            state += 0x9E3779B97F4A7C15ull;   // splitmix64
            auto x = state;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            x ^= x >> 31;
            return (double) (x >> 11) * (1.0 / 9007199254740992.0);
        }

        double between (double low, double high) { return low + (high - low) * next(); }
        double logBetween (double low, double high) { return std::exp (between (std::log (low), std::log (high))); }

    private:
        std::uint64_t state;
    };

    //==========================================================================
    // Byte output, big-endian.
    void putU32 (std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back ((std::uint8_t) (v >> shift));
    }

    void putFloat (std::vector<std::uint8_t>& out, double value)
    {
        const auto f = (float) value;
        std::uint32_t bits = 0;
        std::memcpy (&bits, &f, 4);
        putU32 (out, bits);
    }

    //==========================================================================
    // Cabinet sets.
    struct Section
    {
        double r, theta, z, g;
    };

    struct PolePair
    {
        double r, theta;
    };

    enum class Mic { dynamic, condenser, ribbon };

    struct CabinetVoice
    {
        double highPassHz, highPassQ, lowPassHz, presence;
        // A pole pair and two equal real zeros: a peak when stepDb is 0,
        // otherwise a step of that many dB from below poleHz to well above it.
        struct Unit { double poleHz, q, stepDb; };
        std::vector<Unit> units;   // most audible first
    };

    PolePair resonance (double hz, double q)
    {
        return { std::exp (-pi * hz / (q * sampleRate)), 2.0 * pi * hz / sampleRate };
    }

    double sizeBassHz (const std::string& size)
    {
        if (size == "1x10") return 125.0;
        if (size == "1x12") return 102.0;
        if (size == "2x10") return 108.0;
        if (size == "2x12") return 90.0;
        if (size == "4x10") return 92.0;
        return 78.0;   // 4x12
    }

    Mic micType (const std::string& micName)
    {
        if (micName.find ("Con") != std::string::npos) return Mic::condenser;
        if (micName.find ("Rib") != std::string::npos) return Mic::ribbon;
        return Mic::dynamic;
    }

    // unitCount shaping units: the cabinet's own, then the microphone's.
    CabinetVoice designVoice (const std::string& cabinet, const std::string& size,
                              const std::string& micName, bool offAxis, int unitCount)
    {
        Scatter cab (cabinet);
        Scatter mic (cabinet + "|" + micName);
        Scatter axis (cabinet + "|" + micName + (offAxis ? "|off" : "|on"));

        CabinetVoice v;
        v.highPassHz = sizeBassHz (size) * cab.between (0.9, 1.1);
        v.highPassQ = cab.between (0.9, 1.5);
        v.lowPassHz = cab.between (4300.0, 5400.0);

        const auto type = micType (micName);
        if (type == Mic::condenser)
        {
            v.lowPassHz *= 1.12;
            v.highPassQ *= 1.1;
        }
        else if (type == Mic::ribbon)
        {
            v.lowPassHz *= 0.74;
            v.highPassHz *= 0.88;
        }

        // Off axis the cone's top end reaches the microphone weaker.
        if (offAxis)
            v.lowPassHz *= axis.between (0.72, 0.82);

        // The cabinet: a low-mid thump and a mid scoop (a step down, then up
        // again).
        v.units.push_back ({ cab.between (110.0, 240.0), cab.between (0.65, 0.85), 0.0 });
        const double scoopDepth = cab.between (2.0, 5.0) * (offAxis ? 1.3 : 1.0);
        v.units.push_back ({ cab.between (300.0, 450.0), 0.55, -scoopDepth });
        v.units.push_back ({ cab.between (1000.0, 1600.0), 0.55, scoopDepth });

        // The roll-off's sharpest pole pair carries the presence peak:
        // strong for dynamics on axis, gentle off axis and for ribbons.
        v.presence = (type == Mic::ribbon ? 0.8 : type == Mic::dynamic ? 1.5 : 1.2)
                     * (offAxis ? 0.7 : 1.0) * mic.between (0.9, 1.2);

        // The microphone's own bump: upper mids for dynamics, the low end for
        // condensers and ribbons.
        const double micHz = type == Mic::dynamic ? mic.between (1200.0, 2200.0)
                           : type == Mic::condenser ? mic.between (110.0, 180.0)
                           : mic.between (140.0, 220.0);
        v.units.push_back ({ micHz, (offAxis ? 0.6 : 0.75) * mic.between (0.9, 1.1), 0.0 });

        // Finer ripple of the cone and the box: bumps and dips made of a
        // step up and a step down, and a last small peak.
        while ((int) v.units.size() + 1 < unitCount)
        {
            const double hz = axis.logBetween (200.0, 3000.0);
            const double width = axis.between (1.3, 2.2);
            const double depth = axis.between (1.5, 4.0) * (axis.next() < 0.5 ? -1.0 : 1.0);
            v.units.push_back ({ hz, 0.55, depth });
            v.units.push_back ({ hz * width, 0.55, -depth });
        }
        if ((int) v.units.size() < unitCount)
            v.units.push_back ({ axis.logBetween (300.0, 2500.0), axis.between (0.6, 0.8), 0.0 });

        v.units.resize ((size_t) unitCount);
        return v;
    }

    // The level of a pole pair with a double real zero, at w radians.
    double unitLevel (const PolePair& p, double zero, double w)
    {
        const auto q = std::polar (1.0, -w);
        const auto numerator = (1.0 - zero * q) * (1.0 - zero * q);
        return std::abs (numerator / (1.0 - 2.0 * p.r * std::cos (p.theta) * q + p.r * p.r * q * q));
    }

    // The double zero that makes the level at the top of the band stepDb
    // above the level at DC (0: the pole pair only adds its peak). The ratio
    // falls as the zero moves away from 1, so halving the interval finds it.
    double balancingZero (const PolePair& p, double stepDb)
    {
        const double top = 2.0 * pi * 5000.0 / sampleRate;
        const double wanted = std::pow (10.0, stepDb / 20.0);
        double low = -0.95, high = 1.0 - 1e-9;
        for (int i = 0; i < 100; ++i)
        {
            const double mid = 0.5 * (low + high);
            const double ratio = unitLevel (p, mid, top) / unitLevel (p, mid, 0.0);
            (ratio > wanted ? high : low) = mid;
        }
        return 0.5 * (low + high);
    }

    std::complex<double> sectionResponse (const Section& s, double hz)
    {
        const auto w = std::polar (1.0, -2.0 * pi * hz / sampleRate);   // z^-1
        const auto numerator = 1.0 - s.z * w;
        const auto denominator = 1.0 - 2.0 * s.r * std::cos (s.theta) * w + s.r * s.r * w * w;
        return s.g * numerator / denominator;
    }

    // Pole pairs and zeros for n sections: each shaping unit is one pole pair
    // and two corner zeros; the high-pass two zeros at DC and one pole pair;
    // the roll-off pole pairs only. Sections left without a strong pole get
    // a weak one (a small radius barely colours the response) and those left
    // without a zero a mild one near the top of the band.
    std::vector<Section> designCascade (const CabinetVoice& v, int n, Scatter& fill)
    {
        std::vector<PolePair> poles;
        std::vector<double> zeros;

        poles.push_back (resonance (v.highPassHz, v.highPassQ));
        zeros.push_back (1.0);
        zeros.push_back (1.0);

        const std::vector<double> rollOffQ = n >= longSections
            ? std::vector<double> { 0.51, 0.60, 0.90, 2.56 }
            : std::vector<double> { 0.52, 0.71, 1.93 };
        for (size_t i = 0; i < rollOffQ.size(); ++i)
            poles.push_back (resonance (v.lowPassHz, rollOffQ[i] * (i + 1 == rollOffQ.size() ? v.presence : 1.0)));

        for (const auto& unit : v.units)
        {
            const auto pole = resonance (unit.poleHz, unit.q);
            poles.push_back (pole);

            const double zero = balancingZero (pole, unit.stepDb);
            zeros.push_back (zero);
            zeros.push_back (zero);
        }

        while ((int) poles.size() < n)
            poles.push_back ({ fill.between (0.05, 0.25), fill.between (0.4, 2.6) });
        while ((int) zeros.size() < n)
            zeros.push_back (-fill.between (0.2, 0.6));

        std::vector<Section> sections;
        for (int i = 0; i < n; ++i)
        {
            Section s { poles[(size_t) i].r, poles[(size_t) i].theta, zeros[(size_t) i], 1.0 };
            // Unity gain at 1 kHz for each section keeps the values between
            // sections in a sensible range.
            s.g = 1.0 / std::abs (sectionResponse (s, 1000.0));
            sections.push_back (s);
        }

        return sections;
    }

    std::vector<std::uint8_t> cabinetSet (const std::string& cabinet, const std::string& size,
                                          const std::string& micName, bool offAxis, int n)
    {
        const int units = n >= longSections ? 13 : 4;
        const auto voice = designVoice (cabinet, size, micName, offAxis, units);
        Scatter fill (cabinet + "|" + micName + (offAxis ? "|off" : "|on") + "|" + std::to_string (n));
        const auto sections = designCascade (voice, n, fill);

        // The output gain puts the loudest point of the band at -1 dB.
        double peak = 0;
        for (double hz = 60.0; hz < 8000.0; hz *= 1.02)
        {
            std::complex<double> h = 1.0;
            for (const auto& s : sections)
                h *= sectionResponse (s, hz);
            peak = std::max (peak, std::abs (h));
        }
        const double g0 = std::pow (10.0, -1.0 / 20.0) / peak;

        std::vector<std::uint8_t> out;
        putU32 (out, cabinetMagic);
        putU32 (out, formatVersion);
        putU32 (out, (std::uint32_t) n);
        for (const auto& s : sections)
        {
            putFloat (out, s.r);
            putFloat (out, s.theta);
            putFloat (out, s.z);
            putFloat (out, s.g);
        }
        putFloat (out, g0);
        return out;
    }

    //==========================================================================
    // Early-reflection sets.
    std::vector<std::uint8_t> reflectionSet (int roomType, bool right)
    {
        // Entries per room and side; the engine pads the shorter side.
        constexpr int entries[3][2] { { 40, 40 }, { 36, 35 }, { 32, 33 } };
        constexpr double lastMs[3] { 18.0, 42.0, 78.0 };
        constexpr double firstMs[3] { 0.9, 2.1, 4.4 };

        const int room = roomType / 2;
        const bool damped = (roomType % 2) != 0;
        const int m = entries[room][right ? 1 : 0];
        Scatter scatter (reflectionSetName (roomType, right));

        // Rising, distinct delays spread over the room's time.
        std::vector<std::uint32_t> delays;
        const double first = firstMs[room] * sampleRate / 1000.0;
        const double last = lastMs[room] * sampleRate / 1000.0;
        for (int i = 0; i < m; ++i)
        {
            const double position = (i + scatter.between (0.1, 0.9)) / m;
            auto delay = (std::uint32_t) std::lround (first + (last - first) * position * position);
            if (! delays.empty() && delay <= delays.back())
                delay = delays.back() + 1;
            delays.push_back (delay);
        }

        // Gains fall with time, faster in the damped rooms.
        const double decay = (last - first) * (damped ? 0.22 : 0.45);
        std::vector<std::uint8_t> out;
        putU32 (out, reflectionMagic);
        putU32 (out, formatVersion);
        putU32 (out, (std::uint32_t) m);
        for (int i = 0; i < m; ++i)
        {
            const double magnitude = (damped ? 0.45 : 0.6) * std::exp (-((double) delays[(size_t) i] - first) / decay)
                                     * scatter.between (0.55, 1.0);
            const double sign = scatter.next() < 0.35 ? -1.0 : 1.0;
            putFloat (out, sign * magnitude);
            putU32 (out, delays[(size_t) i]);
        }
        return out;
    }

    //==========================================================================
    struct SetFile
    {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };

    std::string sizeOf (const std::string& stem) { return stem.substr (0, 4); }

    // Every set, in the stored order.
    std::vector<SetFile> allSets()
    {
        std::vector<SetFile> sets;

        for (bool shortForm : { true, false })
            for (int c : storedCabinetOrder)
                for (int m : storedMicrophoneOrder)
                    for (bool offAxis : { true, false })
                    {
                        const std::string stem = cabinetStems[(size_t) c];
                        sets.push_back ({ cabinetSetName (c, m, offAxis, shortForm),
                                          cabinetSet (stem, sizeOf (stem), microphoneNames[(size_t) m], offAxis,
                                                      shortForm ? shortSections : longSections) });
                    }

        // Each room damped first, left before right.
        for (int room = 0; room < 3; ++room)
            for (int roomType : { room * 2 + 1, room * 2 })
                for (bool right : { false, true })
                    sets.push_back ({ reflectionSetName (roomType, right), reflectionSet (roomType, right) });

        // The lite cabinets' sizes, as their full-size namesakes.
        constexpr const char* liteSizes[liteCabinetCount] { "1x10", "1x12", "1x12", "2x12", "2x12", "4x10", "1x12", "4x12", "4x12" };
        for (int c : storedLiteCabinetOrder)
            for (int slot = 0; slot < liteSlotCount; ++slot)
                for (int offAxis : { 1, 0 })
                {
                    const std::string name = liteSetNames[c][slot][offAxis];
                    const auto cabinet = name.substr (0, name.find (" - "));
                    const auto micAndAxis = name.substr (name.find (" - ") + 3);
                    sets.push_back ({ name, cabinetSet ("lite " + cabinet, liteSizes[c], micAndAxis, offAxis != 0, shortSections) });
                }

        return sets;
    }

    std::string cmakeList (const std::vector<SetFile>& sets)
    {
        std::string text = "# Written by tools/coefficient_sets (pellmarch_make_coefficient_sets); do not edit.\n"
                           "# The coefficient sets in their stored order.\n"
                           "set(PELLMARCH_RESOURCE_COEFFICIENTS\n";
        for (const auto& s : sets)
            text += "    \"${_res}/coefficients/" + s.name + "\"\n";
        return text + ")\n";
    }

    std::vector<std::uint8_t> readFile (const std::string& path, bool& found)
    {
        std::ifstream in (path, std::ios::binary);
        found = static_cast<bool> (in);
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }

    bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
        return static_cast<bool> (out);
    }
}

int main (int argc, char** argv)
{
    const bool check = argc == 3 && std::string (argv[1]) == "--check";
    if (argc != 2 && ! check)
    {
        std::cerr << "usage: " << argv[0] << " [--check] <folder>\n";
        return 2;
    }

    const std::string folder = argv[argc - 1];
    auto sets = allSets();
    const auto list = cmakeList (sets);
    sets.push_back ({ "CoefficientSets.cmake", { list.begin(), list.end() } });

    int differing = 0;
    for (const auto& s : sets)
    {
        const auto path = folder + "/" + s.name;
        if (check)
        {
            bool found = false;
            if (readFile (path, found) != s.bytes)
            {
                std::cerr << (found ? "differs: " : "missing: ") << s.name << "\n";
                ++differing;
            }
        }
        else if (! writeFile (path, s.bytes))
        {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }

    if (check)
        std::cout << sets.size() - 1 << " sets checked, " << differing << " differ\n";

    return differing == 0 ? 0 : 1;
}
