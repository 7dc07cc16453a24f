#include "device/files/AmpPatchDocument.h"
#include "device/files/SoundDocument.h"
#include "base/XmlPrecheck.h"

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

// The worst shapes an outside document can take within the size limit, each
// as large as the limit admits: what judging it costs, from its bytes to the
// root or to its refusal with the reason told. Every one must stay well under
// a second.
namespace
{
    enum Shape
    {
        attributesAdmitted,       // as many attributes as one element may hold, on elements up to the limit in all
        attributesPastTheLimit,   // the same, on and on to the size limit: refused
        distinctAttributeNames,   // every attribute a new name: refused once past the limit
        distinctTagNames,         // every element a new name
        manyElements,             // the smallest elements, all of one name
        elementsAdmitted,         // as many of them as the limits admit
        textBetweenElements,      // one letter between the smallest elements
        textAdmitted,             // as many of them as the limits admit
        references,               // a text of character references only
        referencesAdmitted,       // as many as the limits admit
        cdataSections,            // the smallest CDATA sections
        cdataAdmitted,            // as many as the limits admit
        everythingAdmitted,       // every count at its limit in one document
        longNames,                // one name as long as the file
        deepAndWide,              // as deep as allowed, and wide at every level
        shapeCount
    };

    const char* const shapeNames[] { "attributesAdmitted", "attributesPastTheLimit", "distinctAttributeNames", "distinctTagNames",
                                     "manyElements", "elementsAdmitted", "textBetweenElements", "textAdmitted",
                                     "references", "referencesAdmitted", "cdataSections", "cdataAdmitted",
                                     "everythingAdmitted", "longNames", "deepAndWide" };

    std::string worstShape (Shape shape, std::size_t bytes)
    {
        const XmlPrecheck::Limits limits;
        const std::string end = "</Sound>";
        std::string text = "<Sound>";
        const auto fits = [&] (std::size_t more) { return text.size() + more + end.size() <= bytes; };

        switch (shape)
        {
            case attributesAdmitted:
            case attributesPastTheLimit:
            {
                std::string piece = "<e";
                for (int i = 0; i < limits.maxAttributesPerElement; ++i)
                    piece += " a" + std::to_string (i) + "=\"1\"";
                piece += "/>";
                for (int element = 0; fits (piece.size()); ++element)
                {
                    if (shape == attributesAdmitted && (element + 1) * limits.maxAttributesPerElement > limits.maxAttributes)
                        break;
                    text += piece;
                }
                break;
            }
            case distinctAttributeNames:
                text = "<Sound";
                for (int i = 0; fits (16); ++i)
                    text += " n" + std::to_string (i) + "=\"1\"";
                text += ">";
                break;
            case distinctTagNames:
                for (int i = 0; fits (16); ++i)
                    text += "<t" + std::to_string (i) + "/>";
                break;
            case manyElements:
                while (fits (4))
                    text += "<e/>";
                break;
            case elementsAdmitted:
                for (int i = 1; i < limits.maxNodes && fits (4); ++i)
                    text += "<e/>";
                break;
            case textBetweenElements:
                while (fits (5))
                    text += "<e/>a";
                break;
            case textAdmitted:
                for (int i = 1; i + 1 < limits.maxNodes && fits (5); i += 2)
                    text += "<e/>a";
                break;
            case references:
            case referencesAdmitted:
                text += "<t>";
                for (int i = 0; (shape == references || i < limits.maxReferences) && fits (12); ++i)
                    text += "&#233;";
                text += "</t>";
                break;
            case cdataSections:
                while (fits (12))
                    text += "<![CDATA[]]>";
                break;
            case cdataAdmitted:
                for (int i = 1; i < limits.maxNodes && fits (12); ++i)
                    text += "<![CDATA[]]>";
                break;
            case everythingAdmitted:
            {
                // Elements of as many attributes as allowed, each attribute
                // value a reference, up to every limit at once.
                std::string piece = "<e";
                for (int i = 0; i < limits.maxAttributesPerElement; ++i)
                    piece += " a" + std::to_string (i) + "=\"&amp;\"";
                piece += "/>";
                int attributes = 0;
                for (int nodes = 1; nodes < limits.maxNodes && fits (piece.size()); ++nodes)
                {
                    if (attributes + limits.maxAttributesPerElement <= limits.maxAttributes)
                    {
                        text += piece;
                        attributes += limits.maxAttributesPerElement;
                    }
                    else
                        text += "<e/>";
                }
                break;
            }
            case longNames:
                text += "<" + std::string (bytes - text.size() - end.size() - 3, 'n') + "/>";
                break;
            case deepAndWide:
                while (fits (40 * 31))
                {
                    for (int level = 0; level < 30; ++level)
                        text += "<d><w/><w/><w/><w/>";
                    for (int level = 0; level < 30; ++level)
                        text += "</d>";
                }
                break;
            case shapeCount:
                break;
        }

        text.append (bytes > text.size() + end.size() ? bytes - text.size() - end.size() : 0, ' ');
        return text + end;
    }

    const char* verdictName (XmlPrecheck::Verdict verdict)
    {
        switch (verdict)
        {
            case XmlPrecheck::Verdict::accepted:          return "read";
            case XmlPrecheck::Verdict::malformed:         return "refused as damaged";
            case XmlPrecheck::Verdict::tooManyAttributes: return "refused: attributes";
            case XmlPrecheck::Verdict::tooManyNames:      return "refused: names";
            case XmlPrecheck::Verdict::tooManyNodes:      return "refused: elements";
            case XmlPrecheck::Verdict::tooManyReferences: return "refused: references";
        }
        return "?";
    }

    // The whole judgement of a file handed over from outside: its bytes to
    // the document, or to the reason it is refused.
    void judgeWorstShape (benchmark::State& state)
    {
        const auto shape = (Shape) state.range (0);
        const auto text = worstShape (shape, SoundDocument::maxFileBytes);
        state.SetLabel (std::string (shapeNames[shape]) + ", " + verdictName (SoundDocument::judgeBytes (text.data(), text.size()).check));

        for (auto _ : state)
            benchmark::DoNotOptimize (SoundDocument::judgeBytes (text.data(), text.size()));

        state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) text.size());
    }
}

BENCHMARK (judgeWorstShape)->DenseRange (0, shapeCount - 1)->Unit (benchmark::kMillisecond)->Iterations (3);
