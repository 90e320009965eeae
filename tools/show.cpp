// show: what the module's reader stores for a document (its name, every property) and the change key of such
// a material, as a table for a person or as one JSON object for scripts. The output depends on the document's
// bytes alone.
#include "commands.h"
#include "display_width.h"
#include "host_text.h"
#include "input_files.h"
#include "property_types.h"
#include "text_output.h"
#include "units.h"
#include "units_build.h"

#include <document_reader.h>
#include <material_extension_data/physical_material_extension_data2.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

// The help is cut in three because the --si paragraph depends on the build: RunShow puts kSiHelp
// or kSiHelpWithoutUnits between the two outer parts. Each part ends with a line break so that
// they join cleanly.
constexpr std::string_view kHelpStart =
    "Usage: qel-material show [--json] [--si] [FILE|-]...\n"
    "\n"
    "Reads a document as the module does and prints the material's name, a table of every stored property "
    "(type\n"
    "number, quantity or \"(other)\" for types outside 0 to 7, value in shortest round-trip form, unit) and "
    "its\n"
    "change key. Texts are quoted, with control characters escaped. FILE defaults to standard input, as does "
    "\"-\".\n"
    "\n"
    "  --json   print the same as one JSON object: {\"name\", \"properties\": [{\"type\", \"quantity\", "
    "\"value\",\n"
    "           \"unit\"}...], \"changeKey\"}; a value that is not finite is null\n";

constexpr std::string_view kSiHelp =
    "  --si     add to each property of types 0 to 7 its value in the quantity's SI unit (kg/m^3, Pa,\n"
    "           J/(kg K), W/(m K), 1, 1/K), converted with the UDUNITS-2 database (UDUNITS2_XML_PATH names\n"
    "           another one), or why it cannot be converted: unparsed, dimension, empty or overflow. With\n"
    "           --json each such property gains \"siValue\" (null where it cannot be converted) and "
    "\"siUnit\"\n";

constexpr std::string_view kHelpEnd =
    "  --help   this text\n"
    "\n"
    "With several files each block follows a line \"==> FILE <==\", and --json prints one object per line\n"
    "(JSON Lines), each with a \"file\" member first.\n"
    "\n"
    "Example: qel-material show --si examples/datasheet-units.json\n";

// One stored property, copied out of the reading with its unit already in UTF-8, so that AsTable
// and AsJson format the same data.
struct Row {
    int type;
    double value;
    std::string unit;
    std::optional<SiReading> si; // with --si, for types 0 to 7
};

// "2.1e+11 Pa", "0.3" for a ratio, or why there is no such value.
std::string SiText(const Row& row) {
    // Dereferences si unchecked, so the caller must have tested it, as AsTable does.
    if (row.si->fit != UnitFit::Fits) {
        return std::string(FitWord(row.si->fit));
    }
    // Never null here: ShowDocument fills si only for types that KnownQuantity finds.
    const Quantity& quantity = *KnownQuantity(row.type);
    return FormatConverted(row.si->siValue) +
           (IsDimensionless(quantity) ? "" : " " + std::string(quantity.siUnit));
}

std::string QuantityLabel(int type) { return std::string(QuantityName(type).value_or("(other)")); }

std::string Padded(std::string text, std::size_t width) {
    // The min keeps the unsigned subtraction from wrapping: a text 7 columns wide in a width of 5
    // gets 0 spaces, not a huge count. Widths are display columns rather than bytes, so units with
    // non-ASCII characters line up.
    text.append(width - std::min(width, DisplayWidth(text)), ' ');
    return text;
}

std::string AsTable(const std::string& name, const std::vector<Row>& rows, const std::string& changeKey,
                    bool withSi) {
    std::string out = "name: " + QuoteText(name) + "\n";
    if (rows.empty()) {
        out += "no properties\n";
    } else {
        // The starting widths are the lengths of the headings "type", "quantity", "value" and
        // "unit", so a column is never narrower than its heading.
        std::size_t typeWidth = 4;
        std::size_t quantityWidth = 8;
        std::size_t valueWidth = 5;
        std::size_t unitWidth = 4;
        for (const Row& row : rows) {
            typeWidth = std::max(typeWidth, std::to_string(row.type).size());
            quantityWidth = std::max(quantityWidth, QuantityLabel(row.type).size());
            valueWidth = std::max(valueWidth, FormatShortest(row.value).size());
            // Measured on the quoted form, which is what gets printed: quotes and escapes make it
            // wider than the unit itself.
            unitWidth = std::max(unitWidth, DisplayWidth(QuoteText(row.unit)));
        }
        // Formats the heading and the rows alike, so they share one layout. It reads the widths by
        // reference and is used only once the loop above has settled them. Each column gets two
        // spaces more than its widest text; the last one, unit or si, is not padded.
        const auto line = [&](const std::string& type, const std::string& quantity, const std::string& value,
                              const std::string& unit, const std::string& si) {
            std::string text = Padded(type, typeWidth + 2) + Padded(quantity, quantityWidth + 2) +
                               Padded(value, valueWidth + 2) +
                               (withSi ? Padded(unit, unitWidth + 2) + si : unit);
            // Drops the padding after the unit where the si text is empty, as for a type outside 0
            // to 7. On a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to
            // 0, which erases the whole line.
            text.erase(text.find_last_not_of(' ') + 1);
            return text + "\n";
        };
        out += line("type", "quantity", "value", "unit", "si");
        for (const Row& row : rows) {
            out += line(std::to_string(row.type), QuantityLabel(row.type), FormatShortest(row.value),
                        QuoteText(row.unit), row.si ? SiText(row) : "");
        }
    }
    out += "change key: " + QuoteText(changeKey) + "\n";
    return out;
}

// Writes the object on a single line that ends in a line break, so the objects of several files
// make JSON Lines by simply following each other. A null file leaves the "file" member out.
std::string AsJson(const std::string& name, const std::vector<Row>& rows, const std::string& changeKey,
                   const std::string* file) {
    std::string out = "{";
    if (file != nullptr) {
        out += "\"file\":" + QuoteText(*file) + ",";
    }
    out += "\"name\":" + QuoteText(name) + ",\"properties\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        out += i == 0 ? "" : ",";
        out += "{\"type\":" + std::to_string(row.type) +
               ",\"quantity\":" + QuoteText(QuantityLabel(row.type)) + ",\"value\":" + JsonNumber(row.value) +
               ",\"unit\":" + QuoteText(row.unit);
        // Three outcomes: without a reading both members are missing; with one that fits both are
        // filled; with one that does not, a pressure given in kg for example, siValue is null and
        // siUnit still names the unit that was expected.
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

} // namespace

// Returns the whole text for one document and prints nothing itself. A null units means no SI
// values; file is used for JSON only, as the heading of a table block is written by RunShow.
std::string ShowDocument(const std::string& input, bool json, const SiValues* units,
                         const std::string* file) {
    const MaterialExtensionData::DocumentReading reading =
        MaterialExtensionData::ReadDocument(UTF8String(input.data(), input.size()), nullptr);

    // What the reader stored, listed as it stored it; the change key comes from the module, for an object
    // holding the same.
    std::vector<Row> rows;
    for (const auto& [type, property] : reading.properties) {
        Row row{type, property.physicalMaterialValue, ToUtf8(property.physicalMaterialUnit), std::nullopt};
        // Other types keep an empty si, which the table shows as a blank and JSON as missing
        // members.
        if (units != nullptr && KnownQuantity(type) != nullptr) {
            row.si = units->Read(type, row.value, row.unit);
        }
        rows.push_back(std::move(row));
    }
    UTF8String key;
    // The key is computed from a material made of the reading, so it reflects what was stored and
    // not how the document spelled it.
    MaterialExtensionData::MakeMaterial(reading).ChangeKey(key, SnapshotVersionCurrent);
    // The length is passed along so that a NUL inside the key would not cut it short.
    const std::string changeKey(key.Value(), key.Length());
    const std::string name = ToUtf8(reading.name);
    // The si column depends on whether units were asked for, so its heading appears even when no
    // row has an SI value.
    return json ? AsJson(name, rows, changeKey, file) : AsTable(name, rows, changeKey, units != nullptr);
}

int RunShow(ArgumentCursor& arguments) {
    const InputArguments options =
        ParseInputArguments(arguments, {.json = true, .si = true, .manyFiles = true});
    if (options.help) {
        PrintOut(std::string(kHelpStart) + std::string(kBuiltWithUnits ? kSiHelp : kSiHelpWithoutUnits) +
                 std::string(kHelpEnd));
        return kExitOk;
    }
    // Declared before units, which is built from it: locals are destroyed in reverse order, so the
    // database outlives its user.
    std::optional<UnitDatabase> database;
    std::optional<SiValues> units;
    if (options.si) {
        database.emplace();
        // Checked before the first input is read, so a database that did not load ends the run
        // with one message and no partial output.
        if (!database->Loaded()) {
            throw ToolError("show: --si: " + database->Problem());
        }
        units.emplace(*database);
    }
    const bool several = options.files.size() > 1;
    bool first = true;
    // Each document is printed as soon as it is read, so the output of the earlier files stands
    // even if a later one fails; the result only decides the exit status.
    const bool allRead = ForEachInput(arguments.Command(), options.files,
                                      [&](const std::string& file, const std::string& bytes) {
                                          const SiValues* si = units ? &*units : nullptr;
                                          if (!several) {
                                              PrintOut(ShowDocument(bytes, options.json, si));
                                          } else if (options.json) {
                                              PrintOut(ShowDocument(bytes, true, si, &file));
                                          } else {
                                              // The blank line goes before every block but the
                                              // first, so the output neither starts nor ends with
                                              // one.
                                              PrintOut((first ? "" : "\n") + std::string("==> ") + file +
                                                       " <==\n" + ShowDocument(bytes, false, si));
                                          }
                                          // Cleared only after a block has been printed, so the
                                          // flag follows the printed blocks and not the position
                                          // in the list of files.
                                          first = false;
                                      });
    return allRead ? kExitOk : kExitFailure;
}

} // namespace QEL::Tool
