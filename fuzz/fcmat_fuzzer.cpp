// Fuzz target for the material card reader: any bytes give a material whose properties are of the eight
// types, each once and in order, with finite values; whose notes are one line each; and whose document the
// module's writer writes.
#include "formats/fcmat_reader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view card(reinterpret_cast<const char*>(data), size);
    const QEL::Tool::ImportedMaterial material = QEL::Tool::ReadFcmatCard(card, "fuzz");
    int previous = -1;
    for (const QEL::Tool::KnownProperty& property : material.properties) {
        if (property.type <= previous || property.type > 7 || !std::isfinite(property.value)) {
            std::abort();
        }
        previous = property.type;
    }
    for (const std::string& note : material.notes) {
        if (note.find_first_of("\r\n") != std::string::npos) {
            std::abort();
        }
    }
    if (QEL::Tool::DocumentOf(material).empty()) {
        std::abort();
    }
    return 0;
}
