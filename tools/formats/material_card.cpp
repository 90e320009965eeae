#include "formats/material_card.h"

#include "formats/fcmat_reader.h"

namespace QEL::Tool {

MaterialCard ReadMaterialCard(std::string_view bytes, std::string_view fallbackName, TextEncoding encoding,
                              const NoteSink& note) {
    DecodedText decoded = DecodeText(bytes, encoding);
    for (const std::string& decodingNote : decoded.notes) {
        note(decodingNote);
    }
    MaterialCard card;
    if (!IsYamlCardText(decoded.text)) {
        card.material = ReadFcmatText(decoded.text, fallbackName, note);
        if (!card.material) {
            card.failure = kNotACard;
        }
        return card;
    }
    card.yaml = true;
    YamlCardRead read = ReadYamlCard(decoded.text, fallbackName, note);
    if (!read.card) {
        card.failure = std::move(read.failure);
        return card;
    }
    card.material = std::move(read.card->material);
    card.uuid = std::move(read.card->uuid);
    card.parent = std::move(read.card->parent);
    return card;
}

} // namespace QEL::Tool
