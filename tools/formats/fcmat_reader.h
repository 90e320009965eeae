// Reading the material cards of FreeCAD's material libraries (the INI-like .FCMat text): the eight kinds of
// property that a document holds, with their units as the card writes them.
#pragma once

#include "material/imported_material.h"
#include "text/text_decoding.h"

#include <optional>
#include <string_view>

namespace QEL::Tool {

// Why bytes are no card: an empty file, or text without a section and without a Key = value line.
inline constexpr std::string_view kNotACard = "no section and no Key = value line";

// The material of one card's bytes, decoded as DecodeText does; nothing when they hold no section and no
// Key = value line (an empty file, or one that is no card). Its name is [General]'s Name, else fallbackName
// (the file's stem). The notes, given to note as they are found, say what was read otherwise than written,
// given twice, passed over or not understood, with line numbers; the material's own notes stay empty.
std::optional<ImportedMaterial> ReadFcmatCard(std::string_view bytes, std::string_view fallbackName,
                                              TextEncoding encoding, const NoteSink& note);

// The same of text already decoded.
std::optional<ImportedMaterial> ReadFcmatText(std::string_view text, std::string_view fallbackName,
                                              const NoteSink& note);

// A UTF-8 card at once, its notes in the material's notes; with nothing to read, a material without
// properties and a note that says so.
ImportedMaterial ReadFcmatCard(std::string_view bytes, std::string_view fallbackName);

} // namespace QEL::Tool
