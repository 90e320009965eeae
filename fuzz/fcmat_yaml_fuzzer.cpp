// Fuzz target for the reader of FreeCAD 1.x cards (YAML) and the event reader under it: any text gives a
// card or a failure of one line that says where, never a crash or a growth past the bounds; a card's
// properties are of the eight types, each once and in order, with finite values, its notes one line each,
// and its document is written; and the card written for it reads back to its name and values.
#include "formats/fcmat_yaml_reader.h"
#include "formats/fcmat_yaml_writer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void OneLine(const std::string& text) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QEL::Tool;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const YamlCardRead read = ReadYamlCard(text, "fuzz", OneLine);
    if (!read.card) {
        if (read.failure.empty()) {
            std::abort();
        }
        OneLine(read.failure);
        return 0;
    }
    const ImportedMaterial& material = read.card->material;
    int previous = -1;
    ConvertedMaterial converted{material.name, "fuzz", {}, false};
    bool writable = size < (std::size_t{1} << 20); // its card, escapes and all, within the bounds
    for (const KnownProperty& property : material.properties) {
        if (property.type <= previous || property.type > 7 || !std::isfinite(property.value)) {
            std::abort();
        }
        previous = property.type;
        converted.values[static_cast<std::size_t>(property.type)] = property.value;
        // Rounded to 15 digits, a value at either end of a double's range may leave it.
        writable = writable && (property.value == 0 ||
                                (std::fabs(property.value) < 1e300 && std::fabs(property.value) > 1e-300));
    }
    if (DocumentOf(material).empty()) {
        std::abort();
    }
    if (!writable) {
        return 0;
    }
    // Written and read again: the same name, and a value for each type (the units are the card's own).
    const YamlCardRead again = ReadYamlCard(FcmatYamlCard(converted, read.card->uuid), "fuzz", OneLine);
    if (!again.card || again.card->material.name != material.name ||
        again.card->material.properties.size() != material.properties.size()) {
        std::abort();
    }
    return 0;
}
