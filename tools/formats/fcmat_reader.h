// Reading the material cards of FreeCAD's material libraries (the INI-like .FCMat text): the eight kinds of
// property that a document holds, with their units as the card writes them.
#pragma once

#include "material/imported_material.h"

#include <string_view>

namespace QEL::Tool {

// The material of one card's bytes. Its name is [General]'s Name, else fallbackName (the file's stem). Notes
// say what was read otherwise than written, given twice, passed over or not understood, with line numbers.
ImportedMaterial ReadFcmatCard(std::string_view bytes, std::string_view fallbackName);

} // namespace QEL::Tool
