// import: material cards and the table's CSV into documents. With --output-dir each material is written as
// it is read, so that a library of any size is held one material at a time; without it the first is kept
// and the rest only counted, so that several materials for standard output write nothing.
#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/output_files.h"
#include "formats/fcmat_reader.h"
#include "formats/table_csv_reader.h"
#include "material/imported_material.h"
#include "platform/tool_error.h"
#include "text/ascii_case.h"
#include "text/counted.h"
#include "text/output_names.h"
#include "text/text_decoding.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

enum class ImportFormat { Fcmat, Csv }; // in the order of kFormats
constexpr std::string_view kFormats[] = {"fcmat", "csv"};
// What a folder stands for: the files of one format where --from gives it, else those of both.
constexpr std::string_view kExtensions[] = {".FCMat", ".csv"};

struct ImportArguments : OutputArguments {
    std::optional<ImportFormat> from;
    char separator = ',';
    TextEncoding encoding = TextEncoding::Utf8;
};

void SetFrom(Arguments& arguments, std::string_view format) {
    static_cast<ImportArguments&>(arguments).from = static_cast<ImportFormat>(Choice(format, kFormats));
}

void SetSeparator(Arguments& arguments, std::string_view separator) {
    constexpr std::string_view kSeparators[] = {",", ";"};
    static_cast<ImportArguments&>(arguments).separator = kSeparators[Choice(separator, kSeparators)].front();
}

constexpr std::string_view kEncodings[] = {"utf-8", "windows-1252", "latin-1"}; // in TextEncoding's order

void SetEncoding(Arguments& arguments, std::string_view encoding) {
    static_cast<ImportArguments&>(arguments).encoding =
        static_cast<TextEncoding>(Choice(encoding, kEncodings));
}

const Option kOptions[] = {
    {"--from", Choices(kFormats), SetFrom, "the format of every FILE; without it each file's extension says"},
    {"--separator", "SEP", SetSeparator,
     "the CSV's field separator: ',' (the default) or ';', with which a decimal comma is read as a point "
     "(what spreadsheets in many countries save)"},
    {"--encoding", Choices(kEncodings), SetEncoding,
     "what a file without a byte order mark is written in: UTF-8 (the default), Windows' Western European "
     "code page, or ISO 8859-1; a byte order mark says UTF-8, UTF-16 LE or UTF-16 BE whatever this says"},
    OutputDirectoryOption(
        "one document per material into the existing directory DIR, named after the material made safe "
        "(Steel_S235.json; -2, -3 where names collide); without it one material's document goes to standard "
        "output, and several are an error"),
    ForceOption("documents"),
};

const std::string kNotes =
    "With --output-dir a summary ends the run on stderr: how many materials and notes, and which files were\n"
    "written, unchanged or kept. Each document goes to a temporary file in DIR first and is then renamed.\n"
    "Exit status: 0; 1 when there were notes; 2 for bad usage, or when a file could not be read, held no\n"
    "material (an empty card, one without a section or Key = value line, a CSV without a row), or could\n"
    "not be written or was kept (the others are still done).\n"
    "\n"
    "A folder stands for its .FCMat and .csv files, in any letter case (with --from, those of that format\n"
    "alone), at any depth; names that start with '.' are passed over.\n"
    "\n"
    "Example: qel-material import --output-dir materials examples/freecad/*.FCMat\n";

ImportFormat FormatOf(const std::string& command, const ImportArguments& arguments, const std::string& file) {
    if (arguments.from) {
        return *arguments.from;
    }
    if (file == "-") {
        throw ToolError(command + ": standard input has no extension; give --from fcmat or --from csv");
    }
    const std::string extension = FoldAsciiCase(FileExtension(file));
    if (extension == "fcmat") {
        return ImportFormat::Fcmat;
    }
    if (extension == "csv") {
        return ImportFormat::Csv;
    }
    throw ToolError(command + ": '" + file + "': neither .FCMat nor .csv; give --from fcmat or --from csv");
}

int Import(const std::string& command, ImportArguments arguments) {
    CheckOutputOptions(command, arguments);
    const std::span<const std::string_view> extensions =
        arguments.from ? std::span(kExtensions).subspan(static_cast<std::size_t>(*arguments.from), 1)
                       : std::span(kExtensions);
    const std::vector<InputFile> inputs = InputFiles(arguments.files, extensions);
    for (const InputFile& input : inputs) {
        if (input.problem.empty()) {
            FormatOf(command, arguments, input.path); // a usage error before any file is read
        }
    }
    std::optional<DirectoryOutput> output;
    if (!arguments.outputDirectory.empty()) {
        output.emplace(command, arguments);
    }
    OutputFileNames names(".json");
    std::size_t materials = 0;
    std::size_t notes = 0;
    std::string firstDocument; // for standard output
    bool allRead = true;       // every file held a material
    const bool filesRead =
        ForEachInput(command, inputs, [&](const std::string& file, const std::string& bytes) {
            const std::string stem = file == "-" ? std::string() : std::string(FileStem(file));
            const auto note = [&](const std::string& text) {
                PrintDiagnostic(command + ": " + file + ": " + text);
                ++notes;
            };
            const auto take = [&](const ImportedMaterial& material) {
                for (const std::string& text : material.notes) {
                    note(text);
                }
                if (output) {
                    output->Write(names.Next(material.name, stem), DocumentOf(material) + "\n");
                } else if (materials == 0) {
                    firstDocument = DocumentOf(material) + "\n";
                }
                ++materials;
            };
            std::string nothingRead;
            if (FormatOf(command, arguments, file) == ImportFormat::Fcmat) {
                if (const std::optional<ImportedMaterial> material =
                        ReadFcmatCard(bytes, stem, arguments.encoding, note)) {
                    take(*material);
                } else {
                    nothingRead = kNotACard;
                }
            } else {
                nothingRead = ReadTableCsv(
                    bytes, arguments.separator, arguments.encoding,
                    [&](ImportedMaterial&& material) { take(material); }, note);
            }
            if (!nothingRead.empty()) {
                PrintDiagnostic(command + ": " + file + ": " + nothingRead + ": no material");
                allRead = false;
            }
        });
    if (!output) {
        if (materials > 1) {
            throw ToolError(command + ": " + Counted(materials, "material") +
                            ", and only one goes to standard output; give --output-dir DIR");
        }
        PrintOut(firstDocument);
    }
    const bool allWritten = !output || output->Finish(materials, notes);
    if (!filesRead || !allRead || !allWritten) {
        return kExitFailure;
    }
    return notes == 0 ? kExitOk : kExitFindings;
}

} // namespace

extern const Command kImport = {
    "import",
    "imports",
    "documents of the materials in FreeCAD material cards and in CSV as table --csv writes it",
    "has notes",
    {kFiles, kOptions,
     "Reads materials from FreeCAD material cards (.FCMat) and from CSV in the layout that table --csv "
     "writes (.csv), and writes one document per material. The format comes from each file's extension "
     "unless --from gives it, which standard input (no FILE, or \"-\") needs. Units are kept as the "
     "source writes them: check judges them. Notes on what was read otherwise than written, passed over "
     "or not understood go to stderr, one line each.",
     kNotes},
    RunWith<ImportArguments, Import>,
};

} // namespace QEL::Tool
