// Cost of the exchange formats over a library of 10,000 materials: reading material cards into documents,
// and exporting documents to one solver deck (in mm-t-s) and to cards. The counter per_material is the time
// per material.
#include "formats/fcmat_reader.h"
#include "formats/material_export.h"
#include "material/material.h"
#include "units/unit_systems.h"
#include "units/units.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaterials = 10000;

// Cards as a library holds them, their values and a few spellings varying from card to card.
std::vector<std::string> MakeCards() {
    const char* const densityUnits[] = {"kg/m^3", "g/cm^3", "kg/m3"};
    std::vector<std::string> cards;
    cards.reserve(kMaterials);
    for (std::size_t i = 0; i < kMaterials; ++i) {
        const std::string n = std::to_string(i);
        cards.push_back(
            "; Material " + n + "\n; (c) the library\n\n[General]\nName = Material " + n +
            "\nDescription = card " + n +
            "\nFather = Metal\nKindOfMaterial = Solid\n\n[Mechanical]\n"
            "Density = " +
            std::to_string(7000 + i % 1000) + " " + densityUnits[i % 3] + "\nPoissonRatio = 0." +
            std::to_string(20 + i % 15) + "\nShearModulus = " + std::to_string(70 + i % 20) +
            " GPa\nUltimateTensileStrength = 430 MPa\nYieldStrength = " + std::to_string(200 + i % 300) +
            " MPa\nYoungsModulus = " + std::to_string(190000 + i) + " MPa\n\n[Thermal]\nSpecificHeat = " +
            std::to_string(400 + i % 200) + " J/kg/K\nThermalConductivity = " + std::to_string(15 + i % 40) +
            ",5 W/m/K\nThermalExpansionCoefficient = 0.0000" + std::to_string(10 + i % 9) + " m/m/K\n");
    }
    return cards;
}

const std::vector<std::string>& Cards() {
    static const std::vector<std::string> cards = MakeCards();
    return cards;
}

void ImportCards(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& card : Cards()) {
            bytes += QEL::Tool::DocumentOf(QEL::Tool::ReadFcmatCard(card, "card")).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["per_material"] =
        benchmark::Counter(static_cast<double>(kMaterials),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<std::string> Documents() {
    std::vector<std::string> documents;
    documents.reserve(kMaterials);
    for (const std::string& card : Cards()) {
        documents.push_back(QEL::Tool::DocumentOf(QEL::Tool::ReadFcmatCard(card, "card")));
    }
    return documents;
}

// From the documents' bytes, as the command reads them, to the deck or the cards.
void Export(benchmark::State& state, bool deck) {
    const QEL::Tool::UnitDatabase database;
    if (!database.Loaded()) {
        state.SkipWithError(database.Problem().c_str());
        return;
    }
    const QEL::Tool::SiValues si(database);
    const QEL::Tool::Exporter exporter(si);
    const std::vector<std::string> documents = Documents();
    for (auto _ : state) {
        std::vector<QEL::Tool::ExportMaterial> materials;
        materials.reserve(documents.size());
        for (const std::string& document : documents) {
            materials.push_back({"library/material.json", QEL::Tool::MaterialOf(document)});
        }
        const QEL::Tool::ExportResult result =
            deck ? exporter.ToCalculix(materials, *QEL::Tool::FindUnitSystem("mm-t-s"))
                 : exporter.ToFcmat(materials);
        if (!result.refusals.empty()) {
            state.SkipWithError(result.refusals.front().why.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.outputs.data());
    }
    state.counters["per_material"] =
        benchmark::Counter(static_cast<double>(kMaterials),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(ImportCards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, calculix_deck, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, fcmat_cards, false)->Unit(benchmark::kMillisecond);

} // namespace
