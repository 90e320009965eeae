// What the tool knows of a material: its name and its properties of the types 0 to 7, whether the module read
// them from a document or an exchange format's reader from its source.
#pragma once

#include "material/quantities.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <string>
#include <vector>

namespace QEL::Tool {

struct Material {
    std::string name;
    std::vector<KnownProperty> properties; // ascending type order, each type once, units as written
};

// The material of a document's bytes, read by the module's public class as a host reads a carrier.
Material MaterialOf(const std::string& documentBytes);

// The material's document, as write prints one (without its line break).
std::string DocumentOf(const Material& material);

// The document that the module writes for the object, every type it holds included (the module's writer is
// not const).
std::string DocumentOf(MaterialExtensionData::PhysicalMaterialExtensionData2& material);

} // namespace QEL::Tool
