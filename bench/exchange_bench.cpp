// Cost of the exchange formats over a library of 10,000 materials: reading material cards of both forms
// (the old one and FreeCAD 1.x's YAML) into documents, and exporting documents to one solver deck (in
// mm-t-s) and to cards of both forms. The counter per_material is the time per material.
#include "formats/material_card.h"
#include "formats/material_export.h"
#include "material/material.h"
#include "units/unit_systems.h"
#include "units/units.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Times whole-library passes over generated cards, so no case reads a file from disk. The card
// texts are built once per form and kept for the process. The import cases turn each text into a
// document, while the export cases first make documents from the old-form cards, outside the timed
// loop, then read them back and export them together in each iteration. A case that cannot do its
// work ends through SkipWithError and sets no counter.
constexpr std::size_t kMaterials = 10000;

// Cards as a library holds them, their values and a few spellings varying from card to card.
std::vector<std::string> MakeCards() {
    // Indexed by i % 3, so neighbouring cards spell the density unit differently: card 0 has 7000
    // kg/m^3, card 1 has 7001 g/cm^3, card 2 has 7002 kg/m3.
    const char* const densityUnits[] = {"kg/m^3", "g/cm^3", "kg/m3"};
    std::vector<std::string> cards;
    cards.reserve(kMaterials);
    for (std::size_t i = 0; i < kMaterials; ++i) {
        const std::string n = std::to_string(i);
        // The offsets keep the digit counts fixed where digits are glued to a prefix: 20 + i % 15
        // gives ratios from 0.20 to 0.34, and 10 + i % 9 gives expansions from 0.000010 to
        // 0.000018. Conductivity is written with a decimal comma, as in 15,5.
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

// The same materials as FreeCAD 1.x cards, laid out as its library lays them out.
std::vector<std::string> MakeYamlCards() {
    const char* const densityUnits[] = {"kg/m^3", "g/cm^3", "kg/m3"};
    std::vector<std::string> cards;
    cards.reserve(kMaterials);
    for (std::size_t i = 0; i < kMaterials; ++i) {
        const std::string n = std::to_string(i);
        // Adding i to 100000000000 keeps the last UUID group at twelve digits and makes it differ
        // from card to card. Expansion is written in micrometres, the two escaped bytes being the
        // UTF-8 micro sign, so 10 here equals the 0.000010 m/m/K of the old form.
        cards.push_back(
            "---\n# Material " + n + "\nGeneral:\n  UUID: \"00000000-0000-4000-8000-" +
            std::to_string(100000000000 + i) + "\"\n  Name: \"Material " + n +
            "\"\n  Author: \"the library\"\n  Description: >\n    card " + n +
            "\n    of the library\n  Tags:\n    - metal\nModels:\n  Father:\n"
            "    UUID: '9cdda8b6-b606-4778-8f13-3934d8668e67'\n    Father: \"Metal\"\n  LinearElastic:\n"
            "    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n    Density: \"" +
            std::to_string(7000 + i % 1000) + " " + densityUnits[i % 3] + "\"\n    PoissonRatio: \"0." +
            std::to_string(20 + i % 15) + "\"\n    ShearModulus: \"" + std::to_string(70 + i % 20) +
            " GPa\"\n    UltimateTensileStrength: \"430 MPa\"\n    YieldStrength: \"" +
            std::to_string(200 + i % 300) + " MPa\"\n    YoungsModulus: \"" + std::to_string(190000 + i) +
            " MPa\"\n  Thermal:\n"
            "    UUID: '9959d007-a970-4ea7-bae4-3eb1b8b883c7'\n    SpecificHeat: \"" +
            std::to_string(400 + i % 200) + " J/kg/K\"\n    ThermalConductivity: \"" +
            std::to_string(15 + i % 40) + ",5 W/m/K\"\n    ThermalExpansionCoefficient: \"" +
            std::to_string(10 + i % 9) + " \xC2\xB5m/m/K\"\n");
    }
    return cards;
}

const std::vector<std::string>& Cards(bool yaml) {
    // Both sets are built on the first call, whichever form it asks for, and the returned
    // reference stays valid until the program exits.
    static const std::vector<std::string> cards = MakeCards();
    static const std::vector<std::string> yamlCards = MakeYamlCards();
    return yaml ? yamlCards : cards;
}

// A card's document, read as import reads it.
std::string DocumentOfCard(const std::string& card) {
    // The empty callback drops whatever text the reader hands to it.
    const QEL::Tool::MaterialCard read =
        QEL::Tool::ReadMaterialCard(card, "card", QEL::Tool::TextEncoding::Utf8, [](const std::string&) {});
    // A card that yields no material becomes an empty string, which adds nothing to the caller's
    // byte count.
    return read.material ? QEL::Tool::DocumentOf(*read.material) : std::string();
}

void ImportCards(benchmark::State& state, bool yaml) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& card : Cards(yaml)) {
            bytes += DocumentOfCard(card).size();
        }
        // Catches only a total failure: a single readable card makes the sum non-zero.
        if (bytes == 0) {
            state.SkipWithError("no card read");
            return;
        }
        benchmark::DoNotOptimize(bytes);
    }
    // The inverted rate is time divided by iterations times kMaterials, so an iteration of 50 ms
    // shows as 5 microseconds.
    state.counters["per_material"] =
        benchmark::Counter(static_cast<double>(kMaterials),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Keeps one entry per card, in card order, always from the old form, so all export targets start
// from the same input.
std::vector<std::string> Documents() {
    std::vector<std::string> documents;
    documents.reserve(kMaterials);
    for (const std::string& card : Cards(false)) {
        documents.push_back(DocumentOfCard(card));
    }
    return documents;
}

// From the documents' bytes, as the command reads them, to the deck or the cards.
enum class Target { Deck, Cards, YamlCards };

void Export(benchmark::State& state, Target target) {
    const QEL::Tool::UnitDatabase database;
    if (!database.Loaded()) {
        state.SkipWithError(database.Problem().c_str());
        return;
    }
    const QEL::Tool::SiValues si(database);
    const QEL::Tool::Exporter exporter(si);
    const std::vector<std::string> documents = Documents();
    for (auto _ : state) {
        // Rebuilt in every iteration, so parsing the documents is part of the measured time.
        std::vector<QEL::Tool::ExportMaterial> materials;
        materials.reserve(documents.size());
        for (const std::string& document : documents) {
            materials.push_back({"library/material.json", QEL::Tool::MaterialOf(document)});
        }
        // The last branch takes every target not named before it, so a new Target value needs its
        // own branch here.
        const QEL::Tool::ExportResult result =
            target == Target::Deck    ? exporter.ToCalculix(materials, *QEL::Tool::FindUnitSystem("mm-t-s"))
            : target == Target::Cards ? exporter.ToFcmat(materials)
                                      : exporter.ToFcmatYaml(materials);
        // One refusal ends the case, since per_material divides by the full kMaterials.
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

BENCHMARK_CAPTURE(ImportCards, fcmat_cards, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportCards, fcmat_yaml_cards, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, calculix_deck, Target::Deck)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, fcmat_cards, Target::Cards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, fcmat_yaml_cards, Target::YamlCards)->Unit(benchmark::kMillisecond);

} // namespace
