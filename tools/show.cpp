// show: what the module's reader stores for a document (its name, every property) and the change key of such
// a material, as a table for a person or as one JSON object for scripts. The output depends on the document's
// bytes alone.
#include "commands.h"
#include "document_input.h"
#include "property_types.h"
#include "text_output.h"

#include <document_reader.h>
#include <material_extension_data/physical_material_extension_data2.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

using MaterialExtensionData::PhysicalMaterialExtensionData2;

constexpr std::string_view kHelp =
    "Usage: qel-material show [--json] [FILE|-]\n"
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
    "           \"unit\"}...], \"changeKey\"}; a value that is not finite is null\n"
    "  --help   this text\n";

struct Row {
    int type;
    double value;
    std::string unit;
};

std::string ToUtf8(const UTF16String& text) {
    const UTF8String utf8(text);
    return std::string(utf8.Value(), utf8.Length());
}

std::string QuantityLabel(int type) { return std::string(QuantityName(type).value_or("(other)")); }

std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

std::string AsTable(const std::string& name, const std::vector<Row>& rows, const std::string& changeKey) {
    std::string out = "name: " + QuoteText(name) + "\n";
    if (rows.empty()) {
        out += "no properties\n";
    } else {
        std::size_t typeWidth = 4;
        std::size_t quantityWidth = 8;
        std::size_t valueWidth = 5;
        for (const Row& row : rows) {
            typeWidth = std::max(typeWidth, std::to_string(row.type).size());
            quantityWidth = std::max(quantityWidth, QuantityLabel(row.type).size());
            valueWidth = std::max(valueWidth, FormatShortest(row.value).size());
        }
        out += Padded("type", typeWidth + 2) + Padded("quantity", quantityWidth + 2) +
               Padded("value", valueWidth + 2) + "unit\n";
        for (const Row& row : rows) {
            out += Padded(std::to_string(row.type), typeWidth + 2) +
                   Padded(QuantityLabel(row.type), quantityWidth + 2) +
                   Padded(FormatShortest(row.value), valueWidth + 2) + QuoteText(row.unit) + "\n";
        }
    }
    out += "change key: " + QuoteText(changeKey) + "\n";
    return out;
}

std::string AsJson(const std::string& name, const std::vector<Row>& rows, const std::string& changeKey) {
    std::string out = "{\"name\":" + QuoteText(name) + ",\"properties\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        out += i == 0 ? "" : ",";
        out += "{\"type\":" + std::to_string(row.type) +
               ",\"quantity\":" + QuoteText(QuantityLabel(row.type)) + ",\"value\":" + JsonNumber(row.value) +
               ",\"unit\":" + QuoteText(row.unit) + "}";
    }
    out += "],\"changeKey\":" + QuoteText(changeKey) + "}\n";
    return out;
}

} // namespace

std::string ShowDocument(const std::string& input, bool json) {
    UTF16String name;
    MaterialExtensionData::PropertyMap properties;
    MaterialExtensionData::ReadDocument(UTF8String(input.data(), input.size()), name, properties, nullptr);

    // What the reader stored, listed as it stored it; the change key comes from the module, for an object
    // holding the same.
    PhysicalMaterialExtensionData2 material;
    material.SetMaterialName(name);
    std::vector<Row> rows;
    for (const auto& [type, property] : properties) {
        material.SetMaterialProperty(type, property);
        rows.push_back({type, property.physicalMaterialValue, ToUtf8(property.physicalMaterialUnit)});
    }
    UTF8String key;
    material.ChangeKey(key, SnapshotVersionCurrent);
    const std::string changeKey(key.Value(), key.Length());
    return json ? AsJson(ToUtf8(name), rows, changeKey) : AsTable(ToUtf8(name), rows, changeKey);
}

int RunShow(ArgumentCursor& arguments) {
    const InputArguments options = ParseInputArguments(arguments, {.json = true});
    if (options.help) {
        PrintOut(kHelp);
        return kExitOk;
    }
    PrintOut(ShowDocument(ReadInput(options.files.front()), options.json));
    return kExitOk;
}

} // namespace QEL::Tool
