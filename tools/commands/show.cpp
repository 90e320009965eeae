// show: what the module's reader stores for a document (its name, every property) and the change key of such
// a material, as a table for a person or as one JSON object for scripts. The output depends on the document's
// bytes alone.
#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/help_texts.h"
#include "cli/input.h"
#include "cli/output.h"
#include "material/host_text.h"
#include "material/quantities.h"
#include "numbers/number_format.h"
#include "platform/tool_error.h"
#include "text/columns.h"
#include "text/escaping.h"
#include "units/units_build.h"

#include "src/material_extension_data/document_reader.h"
#include <material_extension_data/physical_material_extension_data2.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

// Turns each document's bytes into one block of text, either a table or a JSON line. ShowDocument
// parses the bytes once, gathers the stored properties as Rows, asks a material built from the
// same reading for its change key, and hands everything to AsTable or AsJson. Show selects the
// inputs, frames the blocks and prints them; the functions below it only build strings. A Row's si
// is set only when units are given and the type has a known quantity, and both layouts rely on
// that.
struct ShowArguments : Arguments {
    bool json = false;
    bool si = false;
};

// The help texts are put together at start-up. kShow below takes in kOptions and kNotes, so both
// must stay defined above it: dynamic initialisation within a file follows the order of
// definition.
const Option kOptions[] = {
    {"--json", "", SetFlag<ShowArguments, &ShowArguments::json>,
     "print the same as one JSON object: {\"name\", \"properties\": [{\"type\", \"quantity\", \"value\", "
     "\"unit\"}...], \"changeKey\"}; a value that is not finite is null"},
    {"--si", "", SetFlag<ShowArguments, &ShowArguments::si>,
     kBuiltWithUnits
         ? "add to each property of types " + KnownTypes() + " its value in the quantity's SI unit (" +
               SiUnits() +
               "), converted with the UDUNITS-2 database, or why it cannot be converted: " + UnitFitWords() +
               ". With --json each such property gains \"siValue\" (null where it cannot be converted) and "
               "\"siUnit\""
         : std::string(kSiHelpWithoutUnits)},
};

const std::string kNotes =
    "With several files each block follows a line \"==> FILE <==\", and --json prints one object per line\n"
    "(JSON Lines), each with a \"file\" member first.\n"
    "\n"
    "Example: qel-material show --si examples/datasheet-units.json\n";

// An empty si means that no conversion was tried. A si whose fit is not Fits means that it was
// tried and failed, and then fit carries the reason.
struct Row {
    int type;
    double value;
    std::string unit;
    std::optional<SiReading> si; // with --si, for types 0 to 7
};

// "2.1e+11 Pa", "0.3" for a ratio, or why there is no such value.
std::string SiText(const Row& row) {
    // Callers must check that row.si holds a value. The unchecked KnownQuantity dereference below
    // rests on the same condition, since ShowDocument sets si only for types that KnownQuantity
    // finds.
    if (row.si->fit != UnitFit::Fits) {
        return std::string(FitWord(row.si->fit));
    }
    return SiValueText(row.si->siValue, *KnownQuantity(row.type));
}

// The quantity column of a type without a quantity.
constexpr std::string_view kOtherType = "(other)";

// Used by both layouts, so a type such as 99 reads "(other)" in the table and in the JSON alike.
std::string QuantityLabel(int type) { return std::string(QuantityName(type).value_or(kOtherType)); }

std::string AsTable(const std::string& name, const std::vector<Row>& rows, const std::string& changeKey,
                    bool withSi) {
    std::string out = "name: " + QuoteText(name) + "\n";
    if (rows.empty()) {
        out += "no properties\n";
    } else {
        // The header is a row like the others. The si cell is added to it and to the data rows
        // under the same condition, so that they all have four cells, or five with withSi.
        CellRows cells = {{"type", "quantity", "value", "unit"}};
        if (withSi) {
            cells.back().push_back("si");
        }
        for (const Row& row : rows) {
            cells.push_back({std::to_string(row.type), QuantityLabel(row.type), FormatShortest(row.value),
                             QuoteText(row.unit)});
            if (withSi) {
                // A type without an SI reading still gets an empty cell, which keeps its row as
                // long as the header.
                cells.back().push_back(row.si ? SiText(row) : "");
            }
        }
        out += AlignedColumns(cells);
    }
    out += "change key: " + QuoteText(changeKey) + "\n";
    return out;
}

std::string AsJson(const std::string& name, const std::vector<Row>& rows, const std::string& changeKey,
                   const std::string* file) {
    std::string out = "{";
    if (file != nullptr) {
        out += "\"file\":" + QuoteText(*file) + ",";
    }
    out += "\"name\":" + QuoteText(name) + ",\"properties\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // The comma goes before each element but the first, so no properties give "properties":[]
        // and two give {...},{...}.
        out += i == 0 ? "" : ",";
        out += "{\"type\":" + std::to_string(row.type) +
               ",\"quantity\":" + QuoteText(QuantityLabel(row.type)) + ",\"value\":" + JsonNumber(row.value) +
               ",\"unit\":" + QuoteText(row.unit);
        // A failed conversion still names the siUnit beside a null siValue. The reason for the
        // failure appears only in the table.
        if (row.si) {
            out +=
                ",\"siValue\":" + (row.si->fit == UnitFit::Fits ? JsonConverted(row.si->siValue) : "null") +
                ",\"siUnit\":" + QuoteText(KnownQuantity(row.type)->siUnit);
        }
        out += "}";
    }
    out += "],\"changeKey\":" + QuoteText(changeKey) + "}\n";
    return out;
}

// show's output for one document's bytes (the whole input, a NUL byte and what follows included). With units,
// each known property's value in SI units too; file, when given, becomes the first member of the JSON object.
std::string ShowDocument(const std::string& input, bool json, const SiValues* units,
                         const std::string* file = nullptr) {
    const MaterialExtensionData::DocumentReading reading =
        MaterialExtensionData::ReadDocument(HostUtf8Of(input), nullptr);

    // What the reader stored, listed as it stored it; the change key comes from the module, for an object
    // holding the same.
    std::vector<Row> rows;
    for (const auto& [type, property] : reading.properties) {
        Row row{type, property.physicalMaterialValue, ToUtf8(property.physicalMaterialUnit), std::nullopt};
        // This test upholds the rule that SiText and AsJson depend on when they dereference
        // KnownQuantity's result. Loosening it would let them dereference null.
        if (units != nullptr && KnownQuantity(type) != nullptr) {
            row.si = units->Read(type, row.value, row.unit);
        }
        rows.push_back(std::move(row));
    }
    UTF8String key;
    MaterialExtensionData::MakeMaterial(reading).ChangeKey(key, SnapshotVersionCurrent);
    const std::string changeKey = BytesOf(key);
    const std::string name = ToUtf8(reading.name);
    // The table is told of units by the pointer and not by the rows, so the si column appears even
    // when no row has a reading. file reaches only the JSON; for tables Show prints the heading
    // itself.
    return json ? AsJson(name, rows, changeKey, file) : AsTable(name, rows, changeKey, units != nullptr);
}

// The units are set up once, before any input is read, and serve all the documents.
int Show(const std::string& command, ShowArguments options) {
    const CommandUnits units(options.si ? UnitsNeed::Required : UnitsNeed::Off, command + ": --si");
    const std::vector<InputFile> inputs = InputFiles(options.files, kDocumentExtensions);
    // Taken from the list that InputFiles returns, not from the arguments as typed.
    const bool several = inputs.size() > 1;
    bool first = true;
    const bool allRead =
        ForEachInput(command, inputs, [&](const std::string& file, const std::string& bytes) {
            const SiValues* si = units.Si();
            if (!several) {
                PrintOut(ShowDocument(bytes, options.json, si));
            } else if (options.json) {
                PrintOut(ShowDocument(bytes, true, si, &file));
            } else {
                // The std::string in the middle is needed because two character pointers cannot be
                // added. For a.json and b.json this prints "==> a.json <==", the first block, an
                // empty line, then "==> b.json <==" and the second block.
                PrintOut((first ? "" : "\n") + std::string("==> ") + file + " <==\n" +
                         ShowDocument(bytes, false, si));
            }
            // Cleared only after a block is printed, so the separating empty line depends on
            // earlier output and not on a file's place in the list.
            first = false;
        });
    // Blocks are printed as the inputs are read, so a failure status can follow output that is
    // already complete for other files.
    return allRead ? kExitOk : kExitFailure;
}

} // namespace

// A const object at namespace scope is local to its file unless declared extern, so the keyword is
// what lets other files refer to this command.
extern const Command kShow = {
    "show",
    "shows",
    "print the name, every stored property (--si: also in SI units) and the change key",
    "",
    {kFiles, kOptions,
     "Reads a document as the module does and prints the material's name, a table of every stored "
     "property (type number, quantity or \"" +
         std::string(kOtherType) + "\" for types outside " + KnownTypes() +
         ", value in shortest round-trip form, unit) and its change key. Texts are quoted, with control "
         "characters escaped. FILE defaults to standard input, as does \"-\".",

     kNotes},
    RunWith<ShowArguments, Show>,
};

} // namespace QEL::Tool
