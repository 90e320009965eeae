/*
 * Answers from fixed tables which property type a card key holds, whether a key describes the
 * card, and whether a model does. CardKeys hands out the property table and TypeOfCardKey searches
 * that same table, so the two cannot disagree. The metadata tests search tables private to this
 * file. Comparisons are exact and case-sensitive, and no call changes any state.
 */
#include "formats/card_keys.h"

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

constexpr std::array<std::string_view, 14> kMetadataKeys = {
    "Name",         "AuthorAndLicense", "Author",          "License",
    "Description",  "Father",           "KindOfMaterial",  "Norm",
    "StandardCode", "MaterialNumber",   "ReferenceSource", "SourceURL",
    "ProductURL",   "CardName",
};

constexpr CardModel kMetadataModels[] = {
    {"Father", "9cdda8b6-b606-4778-8f13-3934d8668e67"},
    {"MaterialStandard", "1e2c0088-904a-4537-925f-64064c07d700"},
};

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

} // namespace

const std::array<CardKey, kKnownTypeCount>& CardKeys() {
    static constexpr std::array<CardKey, kKnownTypeCount> kKeys = {{
        {Types::Density, "Density", CardSection::Mechanical},
        {Types::PoissonsRatio, "PoissonRatio", CardSection::Mechanical},
        {Types::ShearModulus, "ShearModulus", CardSection::Mechanical},
        {Types::YieldStrength, "YieldStrength", CardSection::Mechanical},
        {Types::YoungsModulus, "YoungsModulus", CardSection::Mechanical},
        {Types::SpecificHeatCapacity, "SpecificHeat", CardSection::Thermal},
        {Types::ThermalConductivity, "ThermalConductivity", CardSection::Thermal},
        {Types::CoefficientOfThermalExpansion, "ThermalExpansionCoefficient", CardSection::Thermal},
    }};
    return kKeys;
}

std::optional<int> TypeOfCardKey(std::string_view key) {
    for (const CardKey& card : CardKeys()) {
        if (card.key == key) {
            return card.type;
        }
    }
    return std::nullopt;
}

bool IsCardMetadataKey(std::string_view key) {
    // A language code is two capital letters: NameDE, DescriptionPL.
    const bool translated =
        key.size() > 2 && IsAsciiUpper(key[key.size() - 1]) && IsAsciiUpper(key[key.size() - 2]);
    for (const std::string_view metadata : kMetadataKeys) {
        // The whole key is compared first because some untranslated keys end in two capitals
        // themselves: SourceURL would be cut to SourceU and match nothing.
        if (metadata == key || (translated && metadata == key.substr(0, key.size() - 2))) {
            return true;
        }
    }
    return false;
}

bool IsMetadataModel(std::string_view name, std::string_view uuid) {
    for (const CardModel& model : kMetadataModels) {
        // A given UUID decides alone: a model named Father under another UUID is not metadata, and
        // the name counts only when the UUID is empty.
        if (uuid.empty() ? model.name == name : model.uuid == uuid) {
            return true;
        }
    }
    return false;
}

} // namespace QEL::Tool
