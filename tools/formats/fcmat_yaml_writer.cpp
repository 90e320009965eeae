// Keys go plain and every value double-quoted, as the program's own cards have them; the emitter quotes a key
// or escapes a value wherever the text needs it.
#include "formats/fcmat_yaml_writer.h"

#include "formats/fcmat_keys.h"
#include "formats/name_based_uuid.h"
#include "formats/yaml_emitter.h"
#include "numbers/rounded_numbers.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <vector>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

// A mapping takes its scalars by turns as key and value, so the two calls belong together and in
// this order.
void Value(YamlEmitter& emitter, std::string_view key, std::string_view value) {
    emitter.Scalar(key, YamlStyle::Plain);
    emitter.Scalar(value, YamlStyle::DoubleQuoted);
}

// One model of the keys of a section that the material has values of.
void Model(YamlEmitter& emitter, const CardModel& model, std::string_view section,
           const ConvertedMaterial& material) {
    emitter.Scalar(model.name, YamlStyle::Plain);
    emitter.BeginMapping();
    emitter.Scalar("UUID", YamlStyle::Plain);
    // Single quotes here, where Value would give double ones.
    emitter.Scalar(model.uuid, YamlStyle::SingleQuoted);
    // The order of FcmatKeys() is the order of the lines in the card, and values of other sections
    // are left for their own model.
    for (const FcmatKey& key : FcmatKeys()) {
        const auto& value = material.values[static_cast<std::size_t>(key.type)];
        if (key.section != section || !value) {
            continue;
        }
        std::string text = FormatRounded(*value);
        // Poisson's ratio is a pure number, so it gets neither a unit nor the space before one.
        if (key.type != Types::PoissonsRatio) {
            text += " " + FcmatYamlUnits()[static_cast<std::size_t>(key.type)];
        }
        Value(emitter, key.key, text);
    }
    emitter.EndMapping();
}

// The type in besides does not count; nullopt is unequal to each key's type, so with it any value
// of the section is enough.
bool HasAny(const ConvertedMaterial& material, std::string_view section, std::optional<int> besides) {
    for (const FcmatKey& key : FcmatKeys()) {
        if (key.section == section && key.type != besides &&
            material.values[static_cast<std::size_t>(key.type)]) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string FcmatYamlCard(const ConvertedMaterial& material, std::string_view uuid) {
    YamlEmitter emitter;
    emitter.BeginMapping();
    emitter.Scalar("General", YamlStyle::Plain);
    emitter.BeginMapping();
    Value(emitter, "UUID", uuid);
    Value(emitter, "Name", material.name);
    emitter.EndMapping();
    emitter.Scalar("Models", YamlStyle::Plain);
    emitter.BeginMapping();
    // Density with Young's modulus takes the first branch, and Model then writes both, as both are
    // in the section; density alone fails here and takes the second; no mechanical value at all
    // gives neither model.
    if (HasAny(material, "Mechanical", Types::Density)) {
        Model(emitter, kLinearElasticModel, "Mechanical", material);
    } else if (HasAny(material, "Mechanical", std::nullopt)) {
        Model(emitter, kDensityModel, "Mechanical", material);
    }
    if (HasAny(material, "Thermal", std::nullopt)) {
        Model(emitter, kThermalModel, "Thermal", material);
    }
    // Closes Models, then the card's outermost mapping; both must be closed before Finish.
    emitter.EndMapping();
    emitter.EndMapping();
    // libyaml emits no comments, so the start marker and the comment line are put before its text
    // by hand.
    return "---\n# exported by qel-material\n" + emitter.Finish();
}

std::string FcmatYamlUuid(std::string_view name) { return NameBasedUuid(MaterialNameSpace(), name); }

} // namespace QEL::Tool
