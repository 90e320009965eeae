// normalize: the document as the module's writer writes what its reader read, so that two documents that read
// alike print alike.
#include "commands.h"
#include "document_input.h"
#include "text_output.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <string>
#include <string_view>

namespace QEL::Tool {
namespace {

constexpr std::string_view kHelp = "Usage: qel-material normalize [FILE|-]\n"
                                   "\n"
                                   "Reads a document as the module does and prints, on one line, the "
                                   "document that the module writes for what it\n"
                                   "read: members in their order and spelling, properties in ascending type "
                                   "order, one pair per type, nothing\n"
                                   "after the document. FILE defaults to standard input, as does \"-\".\n"
                                   "\n"
                                   "  --help   this text\n";

} // namespace

// The document is parsed into a material and asked for its content straight away, with nothing
// changed between, so whatever differs from the input comes from the module's reading and writing
// alone.
int RunNormalize(ArgumentCursor& arguments) {
    const InputArguments options = ParseInputArguments(arguments, {});
    // Help returns before the input is read, so it does not wait on standard input.
    if (options.help) {
        PrintOut(kHelp);
        return kExitOk;
    }
    const std::string input = ReadInput(arguments.Command(), options.files.front());
    MaterialExtensionData::PhysicalMaterialExtensionData2 material(CarrierOf(input));
    const UTF8String data = material.AsExtensionDataContent().Data();
    // The length is passed along, so the copy does not depend on a terminating NUL. The newline is
    // added here and is no part of the module's document.
    PrintOut(std::string(data.Value(), data.Length()) + "\n");
    return kExitOk;
}

} // namespace QEL::Tool
