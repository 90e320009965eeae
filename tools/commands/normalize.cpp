// normalize: the document as the module's writer writes what its reader read, so that two documents that read
// alike print alike.
#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "material/carrier.h"
#include "material/material.h"
#include "platform/tool_error.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <string>
#include <string_view>

namespace QEL::Tool {

namespace {

int Normalize(const std::string& command, Arguments options) {
    const std::string input = ReadInput(command, options.files.front());
    MaterialExtensionData::PhysicalMaterialExtensionData2 material(CarrierOf(input));
    PrintOut(DocumentOf(material) + "\n");
    return kExitOk;
}

} // namespace

extern const Command kNormalize = {
    "normalize",
    "normalises",
    "print the document as the module writes what it read",
    "",
    {kOneFile,
     {},
     "Reads a document as the module does and prints, on one line, the document that the module writes "
     "for what it read: members in their order and spelling, properties in ascending type order, one pair "
     "per type, nothing after the document. FILE defaults to standard input, as does \"-\".",
     ""},
    RunWith<Arguments, Normalize>,
};

} // namespace QEL::Tool
