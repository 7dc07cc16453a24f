#include <gtest/gtest.h>

#include "base/Resources.h"
#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/cabinet/ErCoefficientSet.h"
#include "device/cabinet/IrCoefficientSet.h"

#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace coefficientSetCatalogueTests
{

using namespace CoefficientSets;

namespace
{
    struct NamedSet
    {
        std::string name;
        int sections;
    };

    // Every cabinet set an engine can choose.
    std::vector<NamedSet> allCabinetSets()
    {
        std::vector<NamedSet> sets;
        for (bool shortForm : { true, false })
            for (int c = 0; c < cabinetCount; ++c)
                for (int m = 0; m < microphoneCount; ++m)
                    for (bool off : { false, true })
                        sets.push_back ({ cabinetSetName (c, m, off, shortForm), shortForm ? shortSections : longSections });

        for (const auto& cabinet : liteSetNames)
            for (const auto& slot : cabinet)
                for (const char* name : slot)
                    sets.push_back ({ name, shortSections });

        return sets;
    }

    int resourceSize (const std::string& fileName)
    {
        int size = 0;
        getNamedResource (makeResourceIdentifier (fileName).toRawUTF8(), size);
        return size;
    }

    int resourceIndex (const std::string& fileName)
    {
        const auto identifier = makeResourceIdentifier (fileName);
        for (int i = 0; i < resourceIdentifierListSize; ++i)
            if (identifier == resourceIdentifierList[i])
                return i;
        return -1;
    }

    // The largest pole radius of the cascade the device runs: each section's
    // denominator is 1 + a1 z^-1 + a2 z^-2 with a1, a2 its third and fourth word.
    double largestPoleRadius (const std::vector<float>& words)
    {
        double largest = 0;
        for (size_t i = 1; i + 3 < words.size(); i += 4)
        {
            const double a1 = words[i + 2], a2 = words[i + 3];
            const auto root = std::sqrt (std::complex<double> (a1 * a1 - 4.0 * a2, 0.0));
            largest = std::max ({ largest, std::abs ((-a1 + root) / 2.0), std::abs ((-a1 - root) / 2.0) });
        }
        return largest;
    }

    // The cascade's level in dB at hz, at the 48 kHz the sets are designed for.
    double levelDb (const std::vector<float>& words, double hz)
    {
        const auto q = std::polar (1.0, -2.0 * 3.141592653589793 * hz / 48000.0);
        std::complex<double> h = words[0];
        for (size_t i = 1; i + 3 < words.size(); i += 4)
            h *= ((double) words[i] + (double) words[i + 1] * q) / (1.0 + (double) words[i + 2] * q + (double) words[i + 3] * q * q);
        return 20.0 * std::log10 (std::abs (h));
    }
}

TEST (CoefficientSets, EveryCabinetSetIsBuiltInAndPassesItsChecks)
{
    const auto sets = allCabinetSets();
    ASSERT_EQ (sets.size(), 552u + 54u);

    for (const auto& s : sets)
    {
        SCOPED_TRACE (s.name);
        EXPECT_EQ (resourceSize (s.name), cabinetSetBytes (s.sections));
        const auto set = IrCoefficientSet::fromResource (s.name);
        ASSERT_TRUE (set.isValid());
        EXPECT_EQ ((int) set.getSections().size(), s.sections);
    }
}

TEST (CoefficientSets, EveryCascadeIsStableBandLimitedAndItsOwn)
{
    std::set<std::vector<float>> distinct;

    for (const auto& s : allCabinetSets())
    {
        SCOPED_TRACE (s.name);
        const auto words = IrCoefficientSet::fromResource (s.name).getBlockWords();
        ASSERT_EQ ((int) words.size(), s.sections * 4 + 1);
        EXPECT_LT (largestPoleRadius (words), 1.0);

        // A guitar cabinet: the band from 200 Hz to 3 kHz stands well above
        // the sub-bass and the top octaves, and nothing in it clips.
        double band = 0, loudest = -1000;
        int points = 0;
        for (double hz = 200; hz <= 3000; hz *= 1.1, ++points)
            band += levelDb (words, hz);
        for (double hz = 60; hz <= 8000; hz *= 1.05)
            loudest = std::max (loudest, levelDb (words, hz));
        band /= points;

        EXPECT_GT (band - levelDb (words, 30), 10.0);
        EXPECT_GT (band - levelDb (words, 12000), 20.0);
        EXPECT_LT (loudest, 0.0);
        EXPECT_GT (loudest, -3.0);

        EXPECT_TRUE (distinct.insert (words).second) << "same filter as another set";
    }
}

TEST (CoefficientSets, ReflectionSetsHoldRisingDelaysAndDecayingGains)
{
    // Entries per room type's left and right set: the engine's room blocks
    // depend on these counts.
    const int counts[roomTypeCount][2] { { 40, 40 }, { 40, 40 }, { 36, 35 }, { 36, 35 }, { 32, 33 }, { 32, 33 } };

    for (int roomType = 0; roomType < roomTypeCount; ++roomType)
        for (bool right : { false, true })
        {
            const auto name = reflectionSetName (roomType, right);
            SCOPED_TRACE (name);
            const auto set = ErCoefficientSet::fromResource (name);
            ASSERT_TRUE (set.isValid());
            ASSERT_EQ (set.getEntryCount(), counts[roomType][right ? 1 : 0]);
            EXPECT_EQ (resourceSize (name), reflectionSetBytes (set.getEntryCount()));

            const auto& v = set.getValues();
            for (size_t i = 0; i < v.size(); i += 2)
            {
                EXPECT_GT (v[i], i == 0 ? 0.0f : v[i - 2]);    // rising delay
                EXPECT_LT (v[i], 4800.0f);                      // within 100 ms
                EXPECT_GT (std::abs (v[i + 1]), 0.0f);
                EXPECT_LT (std::abs (v[i + 1]), 1.0f);
            }

            // Later reflections are quieter than the first ones.
            EXPECT_LT (std::abs (v[v.size() - 1]), std::abs (v[1]) + std::abs (v[3]));
        }
}

TEST (CoefficientSets, NamesAndStoredOrder)
{
    EXPECT_EQ (cabinetSetName (0, 0, false, true), "1x10 Black Cha - Dynamic 57 - On Axis - 12C.ircoefs");
    EXPECT_EQ (cabinetSetName (0, 0, false, false), "1x10 Black Cha - Dynamic 57 - On Axis.ircoefs");
    EXPECT_EQ (cabinetSetName (14, 0, true, true), "2x12 Valmsey - Dynamic 57 - Off Axis - 12C.ircoefs");
    EXPECT_EQ (cabinetSetName (14, 0, true, false), "2x12 Valmsey - Dynamic 57 - Off Axis .ircoefs");
    EXPECT_EQ (cabinetSetName (14, 0, false, false), "2x12 Valmsey - Dynamic 57 - On Axis.ircoefs");
    EXPECT_EQ (cabinetSetName (22, 5, true, false), "4x12 White 75 - Ribbon 160 - Off Axis.ircoefs");
    EXPECT_EQ (reflectionSetName (0, true), "Cellar Non Damped R.ercoefs");
    EXPECT_EQ (reflectionSetName (3, false), "Harbour Hall Backstage Damped L.ercoefs");
    EXPECT_EQ (reflectionSetName (5, true), "Harbour Hall Concert Damped R.ercoefs");

    // The coefficient sets sit together after the translations, short
    // forms, long forms, reflections, then the older sets.
    const int first = resourceIndex ("1x10 Black Cha - Condenser 67 - Off Axis - 12C.ircoefs");
    EXPECT_EQ (first, resourceIndex ("TranslationTemplate.txt") + 1);
    EXPECT_EQ (resourceIndex ("1x10 Black Cha - Condenser 67 - On Axis - 12C.ircoefs"), first + 1);
    EXPECT_EQ (resourceIndex ("2x12 Valmsey - Ribbon 160 - On Axis - 12C.ircoefs"), first + 275);
    EXPECT_EQ (resourceIndex ("1x10 Black Cha - Condenser 67 - Off Axis.ircoefs"), first + 276);
    EXPECT_EQ (resourceIndex ("2x12 Valmsey - Dynamic 57 - Off Axis .ircoefs"), first + 276 + 22 * 12 + 4);
    EXPECT_EQ (resourceIndex ("Cellar Damped L.ercoefs"), first + 552);
    EXPECT_EQ (resourceIndex ("Harbour Hall Concert Non Damped R.ercoefs"), first + 563);
    EXPECT_EQ (resourceIndex ("Black Cha - Dyn57 OffAx 4.ircoefs"), first + 564);
    EXPECT_EQ (resourceIndex ("BMan - Rib160 OnAx.ircoefs"), first + 617);
    EXPECT_EQ (resourceIndex ("Logo.svg"), first + 618);
}
} // namespace coefficientSetCatalogueTests
