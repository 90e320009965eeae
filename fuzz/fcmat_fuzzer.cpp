// Fuzz target for the material card reader: any bytes, read in each encoding, give a material whose
// properties are of the eight types, each once and in order, with finite values, or nothing to read; whose
// notes are one line each; and whose document the module's writer writes.
#include "formats/fcmat_reader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QEL::Tool::TextEncoding;
    const std::string_view card(reinterpret_cast<const char*>(data), size);
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::Latin1}) {
        const std::optional<QEL::Tool::ImportedMaterial> material =
            QEL::Tool::ReadFcmatCard(card, "fuzz", encoding, [](const std::string& note) {
                if (note.find_first_of("\r\n") != std::string::npos) {
                    std::abort();
                }
            });
        if (!material) {
            continue;
        }
        int previous = -1;
        for (const QEL::Tool::KnownProperty& property : material->properties) {
            if (property.type <= previous || property.type > 7 || !std::isfinite(property.value)) {
                std::abort();
            }
            previous = property.type;
        }
        if (QEL::Tool::DocumentOf(*material).empty()) {
            std::abort();
        }
    }
    return 0;
}
