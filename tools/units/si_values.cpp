// Reading a unit text as a datasheet writes it. UDUNITS-2 needs some help at the edges: it reads the empty
// text as the dimensionless one, it refuses the blanks and tabs around a unit, it reads "/K" (the module's
// own constant for thermal expansion) as nothing, and it stops quietly at bytes that are not UTF-8 ("kg\xff"
// reads as kg), and a long text costs it time out of all proportion, so those texts are settled before it
// sees them. A value converted is checked for overflow each time, since that depends on the value.
#include "units/si_values.h"

#include "material/quantities.h"
#include "numbers/number_format.h"
#include "text/trimming.h"
#include "text/utf8_sequence.h"

#include <cmath>
#include <stdexcept>

namespace QEL::Tool {
namespace {

// Valid UTF-8 without control characters (C0, DEL, C1): the only texts handed to UDUNITS-2.
bool IsPlainUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = NextUtf8Sequence(text, i);
        if (!IsWellFormed(sequence) || IsControlCode(sequence.code)) {
            return false;
        }
        i += sequence.length;
    }
    return true;
}

} // namespace

std::string_view FitWord(UnitFit fit) {
    switch (fit) {
    case UnitFit::Fits:
        return "";
    case UnitFit::Empty:
        return "empty";
    case UnitFit::Unparsed:
    case UnitFit::TooLong:
        return "unparsed";
    case UnitFit::Dimension:
        return "dimension";
    case UnitFit::Overflow:
        return "overflow";
    }
    return "";
}

std::string SiValueText(double siValue, const Quantity& quantity) {
    return WithSiUnit(FormatConverted(siValue), quantity);
}

SiValues::SiValues(const UnitDatabase& database) : m_database(database) {
    for (int type = 0; type < kKnownTypeCount; ++type) {
        Unit& unit = m_siUnits[static_cast<std::size_t>(type)];
        unit = database.Parse(KnownQuantity(type)->siUnit);
        if (unit == nullptr) {
            // Only a database that lacks the SI units themselves gets here.
            throw std::runtime_error("the unit database does not know " +
                                     std::string(KnownQuantity(type)->siUnit));
        }
    }
}

SiValues::UnitReading SiValues::ReadUnit(int type, std::string_view unit) const {
    const ut_unit& si = *m_siUnits[static_cast<std::size_t>(type)];
    UnitReading reading;
    const std::string_view text = TrimBlanks(unit);
    if (text.empty()) {
        // Only a dimensionless quantity may go without a unit.
        if (IsDimensionless(*KnownQuantity(type))) {
            reading.fit = UnitFit::Fits;
            reading.toSi = ConverterBetween(si, si);
        } else {
            reading.fit = UnitFit::Empty;
        }
        return reading;
    }
    if (text.size() > kUnitTextLimit) {
        reading.fit = UnitFit::TooLong;
        return reading;
    }
    if (!IsPlainUtf8(text)) {
        return reading;
    }
    const Unit parsed =
        text.front() == '/' ? m_database.Parse("1" + std::string(text)) : m_database.Parse(text);
    if (parsed == nullptr) {
        return reading;
    }
    if (HasDimensionOf(*parsed, si)) {
        reading.toSi = ConverterBetween(*parsed, si);
    }
    if (reading.toSi == nullptr) {
        reading.fit = UnitFit::Dimension;
        reading.definition = Definition(*parsed);
        reading.asciiDefinition = AsciiDefinition(*parsed);
        return reading;
    }
    reading.fit = UnitFit::Fits;
    return reading;
}

SiReading SiValues::Read(int type, double value, std::string_view unit) const {
    auto& known = m_read[static_cast<std::size_t>(type)];
    std::string key(unit);
    auto found = known.find(key);
    if (found == known.end()) {
        found = known.emplace(std::move(key), ReadUnit(type, unit)).first;
    }
    const UnitReading& reading = found->second;
    SiReading result;
    result.fit = reading.fit;
    result.definition = reading.definition;
    result.asciiDefinition = reading.asciiDefinition;
    if (reading.fit == UnitFit::Fits) {
        result.siValue = Convert(*reading.toSi, value);
        // A value that is not finite as stored is the reader's to report; one that becomes so is ours.
        if (std::isfinite(value) && !std::isfinite(result.siValue)) {
            result.fit = UnitFit::Overflow;
        }
    }
    return result;
}

} // namespace QEL::Tool
