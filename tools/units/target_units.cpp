// What check reports about a property alone (its unit, a value no material has) bars it from a target: a
// solver has no units to tell a wrong number by. A value can also be fine in SI and not in the target: too
// large for a double there, or a positive one that the conversion takes to zero.
#include "units/target_units.h"

#include "units/material_findings.h"

#include <cmath>
#include <stdexcept>

namespace QEL::Tool {

TargetUnits::TargetUnits(const SiValues& si, const std::array<std::string, kKnownTypeCount>& units,
                         std::string where)
    : m_si(si), m_where(std::move(where)) {
    for (int type = 0; type < kKnownTypeCount; ++type) {
        const auto slot = static_cast<std::size_t>(type);
        const ut_unit& siUnit = si.SiUnit(type);
        const Unit target = si.Database().Parse(units[slot]);
        if (target != nullptr && HasDimensionOf(*target, siUnit)) {
            m_fromSi[slot] = ConverterBetween(siUnit, *target);
        }
        if (m_fromSi[slot] == nullptr) {
            throw std::runtime_error("the unit database cannot convert " +
                                     std::string(KnownQuantity(type)->siUnit) + " to " + units[slot]);
        }
    }
}

TargetValue TargetUnits::Convert(const KnownProperty& property) const {
    const Quantity& quantity = *KnownQuantity(property.type);
    const std::vector<MaterialFinding> findings = MaterialFindings(&m_si, {property});
    if (!findings.empty()) {
        return {std::nullopt, findings.front().message};
    }
    if (!std::isfinite(property.value)) {
        return {std::nullopt, "the value is not finite"};
    }
    const SiReading reading = m_si.Read(property.type, property.value, property.unit);
    if (!std::isfinite(reading.siValue)) {
        return {std::nullopt, "not finite in SI units"};
    }
    const double value =
        QEL::Tool::Convert(*m_fromSi[static_cast<std::size_t>(property.type)], reading.siValue);
    if (!std::isfinite(value)) {
        return {std::nullopt, "too large for a double " + m_where};
    }
    if (quantity.bound == ValueBound::Positive && value <= 0.0) {
        return {std::nullopt, "too small for a double " + m_where + ": it would be 0"};
    }
    return {value, {}};
}

} // namespace QEL::Tool
