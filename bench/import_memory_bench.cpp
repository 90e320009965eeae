// What import holds at its height, against the size of its input: a library's CSV of 100,000 rows and a card
// of a million repeated keys, read as import --output-dir reads them (each material's document made as its
// row comes in, each note handed on as it is found). The counter peak_per_input_byte is the most bytes held
// at once through operator new, the input's own bytes aside, per byte of input.
#include "allocation_counters.h"
#include "formats/fcmat_reader.h"
#include "formats/table_csv_reader.h"
#include "material/imported_material.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string LibraryCsv() {
    std::string csv = "file,name,density,density unit,youngs-modulus,youngs-modulus unit,specific-heat,"
                      "specific-heat unit,thermal-conductivity,thermal-conductivity unit,poissons-ratio,"
                      "poissons-ratio unit,shear-modulus,shear-modulus unit,thermal-expansion,"
                      "thermal-expansion unit,yield-strength,yield-strength unit\r\n";
    for (int row = 0; row < 100000; ++row) {
        const std::string n = std::to_string(row);
        csv += "lib/m" + n + ".json,Material " + n + "," + std::to_string(7000 + row % 1000) +
               ",kg/m^3,2.1e+11,Pa,460,J/(kg K),45.5,W/(m K),0.3,,8.1e+10,Pa,1.2e-05,1/K,3.55e+08,Pa\r\n";
    }
    return csv;
}

std::string RepeatedKeysCard() {
    std::string card = "[General]\nName = Repeated\n[Mechanical]\n";
    for (int line = 0; line < 1000000; ++line) {
        card += "Density = 7850 kg/m^3\n";
    }
    return card;
}

void Report(benchmark::State& state, std::int64_t peak, std::size_t input) {
    state.counters["peak_per_input_byte"] = static_cast<double>(peak) / static_cast<double>(input);
    state.counters["input_bytes"] = static_cast<double>(input);
}

void ImportLibraryCsv(benchmark::State& state) {
    const std::string csv = LibraryCsv();
    std::int64_t peak = 0;
    for (auto _ : state) {
        QEL::Bench::ResetPeakBytes();
        const std::int64_t before = QEL::Bench::LiveBytes();
        std::size_t bytes = 0;
        QEL::Tool::ReadTableCsv(
            csv, ',', QEL::Tool::TextEncoding::Utf8,
            [&](QEL::Tool::ImportedMaterial&& material) { bytes += QEL::Tool::DocumentOf(material).size(); },
            [&](const std::string& note) { bytes += note.size(); });
        benchmark::DoNotOptimize(bytes);
        peak = QEL::Bench::PeakBytes() - before;
    }
    Report(state, peak, csv.size());
}
BENCHMARK(ImportLibraryCsv)->Unit(benchmark::kMillisecond);

void ImportCardOfRepeatedKeys(benchmark::State& state) {
    const std::string card = RepeatedKeysCard();
    std::int64_t peak = 0;
    for (auto _ : state) {
        QEL::Bench::ResetPeakBytes();
        const std::int64_t before = QEL::Bench::LiveBytes();
        std::size_t bytes = 0;
        const auto material =
            QEL::Tool::ReadFcmatCard(card, "card", QEL::Tool::TextEncoding::Utf8,
                                     [&](const std::string& note) { bytes += note.size(); });
        bytes += material ? QEL::Tool::DocumentOf(*material).size() : 0;
        benchmark::DoNotOptimize(bytes);
        peak = QEL::Bench::PeakBytes() - before;
    }
    Report(state, peak, card.size());
}
BENCHMARK(ImportCardOfRepeatedKeys)->Unit(benchmark::kMillisecond);

} // namespace
