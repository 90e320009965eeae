// check: what the module's reader passes over or defaults in a document, one line per finding. The module
// reads silently; here its reader runs with an observer that puts into words each thing it reports, so what
// check says is what the reader did.
#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/help_texts.h"
#include "cli/input.h"
#include "cli/output.h"
#include "material/host_text.h"
#include "material/quantities.h"
#include "numbers/number_format.h"
#include "platform/tool_error.h"
#include "text/counted.h"
#include "text/escaping.h"
#include "units/material_findings.h"

#include "src/material_extension_data/document_format.h"
#include "src/material_extension_data/document_reader.h"

#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

// Runs the module's reader over each input with a FindingPrinter as its observer, then judges the
// properties the reader stored, and prints both as lines of text. Check sets up the units and the
// inputs and hands each document's bytes to CheckDocument, where the printer's callbacks append to
// one list that is taken once reading has ended. A document's lines therefore come in two runs:
// the reader's reports in the order they arrived, then the findings on stored values. Small
// helpers turn node kinds, offsets and raw bytes into words fit for one line. The exit status
// rests on whether a line was produced, unless a file could not be read, which outranks it.
struct CheckArguments : Arguments {
    // False means units are wanted. Check turns true into UnitsNeed::Off, which also keeps quiet
    // about a database that is absent.
    bool noUnits = false;
};

const Option kOptions[] = {
    {"--no-units", "", SetFlag<CheckArguments, &CheckArguments::noUnits>,
     "leave out what the units say, and the values judged with them but for those that need no conversion"},
};

const std::string kNotes = "Example: qel-material check examples/wrong-units.json\n";

using MaterialExtensionData::ItemKind;
using MaterialExtensionData::kNameMember;
using MaterialExtensionData::kPropertiesMember;
using MaterialExtensionData::kUnitMember;
using MaterialExtensionData::kValueMember;

// The words carry their article because callers set them straight into a sentence, as in "key is a
// string, not a number".
std::string KindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::False:
        return "false";
    case ItemKind::True:
        return "true";
    case ItemKind::Null:
        return "null";
    case ItemKind::Number:
        return "a number";
    case ItemKind::String:
        return "a string";
    case ItemKind::Array:
        return "an array";
    case ItemKind::Object:
        return "an object";
    case ItemKind::Missing:
        return "missing";
    // Catches a kind that has no case above, so that control cannot run off the end of a function
    // that must return a string.
    default:
        return "a node of another kind";
    }
}

// A member name is raw bytes from the document; shown as the host would convert it, a byte that is not UTF-8
// (0x9B opens a terminal's control sequence) reaches the terminal as U+FFFD.
std::string AsUtf8(const char* text) { return ToUtf8(FromUtf8(text)); }

// Offsets count from zero: the printer uses the same numbers to index the input.
std::string ByteLabel(std::size_t offset) { return "byte " + std::to_string(offset); }

// The index counts array elements, not pairs. A pair whose key is element 4 has its value at
// element 5, and the two get different labels.
std::string ElementLabel(std::size_t element) {
    return std::string(kPropertiesMember) + "[" + std::to_string(element) + "]";
}

std::string HexLiteral(unsigned char byte) { return "0x" + HexByte(byte); }

// Printable ASCII but the space, which a message shows as it is; any other byte it spells in hexadecimal.
bool IsVisibleAscii(unsigned char byte) { return byte > 0x20 && byte < 0x7F; }

// Bytes of the document as they stand there.
std::string Spelled(std::string_view bytes) {
    std::string spelled;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A space is spelled in hexadecimal too, in angle brackets, so that a blank at either end
        // of the quoted bytes can still be seen in the message.
        spelled += IsVisibleAscii(byte) ? std::string(1, c) : "<" + HexLiteral(byte) + ">";
    }
    return spelled;
}

// What the parser took beyond strict JSON, as spelled in the document, and what it made of that.
std::string ToleranceText(MaterialExtensionData::Tolerance tolerance, std::string_view bytes) {
    using MaterialExtensionData::Tolerance;
    const std::string spelled = Spelled(bytes);
    switch (tolerance) {
    case Tolerance::ControlWhitespace:
        // Takes the first byte without a test, so the span must not be empty; the raw control byte
        // case below relies on the same.
        return "control byte " + HexLiteral(static_cast<unsigned char>(bytes[0])) + "; read as white space";
    case Tolerance::LeadingZeros:
        return "number " + spelled + " with leading zeros";
    case Tolerance::PointWithoutFraction:
        return "number " + spelled + " without a digit after its point";
    case Tolerance::PointWithoutInteger:
        return "number " + spelled + " without a digit before its point";
    case Tolerance::Hexadecimal:
        return "hexadecimal number " + spelled;
    case Tolerance::NumberWord:
        return "number word " + spelled;
    case Tolerance::MinusAlone:
        return "a '-' without a number";
    case Tolerance::RawControlByte:
        return "raw control byte " + HexLiteral(static_cast<unsigned char>(bytes[0])) + " in a string";
    case Tolerance::UnknownEscape:
        return "unknown escape " + spelled;
    case Tolerance::MalformedEscape:
        return "escape " + spelled + " without four hexadecimal digits gives nothing";
    case Tolerance::EscapedNul:
        return "escape " + spelled + " gives nothing";
    case Tolerance::LoneLowSurrogate:
        return "low surrogate escape " + spelled + " without its high half gives nothing";
    case Tolerance::LoneHighSurrogate:
        return "high surrogate escape " + spelled + " without its low half gives nothing";
    case Tolerance::UnpairedHighSurrogate:
        // The span holds the escape after it as well.
        return "high surrogate escape " + spelled.substr(0, 6) +
               " without its low half gives nothing; the escape after it is lost too:";
    case Tolerance::UnterminatedString:
        return "string without its closing quote";
    }
    // Reached only by a value that has no case above. The switch has no default label, so a
    // compiler that checks switches over enumerations can point out a form added later without its
    // words.
    return "a form beyond JSON";
}

// Words for what the reader reports, one line each, in the order it reports them.
class FindingPrinter final : public MaterialExtensionData::DocumentObserver {
  public:
    // Keeps a view, not a copy: the string behind it must outlive the printer. CheckDocument meets
    // this, as its input outlasts the local printer.
    explicit FindingPrinter(std::string_view input) : m_input(input) {}

    // Moves the list out, so it is meant to be called once, after the reader has returned. What
    // the member holds afterwards is unspecified.
    std::vector<std::string> TakeFindings() { return std::move(m_findings); }

    // Builds the line in up to three parts: where and what, what the token was read as, and for an
    // open string how far it ran. With "007" at offset 12 and a reading of 7 it gives "byte 12:
    // number 007 with leading zeros; read as 7". The offset must not lie past the end of the
    // input, or substr throws; a length that reaches too far is cut off there.
    void Tolerated(MaterialExtensionData::Tolerance tolerance, std::size_t offset, std::size_t length,
                   const MaterialExtensionData::TokenReading& reading) override {
        std::string finding =
            ByteLabel(offset) + ": " + ToleranceText(tolerance, m_input.substr(offset, length));
        // Only strings and numbers have a reading to show. For other kinds, such as a control byte
        // between tokens, the line ends with the tolerance's own words.
        if (reading.kind == ItemKind::String) {
            finding += (tolerance == MaterialExtensionData::Tolerance::UnpairedHighSurrogate ? " read as "
                                                                                             : "; read as ") +
                       QuoteText(AsUtf8(reading.text));
        } else if (reading.kind == ItemKind::Number) {
            finding += "; read as " + FormatShortest(reading.number);
        }
        // Comes last because it completes the "read as" clause: the quoted text is what the string
        // held up to the end of the input.
        if (tolerance == MaterialExtensionData::Tolerance::UnterminatedString) {
            finding += ", to the end of the text";
        }
        Add(finding);
    }

    void MemberInOtherCase(std::optional<std::size_t> /*owner*/, const char* key, const char* name,
                           std::size_t offset) override {
        Add(ByteLabel(offset) + ": member " + QuoteText(AsUtf8(key)) + " is read as " + name +
            ", its letter case ignored");
    }

    void ParseFailed(MaterialExtensionData::ParseFault fault, std::size_t offset) override {
        // Shared by every branch, since the outcome for the document is the same whatever stopped
        // the parser.
        const std::string consequence = "; the reader yields an empty name and no properties";
        // Returns before the offset is looked at, so this message names no byte.
        if (fault == MaterialExtensionData::ParseFault::OutOfMemory) {
            Add("the text could not be parsed (out of memory)" + consequence);
            return;
        }
        // An offset at the end of the input has no byte to read and gives 0, the same value as a
        // real NUL byte in the document.
        const auto byte = offset < m_input.size() ? static_cast<unsigned char>(m_input[offset]) : 0;
        std::string what;
        // Tested before the byte, because here the byte at the offset may be perfectly good JSON;
        // what stopped the parser is the depth.
        if (fault == MaterialExtensionData::ParseFault::TooDeep) {
            what =
                "nesting deeper than " + std::to_string(MaterialExtensionData::kMaxNestingDepth) + " levels";
        } else if (byte == 0) {
            // Tells the two meanings of 0 apart. In an input of 10 bytes, offset 10 is the end of
            // the text, while offset 4 with byte 0 is a NUL byte inside it.
            what =
                offset == m_input.size() ? "unexpected end of text" : "unexpected end of text at a NUL byte";
        } else if (IsVisibleAscii(byte)) {
            what = std::string("unexpected '") + static_cast<char>(byte) + "'";
        } else {
            what = "unexpected byte " + HexLiteral(byte);
        }
        Add(ByteLabel(offset) + ": not JSON (" + what + ")" + consequence);
    }

    void RootNotAnObject(ItemKind kind) override {
        Add("root: " + KindName(kind) + ", not an object; the reader yields an empty name and no properties");
    }

    // An owner without a value stands for the root object; otherwise it is the index of the
    // element that holds the member.
    void MemberPassedOver(std::optional<std::size_t> owner, const char* key, const char* repeats) override {
        const std::string where = owner ? ElementLabel(*owner) : "root";
        // A non-null repeats is the key that was used before, quoted next to this one as the two
        // may differ in spelling. Within one object the first member wins, the opposite of
        // repeated types, where TypeRepeated reports that the later pair wins.
        if (repeats != nullptr) {
            Add(where + ": member " + QuoteText(AsUtf8(key)) + " repeats " + QuoteText(AsUtf8(repeats)) +
                "; passed over, the first is used");
        } else {
            Add(where + ": member " + QuoteText(AsUtf8(key)) + " is not read");
        }
    }

    // Defaulted supplies the reason together with its closing "; ", and the caller adds only the
    // consequence. A missing name gives "missing; the name is empty", a numeric one "a number, not
    // a string; the name is empty".
    void NameDefaulted(ItemKind kind) override {
        Add(std::string(kNameMember) + ": " + Defaulted(kind, "a string") + "the name is empty");
    }

    void NameNotUtf8() override { AddNotUtf8(kNameMember); }

    void PropertiesNotAnArray(ItemKind kind) override {
        // An object is not replaced by a default but still read, so findings on its elements can
        // follow this line. Those give positions, not the names the document uses.
        if (kind == ItemKind::Object) {
            Add(std::string(kPropertiesMember) +
                ": an object; its member values are read as the elements, their names ignored");
        } else {
            Add(std::string(kPropertiesMember) + ": " + Defaulted(kind, "an array") + "no properties");
        }
    }

    // The last three faults differ only in one phrase, so the switch picks that phrase and the
    // line is put together once at the end. With OutOfRange, NotFinite or NotWhole the number
    // itself is shown: 2.5 with type 2 gives "key 2.5 is not a whole number; read as type 2".
    void KeyNotAType(std::size_t element, ItemKind kind, double number, MaterialExtensionData::KeyFault fault,
                     std::int32_t type) override {
        const std::string readAs = "; read as type " + std::to_string(type);
        std::string what;
        switch (fault) {
        case MaterialExtensionData::KeyFault::NotANumber:
            // Names the kind instead of the number, as a key that is no number has none worth
            // showing, and returns so that the shared line below is not added as well.
            Add(ElementLabel(element) + ": key is " + KindName(kind) + ", not a number" + readAs);
            return;
        case MaterialExtensionData::KeyFault::NotFinite:
            what = " is not finite";
            break;
        case MaterialExtensionData::KeyFault::OutOfRange:
            what = " is outside the 32-bit range";
            break;
        case MaterialExtensionData::KeyFault::NotWhole:
            what = " is not a whole number";
            break;
        }
        Add(ElementLabel(element) + ": key " + FormatShortest(number) + what + readAs);
    }

    void TypeNotKnown(std::size_t element, std::int32_t type) override {
        Add(ElementLabel(element) + ": type " + std::to_string(type) + " is outside " +
            std::to_string(MaterialExtensionData::kFirstKnownType) + " to " +
            std::to_string(MaterialExtensionData::kLastKnownType) + "; kept, but not part of the change key");
    }

    // The earlier position is printed as a bare index in brackets, and like the element itself it
    // counts array elements, not pairs.
    void TypeRepeated(std::size_t element, std::int32_t type, std::size_t earlier) override {
        Add(ElementLabel(element) + ": type " + std::to_string(type) + " again (as at [" +
            std::to_string(earlier) + "]); this pair replaces that one whole");
    }

    void ValueElementNotAnObject(std::size_t element, ItemKind kind, std::int32_t type) override {
        Add(ElementLabel(element) + ": value element is " + KindName(kind) + ", not an object; type " +
            std::to_string(type) + " gets the value 0 and an empty unit");
    }

    void ValueDefaulted(std::size_t element, ItemKind kind) override {
        Add(MemberLabel(element, kValueMember, kind) + Defaulted(kind, "a number") + "the value is 0");
    }

    // Passes ItemKind::Number although nothing was defaulted: any kind but Missing makes
    // MemberLabel use the dotted form, which fits a member that is present.
    void ValueNotFinite(std::size_t element, double value) override {
        Add(MemberLabel(element, kValueMember, ItemKind::Number) + "not finite (" + FormatShortest(value) +
            "); the value is lost: the writer writes null, which reads back as 0");
    }

    void UnitDefaulted(std::size_t element, ItemKind kind) override {
        Add(MemberLabel(element, kUnitMember, kind) + Defaulted(kind, "a string") + "the unit is empty");
    }

    void UnitNotUtf8(std::size_t element) override { AddNotUtf8(ElementLabel(element) + "." + kUnitMember); }

    void OddElement(std::size_t element) override {
        Add(ElementLabel(element) + ": a trailing odd element; passed over");
    }

    void TextAfterDocument(std::size_t offset) override {
        Add(ByteLabel(offset) + ": text after the document; passed over");
    }

    void NulByte(std::size_t offset, std::size_t after) override {
        std::string finding = ByteLabel(offset) + ": a NUL byte; the text ends there";
        // With nothing behind the NUL byte the clause is left out, so a document that merely ends
        // in one does not claim that 0 bytes were skipped.
        if (after > 0) {
            finding += ", the " + Counted(after, "byte after it is", "bytes after it are") + " not read";
        }
        Add(finding);
    }

  private:
    void Add(std::string finding) { m_findings.push_back(std::move(finding)); }

    void AddNotUtf8(const std::string& where) {
        Add(where + ": not valid UTF-8; the bytes that are not become U+FFFD");
    }

    // "missing; " or "<kind>, not <wanted>; "
    static std::string Defaulted(ItemKind kind, const char* wanted) {
        // Missing is handled apart because "missing, not a string" would not read as a reason.
        return kind == ItemKind::Missing ? "missing; " : KindName(kind) + ", not " + wanted + "; ";
    }

    // A missing member is named after its element, one that is there as the element's member.
    static std::string MemberLabel(std::size_t element, const char* member, ItemKind kind) {
        // For element 3 and a member M, a missing one gives "[3]: M " and then Defaulted's
        // "missing; ", while one of the wrong kind gives "[3].M: " and then, say, "a string, not a
        // number; ". The trailing blank or colon is part of the contract with Defaulted.
        return ElementLabel(element) + (kind == ItemKind::Missing ? ": " + std::string(member) + " "
                                                                  : "." + std::string(member) + ": ");
    }

    std::string_view m_input;
    std::vector<std::string> m_findings;
};

// check's findings for one document's bytes (the whole input, a NUL byte and what follows included), one per
// line. Without units only the values that need no conversion are judged.
std::vector<std::string> CheckDocument(const std::string& input, const SiValues* units) {
    // The printer cuts its quotations out of the input by the reader's offsets, so it must be
    // given the same bytes that ReadDocument gets.
    FindingPrinter printer(input);
    const MaterialExtensionData::DocumentReading reading =
        MaterialExtensionData::ReadDocument(HostUtf8Of(input), &printer);
    // Taken before the stored values are judged, which puts the reader's reports first and the
    // findings on values and units after them.
    std::vector<std::string> findings = printer.TakeFindings();
    // Judged on what the reader stored, each finding placed at the value element of the pair that the stored
    // property came from; without units, only what needs no conversion.
    const auto material = MaterialExtensionData::MakeMaterial(reading);
    for (const MaterialFinding& finding : MaterialFindings(units, KnownProperties(material))) {
        // Finds where the stored pair began. For a repeated type that is the pair which was kept,
        // so the finding points at the value that was judged and not at the one it replaced.
        const auto from = reading.storedFrom.find(finding.type);
        // The map holds the index of the key, and the value follows it directly: a pair stored
        // from element 4 is reported at element 5. A type that is not in the map gets the plain
        // member name, without an index.
        findings.push_back((from != reading.storedFrom.end() ? ElementLabel(from->second + 1)
                                                             : std::string(kPropertiesMember)) +
                           ": " + FindingText(finding));
    }
    return findings;
}

int Check(const std::string& command, CheckArguments options) {

    // Made once, ahead of the loop over the files, so the warning about a database that cannot be
    // read appears once for the run and not once for each file.
    const CommandUnits units(options.noUnits ? UnitsNeed::Off : UnitsNeed::WarnWhenAbsent,
                             command + ": units not checked");
    // With several files each line names its file first, as a compiler's do.
    const std::vector<InputFile> inputs = InputFiles(options.files, kDocumentExtensions);
    // Decided from the list of inputs and not from the arguments, since one folder can stand for
    // several files. An input that turns out to be unreadable counts as well.
    const bool named = inputs.size() > 1;
    bool found = false;
    // The result is false when an input could not be read, yet the others are still checked and
    // their lines printed.
    const bool allRead =
        ForEachInput(command, inputs, [&](const std::string& file, const std::string& bytes) {
            std::string out;
            // Si() gives a pointer that may be null when units are off or absent; CheckDocument
            // takes that as the sign to judge only what needs no conversion.
            for (const std::string& finding : CheckDocument(bytes, units.Si())) {
                out += named ? file + ": " : "";
                out += finding;
                out += '\n';
                found = true;
            }
            PrintOut(out);
        });
    // Tested before found, so a run with findings in one file and another file unreadable ends
    // with the failure status, although the findings have been printed.
    if (!allRead) {
        return kExitFailure;
    }
    return found ? kExitFindings : kExitOk;
}

} // namespace

// A const object at namespace scope has internal linkage unless declared extern, and other source
// files could not refer to it. It is defined after kOptions and kNotes because objects of one
// source file are initialised in the order of their definition. The exit statuses told here must
// stay in step with what Check returns.
extern const Command kCheck = {
    "check",
    "checks",
    "report what the reader passes over or defaults, and units and values that do not fit their quantity; "
    "exit status 1 if anything",
    "found something",
    {kFiles, kOptions,
     "Reports, one line each, what the module's reader passes over or defaults in a document, and what it "
     "reads that strict JSON refuses or reads otherwise, at its byte offset and with what the reader made "
     "of it: control bytes as white space, hexadecimal numbers, leading zeros, a point without a digit "
     "beside it, the words inf and nan, raw control bytes and unknown or malformed escapes in strings, "
     "lone surrogate escapes, a string without its closing quote, and member names in another letter "
     "case. Then: text that does not parse (with its byte offset), a root that is not an object, missing "
     "members or members of the wrong kind, repeated or unknown members, a trailing odd element, keys "
     "that are not whole numbers, value elements that are not objects, values that are not numbers or not "
     "finite, texts that are not UTF-8, repeated types (the last wins), types outside " +
         KnownTypes() +
         " (kept, but outside the change key), text after the document, and a NUL byte (the document ends "
         "there). FILE defaults to standard input, as does \"-\".\n\n"
         "Then, for the stored properties of types " +
         KnownTypes() +
         ", what their units say, read with the UDUNITS-2 database: a unit that does not parse or is too "
         "long to parse, "
         "one of another dimension than the quantity's (with what it reads as and what the quantity needs), "
         "each with a hint where a known rewrite fits (did you mean \"W/(m K)\"?), an empty unit where the "
         "quantity has a dimension; a value that is not finite in SI units; a value no material has, judged "
         "in SI units where the unit converts (a " +
         QuantityNames(" or ", ValueBound::Positive) + " of zero or below, a Poisson's ratio outside " +
         PoissonsRatioRange() + "); and a shear modulus more than " +
         FormatShortest(kIsotropicTolerance * 100) +
         "% away from E / (2 (1 + \xCE\xBD)), which an isotropic material would have (at a ratio of " +
         FormatShortest(kLowestPoissonsRatio) +
         " none is finite). Where units are not read (--no-units, no database, a unit that does not parse or "
         "is empty), a value of zero or below and a Poisson's ratio without a unit outside " +
         PoissonsRatioRange() +
         " are "
         "still reported: they need no conversion. When the database cannot be read, that is said once on "
         "stderr and the rest is reported.\n\n"
         "With several files each line begins with the file's name and a colon.\n\n"
         "Exit status: 0 when there is nothing to report, 1 when there is, 2 when a file cannot be read (the "
         "others are checked).",
     kNotes},
    RunWith<CheckArguments, Check>,
};

} // namespace QEL::Tool
