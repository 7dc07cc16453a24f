#include "device/files/AmpPatchDocument.h"
#include "device/files/SoundDocument.h"

#include <benchmark/benchmark.h>

#include <string>

// What reading a patch document of a given size costs, from its bytes to the
// values a product takes from it. Saved documents start with an XML
// declaration; this one also carries a processing instruction in every block,
// the shape that once made reading grow with the square of the size.
namespace
{
    std::string document (std::size_t bytes)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                           "<Sound CE=\"1\" CS=\"1\" LastModified=\"10/05/2022 09:16:38\" FirmwareVersion=\"1\">\r\n"
                           "  <Info>\r\n    <Name>Cr&#232;me &amp; Crunch</Name>\r\n    <Creator>Ann</Creator>\r\n"
                           "    <Genre>4</Genre>\r\n    <SubGenre>-1</SubGenre>\r\n  </Info>\r\n";
        const std::string block = "  <Amplifier>\r\n    <Voice>48</Voice>\r\n    <Gain>85</Gain>\r\n"
                                  "    <Volume>122</Volume>\r\n    <Bass>159</Bass>\r\n    <Middle>196</Middle>\r\n"
                                  "    <Treble>233</Treble>\r\n    <?note kept out?>\r\n    <KSH>14</KSH>\r\n"
                                  "    <VXT Status=\"17\">51</VXT>\r\n  </Amplifier>\r\n";
        const std::string end = "</Sound>\r\n";

        while (text.size() + block.size() + end.size() <= bytes)
            text += block;

        text.append (bytes - text.size() - end.size(), ' ');
        return text + end;
    }

    void parseDocument (benchmark::State& state)
    {
        const auto text = document ((std::size_t) state.range (0));

        for (auto _ : state)
        {
            auto root = SoundDocument::parseBytes (text.data(), text.size());
            if (root == nullptr)
            {
                state.SkipWithError ("the document did not parse");
                break;
            }
            benchmark::DoNotOptimize (AmpPatchDocument::read (*root, 1).writes);
        }

        state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) text.size());
        state.SetComplexityN (state.range (0));
    }
}

BENCHMARK (parseDocument)
    ->Arg (10 * 1024)->Arg (100 * 1024)->Arg (1024 * 1024)
    ->Unit (benchmark::kMillisecond)->Complexity (benchmark::oN);
