// The steps of qel-material whose work grows with a library's size, each at two sizes, so that linear growth
// shows as a steady time per item (the counter per_item): an import's file names for the rows of a CSV
// without names, a deck's names for materials of one name, a CSV header of many columns, and a chart's
// placement of its labels.
#include "chart/chart_svg.h"
#include "formats/calculix_deck.h"
#include "formats/table_csv_reader.h"
#include "material/imported_material.h"
#include "material/quantities.h"
#include "text/output_names.h"
#include "units/unit_systems.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

void PerItem(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// import --output-dir of a CSV whose rows have no name: every material takes the file's stem.
void ImportCsvWithoutNames(benchmark::State& state) {
    std::string csv = "density,density unit\n";
    for (std::int64_t row = 0; row < state.range(0); ++row) {
        csv += std::to_string(7000 + row % 1000) + ",kg/m^3\n";
    }
    for (auto _ : state) {
        QEL::Tool::OutputFileNames names(".json");
        std::size_t bytes = 0;
        for (const QEL::Tool::ImportedMaterial& material : QEL::Tool::ReadTableCsv(csv, ',').materials) {
            bytes += names.Next(material.name, "library").size() + QEL::Tool::DocumentOf(material).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    PerItem(state);
}

// export --to calculix of documents that all name one material.
void DeckOfOneName(benchmark::State& state) {
    QEL::Tool::ConvertedMaterial steel{"Steel", "library/steel.json", {}};
    steel.values[0] = 7.85e-9;
    const std::vector<QEL::Tool::ConvertedMaterial> materials(static_cast<std::size_t>(state.range(0)),
                                                              steel);
    const QEL::Tool::UnitSystem& system = *QEL::Tool::FindUnitSystem("mm-t-s");
    for (auto _ : state) {
        benchmark::DoNotOptimize(QEL::Tool::CalculixDeck(materials, system).size());
    }
    PerItem(state);
}

// A spreadsheet's export whose header has as many columns as the argument, the table's own among them.
void CsvHeaderOfManyColumns(benchmark::State& state) {
    std::string header = "name,";
    std::string row = "Steel,";
    for (std::int64_t column = 0; column < state.range(0); ++column) {
        header += "extra " + std::to_string(column) + ",";
        row += "1,";
    }
    const std::string csv = header + "density\n" + row + "7850\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(QEL::Tool::ReadTableCsv(csv, ',').materials.size());
    }
    PerItem(state);
}

// chart --x density --y youngs-modulus of a library in families, as materials are: each a crowd around its
// own density and modulus, with room between them where labels go.
void ChartOfALibrary(benchmark::State& state) {
    QEL::Tool::ChartInput input;
    input.x = QEL::Tool::KnownQuantity(0);
    input.y = QEL::Tool::KnownQuantity(1);
    struct Family {
        double density; // kg/m^3
        double modulus; // Pa
    };
    constexpr Family kFamilies[] = {{7800, 2e11},   {2700, 7e10},  {1200, 3e9}, {950, 1e9},
                                    {3900, 3.7e11}, {500, 1.2e10}, {100, 1e7},  {1000, 2e6}};
    std::mt19937 generator(7);
    std::normal_distribution<double> spread(0.0, 0.08); // in decades
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const Family& family = kFamilies[static_cast<std::size_t>(i) % std::size(kFamilies)];
        input.points.push_back({"Material " + std::to_string(i),
                                family.density * std::pow(10.0, spread(generator)),
                                family.modulus * std::pow(10.0, spread(generator))});
    }
    std::size_t notPlaced = 0;
    for (auto _ : state) {
        const QEL::Tool::Chart chart = QEL::Tool::DrawChart(input);
        notPlaced = chart.leftOut.size();
        benchmark::DoNotOptimize(chart.svg.size());
    }
    PerItem(state);
    // How many labels found a place, which a faster placement must not lower by much.
    state.counters["placed"] = static_cast<double>(input.points.size() - notPlaced);
}

BENCHMARK(ImportCsvWithoutNames)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(DeckOfOneName)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(CsvHeaderOfManyColumns)->Arg(10000)->Arg(80000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ChartOfALibrary)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
