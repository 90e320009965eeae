// Throughput of the JSON library: parsing and printing the three outside corpora, and the cost of one number
// conversion against std::to_chars / std::from_chars. When nlohmann::json or RapidJSON is built in, the same
// work is timed with them, so that the ratios come from one run. Corpus cases report bytes of the corpus file
// per second for every library alike, so their ratio is the inverse ratio of the times.
#include <json.h>

#include "global_locale_fixture.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(QEL_BENCH_WITH_NLOHMANN)
#include <nlohmann/json.hpp>
#endif
#if defined(QEL_BENCH_WITH_RAPIDJSON)
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif

namespace {

using namespace QEL::Json;
using QEL::Bench::CUtf8GlobalLocale;
using QEL::Bench::CUtf8GlobalLocaleScope;

// ---- Corpora ----

std::string CorpusPath(const char* name) { return std::string(QEL_TEST_DATA_DIR) + "/corpus/" + name; }

// The corpus file's text, or nothing after reporting to the benchmark that it went away since registration.
std::optional<std::string> LoadCorpus(benchmark::State& state, const char* name) {
    std::ifstream in(CorpusPath(name), std::ios::binary);
    if (!in) {
        state.SkipWithError(("cannot read the corpus file " + CorpusPath(name)).c_str());
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ReportCorpusBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void ParseCorpusOurs(benchmark::State& state, const char* name) {
    const auto text = LoadCorpus(state, name);
    if (!text) {
        return;
    }
    for (auto _ : state) {
        JsonNode* root = JsonParse(text->c_str());
        if (root == nullptr) {
            state.SkipWithError("JsonParse failed on the corpus");
            return;
        }
        benchmark::DoNotOptimize(root);
        JsonDelete(root);
    }
    ReportCorpusBytes(state, *text);
}

void PrintCorpusOurs(benchmark::State& state, const char* name) {
    const auto text = LoadCorpus(state, name);
    if (!text) {
        return;
    }
    JsonNode* root = JsonParse(text->c_str());
    if (root == nullptr) {
        state.SkipWithError("JsonParse failed on the corpus");
        return;
    }
    for (auto _ : state) {
        char* printed = JsonPrintUnformatted(root);
        if (printed == nullptr) {
            state.SkipWithError("JsonPrintUnformatted failed on the corpus");
            break;
        }
        benchmark::DoNotOptimize(printed);
        std::free(printed); // the default hooks are malloc and free
    }
    JsonDelete(root);
    ReportCorpusBytes(state, *text);
}

#if defined(QEL_BENCH_WITH_NLOHMANN)
void ParseCorpusNlohmann(benchmark::State& state, const char* name) {
    const auto text = LoadCorpus(state, name);
    if (!text) {
        return;
    }
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(*text);
        benchmark::DoNotOptimize(document);
    }
    ReportCorpusBytes(state, *text);
}

void PrintCorpusNlohmann(benchmark::State& state, const char* name) {
    const auto text = LoadCorpus(state, name);
    if (!text) {
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(*text);
    for (auto _ : state) {
        std::string printed = document.dump();
        benchmark::DoNotOptimize(printed);
    }
    ReportCorpusBytes(state, *text);
}

#endif

#if defined(QEL_BENCH_WITH_RAPIDJSON)
// Default flags: RapidJSON's fast number reading, which is not always correctly rounded.
void ParseCorpusRapidJson(benchmark::State& state, const char* name) {
    const auto text = LoadCorpus(state, name);
    if (!text) {
        return;
    }
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text->c_str());
        if (document.HasParseError()) {
            state.SkipWithError("RapidJSON failed on the corpus");
            return;
        }
        benchmark::DoNotOptimize(document);
    }
    ReportCorpusBytes(state, *text);
}

void PrintCorpusRapidJson(benchmark::State& state, const char* name) {
    const auto text = LoadCorpus(state, name);
    if (!text) {
        return;
    }
    rapidjson::Document document;
    document.Parse(text->c_str());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    ReportCorpusBytes(state, *text);
}

#endif

// ---- Numbers ----

// Values of the kinds a material document holds (moduli, ratios, small coefficients, whole numbers), awkward
// ones (subnormal, huge, negative) and random ones, fixed by the seed so that every run times the same set.
const std::vector<double>& SampleNumbers() {
    static const std::vector<double> numbers = [] {
        std::vector<double> values = {2.1e11,     0.3,      1.2e-5, 7850.0,  45.0,  0.1,
                                      1.0 / 3.0,  8.0e10,   2.5e8,  -273.15, 1e300, 5e-324,
                                      123456.789, 1.7e-308, -0.5,   3.14159};
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_int_distribution<int> exponent(-20, 20);
        while (values.size() < 64) {
            values.push_back(unit(random));                                    // 16-17 significant digits
            values.push_back(unit(random) * std::pow(10.0, exponent(random))); // spread of magnitudes
            values.push_back(std::round(unit(random) * 1e6) / 1e3); // short decimals such as 512.25
            double bits;                                            // any finite double
            do {
                const std::uint64_t word = random();
                std::memcpy(&bits, &word, sizeof bits);
            } while (!std::isfinite(bits));
            values.push_back(bits);
        }
        return values;
    }();
    return numbers;
}

// Time per number, shown as "per_number" seconds.
void ReportPerNumber(benchmark::State& state, std::size_t count) {
    state.counters["per_number"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// How the printer writes a number: one Number node printed on its own, the text released.
void PrintNumberOurs(benchmark::State& state) {
    std::vector<JsonNode*> nodes;
    for (const double value : SampleNumbers()) {
        nodes.push_back(JsonCreateNumber(value));
    }
    for (auto _ : state) {
        for (const JsonNode* node : nodes) {
            char* printed = JsonPrintUnformatted(node);
            benchmark::DoNotOptimize(printed);
            std::free(printed);
        }
    }
    for (JsonNode* node : nodes) {
        JsonDelete(node);
    }
    ReportPerNumber(state, nodes.size());
}
BENCHMARK(PrintNumberOurs);

// The formatting routine alone, without node, allocation or whole-number test.
void FormatNumberOurs(benchmark::State& state) {
    char buffer[detail::kJsonNumberBufferSize];
    for (auto _ : state) {
        for (const double value : SampleNumbers()) {
            benchmark::DoNotOptimize(detail::JsonFormatNumber(value, 17, buffer));
            benchmark::ClobberMemory();
        }
    }
    ReportPerNumber(state, SampleNumbers().size());
}
BENCHMARK(FormatNumberOurs);

void PrintNumberToChars17(benchmark::State& state) {
    char buffer[64];
    for (auto _ : state) {
        for (const double value : SampleNumbers()) {
            benchmark::DoNotOptimize(
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr);
            benchmark::ClobberMemory();
        }
    }
    ReportPerNumber(state, SampleNumbers().size());
}
BENCHMARK(PrintNumberToChars17);

void PrintNumberToCharsShortest(benchmark::State& state) {
    char buffer[64];
    for (auto _ : state) {
        for (const double value : SampleNumbers()) {
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
            benchmark::ClobberMemory();
        }
    }
    ReportPerNumber(state, SampleNumbers().size());
}
BENCHMARK(PrintNumberToCharsShortest);

// The sample numbers as texts: as the printer writes them (17 digits) or in their shortest form.
std::vector<std::string> NumberTexts(bool shortest) {
    std::vector<std::string> texts;
    for (const double value : SampleNumbers()) {
        char buffer[64];
        const auto result =
            shortest ? std::to_chars(buffer, buffer + sizeof buffer, value)
                     : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
        texts.emplace_back(buffer, result.ptr);
    }
    return texts;
}

void ReadNumberOurs(benchmark::State& state, bool shortest) {
    const std::vector<std::string> texts = NumberTexts(shortest);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value;
            benchmark::DoNotOptimize(JsonReadNumber(text.c_str(), &value));
            benchmark::DoNotOptimize(value);
        }
    }
    ReportPerNumber(state, texts.size());
}
BENCHMARK_CAPTURE(ReadNumberOurs, digits17, false);
BENCHMARK_CAPTURE(ReadNumberOurs, shortest, true);

void ReadNumberFromChars(benchmark::State& state, bool shortest) {
    const std::vector<std::string> texts = NumberTexts(shortest);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value).ptr);
            benchmark::DoNotOptimize(value);
        }
    }
    ReportPerNumber(state, texts.size());
}
BENCHMARK_CAPTURE(ReadNumberFromChars, digits17, false);
BENCHMARK_CAPTURE(ReadNumberFromChars, shortest, true);

// ---- The same under C.UTF-8 as the global locale: the library must not pay for the process's locale ----

BENCHMARK_DEFINE_F(CUtf8GlobalLocale, PrintNumberOurs)(benchmark::State& state) { PrintNumberOurs(state); }
BENCHMARK_REGISTER_F(CUtf8GlobalLocale, PrintNumberOurs);

BENCHMARK_DEFINE_F(CUtf8GlobalLocale, ReadNumberOurs)(benchmark::State& state) {
    ReadNumberOurs(state, false);
}
BENCHMARK_REGISTER_F(CUtf8GlobalLocale, ReadNumberOurs);

// ---- Registering the corpus cases where the corpus is ----

using CorpusCase = void (*)(benchmark::State&, const char*);

struct CorpusRunner {
    const char* name;
    CorpusCase run;
};

constexpr CorpusRunner kCorpusRunners[] = {
    {"ParseCorpusOurs", ParseCorpusOurs},           {"PrintCorpusOurs", PrintCorpusOurs},
#if defined(QEL_BENCH_WITH_NLOHMANN)
    {"ParseCorpusNlohmann", ParseCorpusNlohmann},   {"PrintCorpusNlohmann", PrintCorpusNlohmann},
#endif
#if defined(QEL_BENCH_WITH_RAPIDJSON)
    {"ParseCorpusRapidJson", ParseCorpusRapidJson}, {"PrintCorpusRapidJson", PrintCorpusRapidJson},
#endif
};

struct CorpusFile {
    const char* label;
    const char* name;
};

constexpr CorpusFile kCorpusFiles[] = {
    {"canada", "canada.json"},
    {"citm_catalog", "citm_catalog.json"},
    {"twitter", "twitter.json"},
};

// The corpus cases of each file that can be read; the others are named once on stderr as skipped, rather
// than each case reporting an error.
void RegisterCorpusCases(const char* program) {
    for (const CorpusFile& file : kCorpusFiles) {
        if (!std::ifstream(CorpusPath(file.name), std::ios::binary)) {
            std::fprintf(stderr,
                         "%s: skipping the cases of %s: cannot read it (outside test data: set the "
                         "CMake cache variable QEL_TEST_DATA_DIR)\n",
                         program, CorpusPath(file.name).c_str());
            continue;
        }
        for (const CorpusRunner& runner : kCorpusRunners) {
            benchmark::RegisterBenchmark((std::string(runner.name) + "/" + file.label).c_str(), runner.run,
                                         file.name);
        }
    }
    if (std::ifstream(CorpusPath("canada.json"), std::ios::binary)) {
        // Ours under C.UTF-8 as the global locale, as the number cases above.
        const auto underCUtf8 = [](const char* name, CorpusCase run) {
            benchmark::RegisterBenchmark((std::string("CUtf8GlobalLocale/") + name + "Canada").c_str(),
                                         [run](benchmark::State& state) {
                                             const CUtf8GlobalLocaleScope locale(state);
                                             run(state, "canada.json");
                                         });
        };
        underCUtf8("ParseCorpusOurs", ParseCorpusOurs);
        underCUtf8("PrintCorpusOurs", PrintCorpusOurs);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RegisterCorpusCases(argv[0]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
