// Cost of qel-material table over a material library of 10,000 documents: reading each through the module,
// its row, and the CSV of all rows, as the command does after reading the files; with and without --si, so
// that the difference is what reading the units with UDUNITS-2 costs. The counter per_document is the time
// per document. A last case is one hostile document of about 500 KB whose units nest logarithms 9000 deep,
// which must cost time linear in its size.
#include "formats/material_table.h"
#include "units/si_values.h"
#include "units/units.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;

constexpr std::size_t kDocuments = 10000;

// Per type, units as a library gathered from many datasheets spells them, one that does not fit among them.
const std::array<std::vector<std::u16string>, 8> kUnits = {{
    {u"kg/m^3", u"g/cm^3", u"kg/m3", u"lb/in^3", u"g/cc"},
    {u"Pa", u"GPa", u"MPa", u"psi", u"N/mm^2", u"Mpa"},
    {u"J/(kg K)", u"J/kg/K", u"BTU/(lb degF)", u"J/(kg\u00B7K)"},
    {u"W/(m K)", u"W m-1 K-1", u"W/mK", u"W/m-K"},
    {u"", u"1", u"%"},
    {u"Pa", u"GPa", u"ksi", u""},
    {u"/K", u"1/K", u"ppm/K", u"\u00B5m/(m K)", u"1/degC"},
    {u"MPa", u"N/m^2", u"ksi"},
}};

// Document i holds the types whose bit is set in i % 255 + 1, so that rows differ in shape too.
std::vector<std::string> MakeLibrary() {
    std::vector<std::string> documents;
    documents.reserve(kDocuments);
    for (std::size_t i = 0; i < kDocuments; ++i) {
        PhysicalMaterialExtensionData2 material;
        const std::u16string name = u"Material " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        material.SetMaterialName(QEL::UTF16String(name.c_str()));
        const std::size_t types = i % 255 + 1;
        for (std::size_t type = 0; type < kUnits.size(); ++type) {
            if ((types >> type & 1) == 0) {
                continue;
            }
            const std::vector<std::u16string>& units = kUnits[type];
            PhysicalMaterialProperty property;
            property.physicalMaterialValue = 1.0 + static_cast<double>(i % 1000) / 8.0;
            property.physicalMaterialUnit = QEL::UTF16String(units[(i / 7 + type) % units.size()].c_str());
            material.SetMaterialProperty(
                static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(type), property);
        }
        documents.emplace_back(material.AsExtensionDataContent().Data().Value());
    }
    return documents;
}

const std::vector<std::string>& Library() {
    static const std::vector<std::string> documents = MakeLibrary();
    return documents;
}

void Table(benchmark::State& state, bool inSi) {
    const std::vector<std::string>& documents = Library();
    // Read once per run, as the command does.
    std::optional<QEL::Tool::UnitDatabase> database;
    std::optional<QEL::Tool::SiValues> si;
    if (inSi) {
        database.emplace();
        if (!database->Loaded()) {
            state.SkipWithError(database->Problem().c_str());
            return;
        }
        si.emplace(*database);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<QEL::Tool::TableRow> rows;
        rows.reserve(documents.size());
        for (const std::string& document : documents) {
            rows.push_back(QEL::Tool::ReadTableRow("library/material.json", document, si ? &*si : nullptr));
        }
        const std::string csv = QEL::Tool::FormatTable(rows, QEL::Tool::TableFormat::Csv);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["per_document"] =
        benchmark::Counter(static_cast<double>(documents.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["csv_bytes"] = static_cast<double>(bytes);
}

// Each type's unit is "lg(re " nested 9000 deep.
std::string NestedUnitsDocument() {
    std::u16string unit;
    for (int depth = 0; depth < 9000; ++depth) {
        unit += u"lg(re ";
    }
    unit += u"1 Pa" + std::u16string(9000, u')');
    PhysicalMaterialExtensionData2 material;
    for (int type = 0; type < 8; ++type) {
        PhysicalMaterialProperty property;
        property.physicalMaterialValue = 1.0;
        property.physicalMaterialUnit = QEL::UTF16String(unit.c_str());
        material.SetMaterialProperty(
            static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(type), property);
    }
    return material.AsExtensionDataContent().Data().Value();
}

void NestedUnits(benchmark::State& state) {
    const std::string document = NestedUnitsDocument();
    const QEL::Tool::UnitDatabase database;
    if (!database.Loaded()) {
        state.SkipWithError(database.Problem().c_str());
        return;
    }
    for (auto _ : state) {
        // A fresh reader each time, so that no unit is known before.
        const QEL::Tool::SiValues si(database);
        const QEL::Tool::TableRow row = QEL::Tool::ReadTableRow("hostile.json", document, &si);
        benchmark::DoNotOptimize(row.cells.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(document.size()));
}

BENCHMARK_CAPTURE(Table, as_stored, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Table, in_si, true)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedUnits)->Unit(benchmark::kMillisecond);

} // namespace
