#include "base/BoundedJson.h"

#include <benchmark/benchmark.h>

#include <string>

// The worst shapes a server's JSON answer can take within the release
// record's limit (1 MiB), each as large as that admits: what judging it
// costs, from its text to the value or its refusal.
namespace
{
    enum AnswerShape
    {
        keysAdmitted,          // objects of as many keys as allowed, the same keys in each: refused past the keys in all
        keysAdmittedInAll,     // the same, up to the keys allowed in all
        distinctKeys,          // every key a new one: refused once past the limit
        keysInOneObject,       // one object of keys on and on: refused once past the limit
        manyValues,            // one array of the smallest values
        deepAndWide,           // as deep as allowed, and wide at every level
        answerShapeCount
    };

    const char* const answerShapeNames[] { "keysAdmitted", "keysAdmittedInAll", "distinctKeys", "keysInOneObject", "manyValues", "deepAndWide" };

    std::string worstAnswer (AnswerShape shape, std::size_t bytes)
    {
        const BoundedJson::Limits limits;
        std::string text = "[";
        const auto fits = [&] (std::size_t more) { return text.size() + more + 2 <= bytes; };

        switch (shape)
        {
            case keysAdmitted:
            case keysAdmittedInAll:
            {
                std::string object = "{";
                for (int i = 0; i < limits.names.maxKeysPerObject; ++i)
                    object += (i > 0 ? ",\"k" : "\"k") + std::to_string (i) + "\":1";
                object += "}";
                for (int keys = limits.names.maxKeysPerObject;
                     fits (object.size() + 1) && (shape == keysAdmitted || keys <= limits.names.maxKeys);
                     keys += limits.names.maxKeysPerObject)
                    text += (text.size() > 1 ? "," : "") + object;
                break;
            }
            case distinctKeys:
                text += "{";
                for (int i = 0; fits (16); ++i)
                    text += (i % 10 == 0 ? (i > 0 ? "},{\"k" : "\"k") : ",\"k") + std::to_string (i) + "\":1";
                text += "}";
                break;
            case keysInOneObject:
                text += "{";
                for (int i = 0; fits (16); ++i)
                    text += (i > 0 ? ",\"k" : "\"k") + std::to_string (i % 1000) + "\":1";
                text += "}";
                break;
            case manyValues:
                for (int i = 0; fits (2); ++i)
                    text += i > 0 ? ",1" : "1";
                break;
            case deepAndWide:
                while (fits (30 * 12 + 2))
                {
                    text += text.size() > 1 ? "," : "";
                    for (int level = 0; level < 30; ++level)
                        text += "[1,2,3,4,";
                    text += "0";
                    for (int level = 0; level < 30; ++level)
                        text += "]";
                }
                break;
            case answerShapeCount:
                break;
        }

        return text + "]";
    }

    void judgeWorstAnswer (benchmark::State& state)
    {
        const auto shape = (AnswerShape) state.range (0);
        const juce::String text (worstAnswer (shape, BoundedJson::Limits().maxBytes));
        state.SetLabel (std::string (answerShapeNames[shape]) + (BoundedJson::parse (text).ok() ? ", read" : ", refused"));

        for (auto _ : state)
            benchmark::DoNotOptimize (BoundedJson::parse (text));

        state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) text.getNumBytesAsUTF8());
    }
}

BENCHMARK (judgeWorstAnswer)->DenseRange (0, answerShapeCount - 1)->Unit (benchmark::kMillisecond)->Iterations (3);
