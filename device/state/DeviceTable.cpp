#include "device/state/DeviceTable.h"

#include "base/UiStrings.h"

#include <map>

namespace
{
    struct ModelEntry
    {
        int familyIndex;
        int rangeId;
        const char* modelName;
    };

    struct FamilyEntry
    {
        const char* familyName;
        int productId;
        int patchCount;
    };

    const FamilyEntry familyEntries[] = {
        { "QX Series", 1, 128 },
        { "Greymantle", 1, 128 },
        { "QX:Cell V1", 16, 6 },
        { "QX:Cell V2", 17, 6 },
        { "QX:Cell V3", 18, 6 },
        { "QX:Cell High Power", 48, 36 },
        { "QX:Cell VANTLE", 32, 12 },
        { "Tollen 10", 144, 3 },
        { "Valmsey", 128, 3 },
        { "Orlan Board", 90, 0 },
    };

    enum FamilyIndex { qxSeries, greymantle, cellV1, cellV2, cellV3, cellHighPower, cellVantle, tollen, valmsey, orlan };

    const ModelEntry modelEntries[] = {
        { qxSeries, 15, "QX:15VXT" },
        { qxSeries, 30, "QX:30VXT" },
        { qxSeries, 60, "QX:60VXT" },
        { qxSeries, 61, "QX:60VXT-H" },
        { qxSeries, 62, "QX:150VXT-H" },
        { qxSeries, 100, "QX:100VXT" },
        { qxSeries, 120, "QX:260VXT" },
        { greymantle, 148, "Greymantle Standard" },
        { greymantle, 178, "Greymantle Special" },
        { greymantle, 228, "Greymantle Deluxe" },
        { greymantle, 229, "Greymantle Ruridi Redoro" },
        { greymantle, 230, "Greymantle Roziza Zuvo" },
        { cellV1, 41, "QX:Cell Stereo 40 Head" },
        { cellV1, 40, "QX:Cell Stereo 40" },
        { cellV1, 20, "QX:Cell Stereo 20" },
        { cellV1, 10, "QX:Cell Stereo 10" },
        { cellV2, 40, "QX:Cell Stereo 40 V2" },
        { cellV2, 20, "QX:Cell Stereo 20 V2" },
        { cellV2, 10, "QX:Cell Stereo 10 V2" },
        { cellV3, 40, "QX:Cell Stereo 40 V3" },
        { cellV3, 20, "QX:Cell Stereo 20 V3" },
        { cellV3, 10, "QX:Cell Stereo 10 V3" },
        { cellHighPower, 80, "QX:Cell Stereo 100" },
        { cellHighPower, 160, "QX:Cell Stereo 150" },
        { cellVantle, 10, "QX:Cell VANTLE" },
        { tollen, 0, "Tollen 10 Dual" },
        { valmsey, 10, "Valmsey 50/6L6" },
        { valmsey, 11, "Valmsey 50/6L6 Head" },
        { valmsey, 20, "Valmsey 50/EL34" },
        { valmsey, 21, "Valmsey 50/EL34 Head" },
        { orlan, 0, "Orlan Vada Zudir Izor" },
    };
}

DeviceTable::DeviceTable()
{
    families.reserve (std::size (familyEntries));
    for (const auto& entry : familyEntries)
        families.emplace_back (entry.productId, entry.patchCount, juce::String (entry.familyName));

    models.reserve (std::size (modelEntries));
    for (const auto& entry : modelEntries)
        models.emplace_back (families[(size_t) entry.familyIndex], entry.rangeId, juce::String (entry.modelName));
}

DeviceTable::~DeviceTable() = default;

const DeviceFamilyRecord* DeviceTable::findFamily (int productId) const
{
    for (const auto& family : families)
        if (family.productId == productId)
            return &family;

    return nullptr;
}

bool DeviceTable::hasFamily (int productId) const
{
    return findFamily (productId) != nullptr;
}

const DeviceModelRecord* DeviceTable::findModel (int productId, int rangeId) const
{
    for (const auto& model : models)
        if (model.productId == productId && model.rangeId == rangeId)
            return &model;

    return nullptr;
}

std::vector<DeviceModelRecord> DeviceTable::getModelList() const
{
    return models;
}

juce::String DeviceTable::getVoiceName (int voiceNumber)
{
    // Built on first use rather than as statics: the shared texts are
    // themselves static objects of another file.
    static const juce::StringArray firstBank { UiStrings::cleanWarmVoice, UiStrings::cleanBrightVoice,
                                               UiStrings::crunchVoice, UiStrings::superCrunchVoice,
                                               UiStrings::odOneVoice, UiStrings::odTwoVoice };
    static const juce::StringArray secondBank { UiStrings::acousticOneVoice, UiStrings::acousticTwoVoice,
                                                UiStrings::acousticSimOneVoice, UiStrings::acousticSimTwoVoice,
                                                UiStrings::bassOneVoice, UiStrings::bassTwoVoice };

    if (voiceNumber < 0)
        return {};

    if (voiceNumber < firstBank.size())
        return firstBank[voiceNumber];

    return secondBank[voiceNumber % secondBank.size()];
}

const std::vector<ModelDetectionChoices::Choice>& DeviceTable::pickerChoices (int productId)
{
    using Choice = ModelDetectionChoices::Choice;
    static const std::map<int, std::vector<Choice>> lists {
        { 16, { { "QX:Cell 10 V1", 10 }, { "QX:Cell 20 V1", 20 }, { "QX:Cell 40 V1", 40 }, { "QX:Cell 40 V1 Head", 41 } } },
        { 17, { { "QX:Cell 10 V2", 10 }, { "QX:Cell 20 V2", 20 }, { "QX:Cell 40 V2", 40 } } },
        { 18, { { "QX:Cell 10 V3", 10 }, { "QX:Cell 20 V3", 20 }, { "QX:Cell 40 V3", 40 } } },
        { 1,  { { "Greymantle Standard", 148 }, { "Greymantle Special", 178 }, { "Greymantle Deluxe", 228 },
                { "Greymantle Ruridi Redoro", 229 }, { "Greymantle Roziza Zuvo", 230 },
                { "QX:15VXT", 15 }, { "QX:30VXT", 30 }, { "QX:60VXT", 60 }, { "QX:60VXT-H", 61 },
                { "QX:150VXT-H", 62 }, { "QX:100VXT", 100 }, { "QX:260VXT", 120 } } },
        { 48, { { "QX:Cell Stereo 100", 80 }, { "QX:Cell Stereo 150", 160 } } },
        { 32, { { "QX:Cell Vantle", 10 } } },
    };
    static const std::vector<Choice> none;

    const auto found = lists.find (productId);
    return found != lists.end() ? found->second : none;
}
