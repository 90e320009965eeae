/*
 * Decodes a card's bytes once, lets the decoded text decide between the INI-like and the YAML
 * reader, and brings either result into one MaterialCard, in which a missing material goes with a
 * failure.
 */
#include "formats/material_card.h"

#include "formats/fcmat_reader.h"

namespace QEL::Tool {

MaterialCard ReadMaterialCard(std::string_view bytes, std::string_view fallbackName, TextEncoding encoding,
                              const NoteSink& note) {
    const std::string text = DecodeText(bytes, encoding, note);
    MaterialCard card;
    if (!IsYamlCardText(text)) {
        card.material = ReadFcmatText(text, fallbackName, note);
        if (!card.material) {
            card.failure = kNotACard;
        }
        return card;
    }
    // Set before reading, so a YAML card that fails is still reported as YAML.
    card.yaml = true;
    YamlCardRead read = ReadYamlCard(text, fallbackName, note);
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
