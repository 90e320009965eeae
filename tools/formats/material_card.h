// FreeCAD's material cards in either form, told apart by their content: the old INI-like form (FreeCAD
// until 0.21) and the YAML form of FreeCAD 1.x, which a .FCMat file may hold alike.
#pragma once

#include "formats/fcmat_yaml_reader.h"
#include "material/imported_material.h"
#include "text/text_decoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

struct MaterialCard {
    std::optional<ImportedMaterial> material; // its own properties; nothing when it cannot be read
    std::string failure;                      // then why
    bool yaml = false;
    std::string uuid; // of a YAML card, where it gives one
    std::optional<CardParent> parent;
};

// The card of the bytes, decoded as DecodeText does before either form is read; its notes go to note as they
// are found. A YAML card with a parent says whether it lacks properties only once it has inherited.
MaterialCard ReadMaterialCard(std::string_view bytes, std::string_view fallbackName, TextEncoding encoding,
                              const NoteSink& note);

} // namespace QEL::Tool
