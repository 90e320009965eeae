// write: the document of a material given on the command line, made by the module's writer.
#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/help_texts.h"
#include "cli/output.h"
#include "material/host_text.h"
#include "material/material.h"
#include "material/quantities.h"
#include "platform/tool_error.h"
#include "text/columns.h"
#include "text/counted.h"
#include "units/material_findings.h"
#include "units/units_build.h"

#include "src/material_extension_data/document_reader.h"
#include <material_extension_data/physical_material_extension_data2.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

using MaterialExtensionData::PhysicalMaterialExtensionData2;
using MaterialExtensionData::PhysicalMaterialProperty;

// Builds a material from the command line and prints its document. The option setters change the
// material held in WriteArguments one option at a time; Write then has JudgeUnits look at the
// finished material and prints it. Standard output stays untouched until JudgeUnits has returned,
// so an exception from it leaves no partial document. Findings about units go out as diagnostics,
// apart from the document.
constexpr std::string_view kExample =
    "Example: qel-material write --name Steel --property density=7850:kg/m^3 --property 3=45:'W/(m K)'\n"
    "\n";

// Only the paragraph goes through WrappedText; the example's line breaks are set by hand. Its 1000
// arises because "mK" is read as millikelvin: one watt per 0.001 kelvin is 1000 watts per kelvin,
// and the metre is missing from the dimension.
const std::string kUnitsHelp =
    WrappedText(
        "Units of types " + KnownTypes() +
            " are read with the UDUNITS-2 database: one that does not parse, has another dimension than "
            "the quantity or is missing where the quantity has a dimension gets one line on stderr, with "
            "a hint where a known rewrite of it fits (did you mean \"W/(m K)\"?). When the database "
            "cannot be read, that is said once.",
        kHelpLineWidth) +
    "\n"
    "Example: qel-material write --strict --property 'thermal-conductivity=45:W/mK'\n"
    "         qel-material: write: thermal-conductivity: unit \"W/mK\" reads as 1000 "
    "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9 (1000\n"
    "         m2.kg.s-3.K-1), not of the dimension of W/(m K); did you mean \"W/(m K)\"?\n"
    "         qel-material: write: --strict: 1 unit does not fit its quantity; nothing written\n";

constexpr std::string_view kUnitsHelpWithoutUnits =
    "This qel-material was built without UDUNITS-2, so it reads no units: it says once on stderr that they\n"
    "were not checked, and --strict refuses.\n";

// Copies kUnitsHelp while it is initialised itself, so it must stay below it.
const std::string kNotes =
    std::string(kExample) + (kBuiltWithUnits ? kUnitsHelp : std::string(kUnitsHelpWithoutUnits));

// The unit findings of what is about to be written: warnings, or with --strict the reason to write nothing.
void JudgeUnits(const std::string& command, const PhysicalMaterialExtensionData2& material, bool strict) {
    const CommandUnits units(strict ? UnitsNeed::Required : UnitsNeed::WarnWhenAbsent,
                             command +
                                 (strict ? ": --strict: units cannot be checked" : ": units not checked"));
    // Without --strict, an unavailable database does not stop the command: there is nothing to
    // judge with, and Write goes on to print the document.
    if (units.Si() == nullptr) {
        return;
    }
    // The findings come from the material as stored, not from the arguments, so a repeated
    // property that was not kept gets none.
    const std::vector<MaterialFinding> findings = UnitFindings(*units.Si(), KnownProperties(material));
    for (const MaterialFinding& finding : findings) {
        PrintDiagnostic(command + ": " + FindingText(finding));
    }
    // Tested after the loop, so that --strict reports all the misfits and not just the first
    // before it gives up.
    if (strict && !findings.empty()) {
        throw ToolError(
            command + ": --strict: " +
            Counted(findings.size(), "unit does not fit its quantity", "units do not fit their quantities") +
            "; nothing written");
    }
}

// TYPE=VALUE[:UNIT]. VALUE never holds a ':', so the first ':' after the '=' starts the unit, which may hold
// more.
void AddProperty(PhysicalMaterialExtensionData2& material, std::string_view argument) {
    // For "3=45:W/(m K)" equals is 1, rest is "45:W/(m K)" and colon is 2, which gives the value
    // "45" and the unit "W/(m K)". A later '=' stays part of the unit.
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        throw ToolError("expected TYPE=VALUE[:UNIT]");
    }
    const std::string_view typeText = argument.substr(0, equals);
    const std::string_view rest = argument.substr(equals + 1);
    const std::size_t colon = rest.find(':');
    const std::string_view valueText = rest.substr(0, colon);
    // The case without a colon needs its own branch: npos + 1 wraps round to 0, so "3=45" would
    // otherwise get "45" as its unit. The value needs no such care, since substr(0, npos) is the
    // whole text.
    const std::string_view unitText =
        colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);

    const std::optional<int> type = ParsePropertyType(typeText);
    if (!type) {
        throw ToolError("type '" + std::string(typeText) +
                        "' is neither a 32-bit whole number nor a quantity name");
    }
    double value = 0.0;
    const char* end = valueText.data() + valueText.size();
    const auto [stop, error] = std::from_chars(valueText.data(), end, value);
    // stop must reach the end, so "45kg" is refused although it starts with a number. An
    // out-of-range result passes for now, as "1e400" is well formed; "1e400x" fails here.
    if (valueText.empty() || (error != std::errc() && error != std::errc::result_out_of_range) ||
        stop != end) {
        throw ToolError("value '" + std::string(valueText) + "' is not a number");
    }
    if (error == std::errc::result_out_of_range) {
        // from_chars stores nothing then. What the document's reader makes of the same digits is what a
        // host would get back: an overflow becomes an infinity and is refused below, an underflow the
        // nearest double (zero or a subnormal), which is stored.
        const std::string terminated(valueText);
        // valueText is a view into the argument and may be followed by ":UNIT", so the copy
        // supplies the terminator that a C string needs. "1e400" comes back as infinity and
        // "1e-400" as 0.
        value = MaterialExtensionData::ReadDocumentNumber(terminated.c_str());
        if (std::isinf(value)) {
            throw ToolError("value '" + terminated + "' is out of the range of a double");
        }
    }
    // JSON has no infinity or NaN: the document would hold null, which reads back as 0. Refuse rather than
    // lose it.
    if (!std::isfinite(value)) {
        // from_chars accepts "inf" and "nan" without an error, so those texts get as far as this
        // test.
        throw ToolError("value '" + std::string(valueText) + "' is not finite");
    }
    PhysicalMaterialProperty property;
    property.physicalMaterialValue = value;
    property.physicalMaterialUnit = FromUtf8(unitText);
    // Types outside the known quantities are stored too. Only their units go unjudged.
    material.SetMaterialProperty(static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(*type),
                                 property);
}

// Derives from Arguments because the option setters receive that base, and carries the material
// that they fill in.
struct WriteArguments : Arguments {
    bool strict = false;
    PhysicalMaterialExtensionData2 material;
};

// The downcast is valid only because RunWith is given WriteArguments for this command. Using these
// setters with another argument struct would be undefined behaviour.
void SetName(Arguments& arguments, std::string_view name) {
    static_cast<WriteArguments&>(arguments).material.SetMaterialName(FromUtf8(name));
}

// AddProperty throws on a malformed argument, which happens while options are being applied,
// before any unit is judged.
void SetProperty(Arguments& arguments, std::string_view property) {
    AddProperty(static_cast<WriteArguments&>(arguments).material, property);
}

const Option kOptions[] = {
    {"--strict", "", SetFlag<WriteArguments, &WriteArguments::strict>,
     "a unit of types " + KnownTypes() +
         " that does not fit its quantity is an error (exit status 2, nothing written); "
         "without it a warning on stderr"},
    {"--name", "NAME", SetName, "the material's name (empty without it; the last one given counts)"},
    {"--property", "TYPE=VALUE[:UNIT]", SetProperty,
     "a property; TYPE is a whole number or one of " + QuantityNames(", ") + " (types " + KnownTypes() +
         "); VALUE is a finite number with '.' as decimal point (beyond the range of a double it is refused; "
         "too small for one, it is stored as the nearest double, 0 or a subnormal, as the reader reads it); "
         "UNIT is the rest, empty without it. Of properties of one type the first one given is kept.",
     true},
};

// JudgeUnits takes the material as const, so a unit that only draws a warning is written just as
// it was given.
int Write(const std::string& command, WriteArguments options) {
    JudgeUnits(command, options.material, options.strict);
    PrintOut(DocumentOf(options.material) + "\n");
    return kExitOk;
}

} // namespace

// No option is required: with none given, Write prints the document of a default-constructed
// material.
extern const Command kWrite = {
    "write",
    "writes",
    "print the document of a material given on the command line; warn about units that do not fit their "
    "quantity (--strict: refuse)",
    "",
    {kNoFile, kOptions,
     "Prints the document (one line) of a material with this name and these properties. Names and units "
     "are UTF-8.",
     kNotes},
    RunWith<WriteArguments, Write>,
};

} // namespace QEL::Tool
