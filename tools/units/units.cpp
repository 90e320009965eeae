// The UDUNITS-2 calls. Its error messages go nowhere (ut_ignore): it would print them on stderr for every
// text that does not parse, and the tool says what went wrong itself, once, in its own words.
#include "units/units.h"

#include "platform/environment.h"

#include <udunits2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace QEL::Tool {
namespace {

std::string DatabaseProblem(ut_status readStatus, int error) {
    ut_status pathStatus = UT_SUCCESS;
    const char* path = ut_get_path_xml(nullptr, &pathStatus);
    std::string problem = "cannot read the unit database '" + std::string(path != nullptr ? path : "") + "'";
    if (pathStatus == UT_OPEN_ENV) {
        problem += " (named by " + std::string(kUnitDatabaseVariable) + ")";
    }
    if (readStatus == UT_PARSE) {
        return problem + ": not a unit database";
    }
    if (error != 0) {
        return problem + ": " + std::strerror(error);
    }
    return problem + ": UDUNITS-2 status " + std::to_string(static_cast<int>(readStatus));
}

} // namespace

void UnitDeleter::operator()(ut_unit* unit) const { ut_free(unit); }

void ConverterDeleter::operator()(cv_converter* converter) const { cv_free(converter); }

UnitDatabase::UnitDatabase() {
    ut_set_error_message_handler(ut_ignore);
    // An empty value names no file (a shell's "UDUNITS2_XML_PATH= cmd"), yet UDUNITS-2 would try to open "".
    // Without it UDUNITS-2 reads its default database, as for an unset one.
    if (const char* named = std::getenv(kUnitDatabaseVariable); named != nullptr && *named == '\0') {
        SetEnvironmentValue(kUnitDatabaseVariable, nullptr);
    }
    errno = 0;
    m_system = ut_read_xml(nullptr);
    if (m_system == nullptr) {
        const int error = errno;
        m_problem = DatabaseProblem(ut_get_status(), error);
    }
}

UnitDatabase::~UnitDatabase() { ut_free_system(m_system); }

Unit UnitDatabase::Parse(std::string_view text) const {
    if (m_system == nullptr) {
        return nullptr;
    }
    const std::string terminated(text);
    return Unit(ut_parse(m_system, terminated.c_str(), UT_UTF8));
}

namespace {

std::string FormatDefinition(const ut_unit& unit, unsigned encoding) {
    std::vector<char> buffer(128);
    for (;;) {
        const int length = ut_format(&unit, buffer.data(), buffer.size(), UT_DEFINITION | encoding);
        if (length < 0) {
            return "?";
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(static_cast<std::size_t>(length) + 1);
    }
}

} // namespace

std::string Definition(const ut_unit& unit) { return FormatDefinition(unit, UT_UTF8); }

std::string AsciiDefinition(const ut_unit& unit) { return FormatDefinition(unit, UT_ASCII); }

bool HasDimensionOf(const ut_unit& unit, const ut_unit& reference) {
    // A logarithmic unit cannot be divided: then it has no plain dimension to compare.
    const Unit quotient(ut_divide(&unit, &reference));
    return quotient != nullptr && ut_is_dimensionless(quotient.get()) != 0;
}

Converter ConverterBetween(const ut_unit& from, const ut_unit& to) {
    // UDUNITS-2 takes the units as non-const but does not change them.
    return Converter(ut_get_converter(const_cast<ut_unit*>(&from), const_cast<ut_unit*>(&to)));
}

double Convert(const cv_converter& converter, double value) { return cv_convert_double(&converter, value); }

} // namespace QEL::Tool
