// A deck's elastic block holds E and ν alone: ν comes from the shear modulus where only that is given, and a
// shear modulus beside both is left out, said in a note when an isotropic material would not have it.
#include "formats/material_export.h"

#include "formats/calculix_deck.h"
#include "formats/fcmat_keys.h"
#include "formats/fcmat_writer.h"
#include "formats/fcmat_yaml_writer.h"
#include "platform/tool_error.h"
#include "text/escaping.h"
#include "text/output_names.h"
#include "units/material_findings.h"
#include "units/target_units.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <unordered_set>

namespace QEL::Tool {
namespace {

// A card without a name, in either form, is read as named after its file: an empty name does not come back.
constexpr std::string_view kNamedAfterItsFile = "; import names a card without a name after its file";

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

// Every property of the material in the target's units, or the refusals of those that cannot go there.
ConvertedMaterial Converted(const ExportMaterial& source, const TargetUnits& units, ExportResult& result) {
    // All values start empty, and a property that is skipped or refused leaves its place so.
    ConvertedMaterial converted{source.material.name, source.file, {}, false};
    for (const KnownProperty& property : source.material.properties) {
        // This test comes before the type serves as an index and before the quantity's name is
        // read through the pointer.
        if (KnownQuantity(property.type) == nullptr) {
            continue; // no quantity, so nothing a target holds
        }
        TargetValue value = units.Convert(property);
        // A refusal does not end the loop: the result lists every property that cannot be
        // converted, not just the first.
        if (!value.value) {
            result.refusals.push_back(
                {source.file, std::string(KnownQuantity(property.type)->name), std::move(value.why)});
            continue;
        }
        // Of two properties of one type, the later one stays.
        converted.values[static_cast<std::size_t>(property.type)] = value.value;
    }
    return converted;
}

void Note(ExportResult& result, const std::string& file, const std::string& text) {
    result.notes.push_back(file + ": " + text);
}

// What the deck's elastic block gets, and what a reader of the deck should know about the moduli.
void SettleElastic(const ExportMaterial& source, const SiValues& si, ConvertedMaterial& converted,
                   ExportResult& result) {
    // These are references into converted, so what is set or reset below is what the deck gets.
    auto& values = converted.values;
    auto& youngs = values[Types::YoungsModulus];
    auto& poisson = values[Types::PoissonsRatio];
    auto& shear = values[Types::ShearModulus];
    if (youngs && !poisson && shear) {
        // From G = E / (2 (1 + ν)). With E = 210000 and G = 80000 this is 210000 / 160000 - 1 =
        // 0.3125; E and G must be in the same unit for the ratio to hold.
        const double derived = *youngs / (2.0 * *shear) - 1.0;
        // The derived ratio has to pass the same findings as a given one before it is used; on any
        // finding ν stays empty and a note says why.
        const std::vector<MaterialFinding> findings =
            MaterialFindings(&si, {KnownProperty{Types::PoissonsRatio, derived, ""}});
        if (findings.empty()) {
            poisson = derived;
            converted.poissonsRatioDerived = true;
        } else {
            Note(result, source.file,
                 "no *ELASTIC: Poisson's ratio derived from the moduli, E / (2 G) - 1: " +
                     FindingText(findings.front()));
        }
    } else if (youngs && poisson && shear) {
        // The findings get the source's own properties with their own units, not the converted
        // values, and only the three moduli, so that nothing about density or the thermal values
        // is said here.
        std::vector<KnownProperty> moduli;
        for (const KnownProperty& property : source.material.properties) {
            if (property.type == Types::YoungsModulus || property.type == Types::PoissonsRatio ||
                property.type == Types::ShearModulus) {
                moduli.push_back(property);
            }
        }
        // These findings are notes and no refusals: E and ν still go into the deck.
        for (const MaterialFinding& finding : MaterialFindings(&si, moduli)) {
            Note(result, source.file,
                 "the shear modulus is not written (E and ν are): " + FindingText(finding));
        }
    }
    // Taken before the reset, after which shear is empty and this would be false each time; the
    // material would then get a second note, saying wrongly that it has no shear modulus.
    const bool derivationFailed = youngs && !poisson && shear;
    // Reset whatever the case, so that no shear modulus reaches the deck.
    shear.reset();
    if (derivationFailed) {
        return;
    }
    // A ratio derived above counts as given here, so such a material gets no note.
    if (youngs && !poisson) {
        Note(result, source.file,
             "no *ELASTIC: Young's modulus without Poisson's ratio or the shear modulus");
    } else if (!youngs && poisson) {
        // A shear modulus beside ν changes nothing: E is not derived from the two.
        Note(result, source.file, "no *ELASTIC: Poisson's ratio without Young's modulus");
    } else if (!youngs) {
        // Also reached by a material with a shear modulus alone, or with density alone.
        Note(result, source.file, "no *ELASTIC: neither Young's modulus nor Poisson's ratio");
    }
}

bool HasAny(const ConvertedMaterial& material) {
    for (const auto& value : material.values) {
        if (value) {
            return true;
        }
    }
    return false;
}

} // namespace

Exporter::Exporter(const SiValues& si) : m_si(si) {}

ExportResult Exporter::ToCalculix(const std::vector<ExportMaterial>& materials,
                                  const UnitSystem& system) const {
    // Indexed by property type, as the values of a ConvertedMaterial are.
    std::array<std::string, kKnownTypeCount> units;
    for (int type = 0; type < kKnownTypeCount; ++type) {
        units[static_cast<std::size_t>(type)] = SystemUnit(system, type);
    }
    const TargetUnits target(m_si, units, "in " + std::string(system.name));
    ExportResult result;
    std::vector<ConvertedMaterial> converted;
    converted.reserve(materials.size());
    for (const ExportMaterial& source : materials) {
        converted.push_back(Converted(source, target, result));
        // Asked before SettleElastic resets the shear modulus: a material with that alone is told
        // what its elastic block lacks, while one with nothing gets the single note below. Refused
        // values count as absent here.
        if (HasAny(converted.back())) {
            SettleElastic(source, m_si, converted.back(), result);
        } else {
            Note(result, source.file, "no property that a deck holds");
        }
    }
    // All materials share one deck, so one refusal in any of them keeps the whole deck back; the
    // notes are returned all the same.
    if (result.refusals.empty()) {
        result.outputs.push_back({"", CalculixDeck(converted, system)});
    }
    return result;
}

ExportResult Exporter::ToFcmat(const std::vector<ExportMaterial>& materials) const {
    return ToCards(materials, false);
}

ExportResult Exporter::ToFcmatYaml(const std::vector<ExportMaterial>& materials) const {
    return ToCards(materials, true);
}

ExportResult Exporter::ToCards(const std::vector<ExportMaterial>& materials, bool yaml) const {
    const TargetUnits target(m_si, yaml ? FcmatYamlUnits() : FcmatUnits(), "in a card's units");
    ExportResult result;
    OutputFileNames names(".FCMat");
    std::unordered_set<std::string> uuidNames; // each name and "name#2" ... once
    for (const ExportMaterial& source : materials) {
        const ConvertedMaterial converted = Converted(source, target, result);
        // Only a note: the card is written even without a property.
        if (!HasAny(converted)) {
            Note(result, source.file, "no property that a card holds");
        }
        std::string card;
        if (source.material.name.empty()) {
            Note(result, source.file, "no name" + std::string(kNamedAfterItsFile));
        }
        if (yaml) {
            std::string uuidName = source.material.name;
            // Counts on until the name is new in this run. Three materials named "Steel" take
            // "Steel", "Steel#2" and "Steel#3"; one really named "Steel#2" after them finds that
            // taken and gets "Steel#2#2". The order of the materials thus decides which UUID each
            // gets.
            for (std::size_t occurrence = 2; !uuidNames.insert(uuidName).second; ++occurrence) {
                uuidName = source.material.name + "#" + std::to_string(occurrence);
            }
            // Only the UUID comes from the numbered name; the card itself keeps the material's
            // own.
            card = FcmatYamlCard(converted, FcmatYamlUuid(uuidName));
        } else {
            // The card's name may differ from the material's, and may even become empty, in which
            // case the note adds what import will do.
            if (const std::string name = FcmatName(source.material.name); name != source.material.name) {
                Note(result, source.file,
                     "name " + QuoteText(source.material.name) + " is written as " + QuoteText(name) +
                         ", as a card line can hold it" +
                         std::string(name.empty() ? kNamedAfterItsFile : ""));
            }
            card = FcmatCard(converted);
        }
        result.outputs.push_back({names.Next(source.material.name, FileStem(source.file)), std::move(card)});
    }
    // Cleared only after the loop, so that refusals and notes of all materials are gathered before
    // the cards are dropped.
    if (!result.refusals.empty()) {
        result.outputs.clear();
    }
    return result;
}

} // namespace QEL::Tool
