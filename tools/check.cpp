// check: what the module's reader passes over or defaults in a document, one line per finding. The reader is
// silent by design; this walks the parsed tree by exactly its rules (case-blind look-up of the first matching
// member, pairs = elements / 2, keys by their integer view, kinds not tested) and says where they bite. Every
// chain is walked once, so the time is linear in the input.
#include "commands.h"
#include "document_input.h"
#include "text_output.h"

#include <json.h>

#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QEL::Tool {
namespace {

using Json::JsonNode;

// The range 0 to 7, the exit statuses and the list of findings are spelled out here by hand, so a
// change to the tests in CheckProperties, to the checks beside it or to RunCheck's return has to
// be carried over to this text.
constexpr std::string_view kHelp =
    "Usage: qel-material check [FILE|-]\n"
    "\n"
    "Reports, one line each, what the module's reader passes over or defaults in a document: text that does "
    "not\n"
    "parse (with its byte offset), a root that is not an object, missing members or members of the wrong "
    "kind,\n"
    "repeated or unknown members, a trailing odd element, keys that are not whole numbers, value elements "
    "that\n"
    "are not objects, values that are not numbers or not finite, texts that are not UTF-8, repeated types "
    "(the\n"
    "last wins), types outside 0 to 7 (kept, but outside the change key), text after the document, and a "
    "NUL\n"
    "byte (the document ends there). FILE defaults to standard input, as does \"-\".\n"
    "\n"
    "Exit status: 0 when there is nothing to report, 1 when there is.\n"
    "\n"
    "  --help   this text\n";

// These names serve both as the look-up keys, matched without regard to case, and as the labels in
// findings, so a member spelled "M_NAME" is still reported under m_name.
constexpr const char* kNameMember = "m_name";
constexpr const char* kPropertiesMember = "m_physicalMaterialProperties2";
constexpr const char* kValueMember = "physicalMaterialValue";
constexpr const char* kUnitMember = "physicalMaterialUnit";

// The mask strips whatever else m_type carries beside the kind, so a node's kind is compared
// through this function and never on m_type directly.
std::int32_t KindOf(const JsonNode* node) { return node->m_type & Json::JsonType::TypeMask; }

// The names carry their article because they are set into sentences such as "key is a string, not
// a number". A kind outside the list still gets a usable phrase, with its number.
std::string KindName(const JsonNode* node) {
    switch (KindOf(node)) {
    case Json::JsonType::False:
        return "false";
    case Json::JsonType::True:
        return "true";
    case Json::JsonType::Null:
        return "null";
    case Json::JsonType::Number:
        return "a number";
    case Json::JsonType::String:
        return "a string";
    case Json::JsonType::Array:
        return "an array";
    case Json::JsonType::Object:
        return "an object";
    default:
        return "a node of kind " + std::to_string(KindOf(node));
    }
}

// The host turns bytes that are not UTF-8 into U+FFFD on the way to UTF-16; a text that survives the round
// trip unchanged reaches the object as it is.
bool ReachesObjectUnchanged(const char* text) {
    // A stray byte 0xFF comes back as the three bytes of U+FFFD and so compares unequal, while a
    // U+FFFD properly encoded in the input survives and is not reported.
    const UTF8String original(text);
    return UTF8String(UTF16String(original)) == original;
}

// Walks one document and gathers its findings as finished strings, so none of them refers to the
// tree once that is deleted. The checker keeps only a reference to the input, which must outlive
// it, and it serves a single Run, since Run moves the findings out.
class Checker {
  public:
    explicit Checker(const std::string& input) : m_input(input) {}

    std::vector<std::string> Run() {
        const char* end = nullptr;
        // The parser gets a C string and so sees nothing past the first NUL, while m_input keeps
        // its full length; ReportNul relies on that difference. The tree belongs to this function
        // and is deleted below. `end` points into the text rather than the tree, so it may be used
        // after the deletion.
        JsonNode* root = Json::JsonParseWithEnd(m_input.c_str(), &end);
        if (root == nullptr) {
            ReportParseFailure();
        } else {
            CheckRoot(root);
            Json::JsonDelete(root);
            ReportTextAfter(end);
        }
        // Runs whether or not the parse succeeded, because a NUL can be the very cause of a
        // failure by cutting the text short.
        ReportNul();
        // m_findings is a member, not a local, so without the move the whole list would be copied.
        return std::move(m_findings);
    }

  private:
    void Add(std::string finding) { m_findings.push_back(std::move(finding)); }

    std::string ByteLabel(std::size_t offset) const { return "byte " + std::to_string(offset); }

    // How deep the brackets are open at offset, outside strings: tells a depth overflow from a stray bracket.
    std::size_t NestingAt(std::size_t offset) const {
        // Counts only the brackets before offset; the one at offset itself is left out. In
        // `["]",[` the bracket inside the string is skipped, so offset 5 gives a depth of 1.
        std::size_t depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < offset; ++i) {
            const char c = m_input[i];
            if (inString) {
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                // A closing bracket of either sort undoes an opening one without checking that
                // they match. The test for a depth above 0 keeps a surplus closing bracket from
                // wrapping the unsigned count round to a huge depth.
                ++depth;
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            }
        }
        return depth;
    }

    void ReportParseFailure() {
        const char* error = Json::JsonGetErrorPtr();
        const std::string consequence = "; the reader yields an empty name and no properties";
        if (error == nullptr) {
            Add("the text could not be parsed (out of memory)" + consequence);
            return;
        }
        // The subtraction holds only while the error pointer refers to m_input's own buffer, so
        // the input must not change between the parse and this report.
        const auto offset = static_cast<std::size_t>(error - m_input.c_str());
        // Unsigned, so that bytes from 0x80 up stay positive for the range tests and for the index
        // into kHex.
        const auto byte = static_cast<unsigned char>(*error);
        std::string what;
        // At offset m_input.size() this reads the terminator that c_str() supplies; a zero at any
        // smaller offset is a NUL within the input itself.
        if (byte == 0) {
            what =
                offset == m_input.size() ? "unexpected end of text" : "unexpected end of text at a NUL byte";
        } else if ((byte == '[' || byte == '{') &&
                   NestingAt(offset) >= static_cast<std::size_t>(Json::kJsonMaxDepth)) {
            // With kJsonMaxDepth brackets already open, this one would be a level too many. With
            // fewer open, an unexpected bracket falls through and is named like any other
            // character.
            what = "nesting deeper than " + std::to_string(Json::kJsonMaxDepth) + " levels";
        } else if (byte > 0x20 && byte < 0x7F) {
            // Only visible ASCII is shown as itself. Space, control characters, DEL and bytes from
            // 0x80 up are written in hex, 0xC3 for instance as 'c' and '3' from its two halves.
            what = std::string("unexpected '") + static_cast<char>(byte) + "'";
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            what = std::string("unexpected byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
        }
        Add(ByteLabel(offset) + ": not JSON (" + what + ")" + consequence);
    }

    // For `{} x` the parser stops at offset 2, the space is skipped and the finding names byte 3.
    // Only the first byte of the trailing text is reported, however much follows.
    void ReportTextAfter(const char* end) {
        if (end == nullptr) {
            return;
        }
        // The parser's white space: every byte from 1 to 32.
        while (*end != '\0' && static_cast<unsigned char>(*end) <= 0x20) {
            ++end;
        }
        if (*end != '\0') {
            Add(ByteLabel(static_cast<std::size_t>(end - m_input.c_str())) +
                ": text after the document; passed over");
        }
    }

    void ReportNul() {
        const std::size_t nul = m_input.find('\0');
        if (nul != std::string::npos) {
            // In an input of 10 bytes with its first NUL at 6, three bytes follow it. A NUL as the
            // last byte is reported too, without the clause on unread bytes.
            const std::size_t after = m_input.size() - nul - 1;
            std::string finding = ByteLabel(nul) + ": a NUL byte; the text ends there";
            if (after > 0) {
                finding += ", the " + std::to_string(after) +
                           (after == 1 ? " byte after it is" : " bytes after it are") + " not read";
            }
            Add(finding);
        }
    }

    // The first member matching each name, as JsonGetObjectItem finds it; the others are reported.
    template <std::size_t N>
    std::array<const JsonNode*, N>
    FindMembers(const JsonNode* object, const std::array<const char*, N>& names, const std::string& where) {
        // Starts out all null, so a name that no member matches stays null, which the callers take
        // as missing. The results stand in the order of `names`, and the callers' structured
        // bindings depend on that order.
        std::array<const JsonNode*, N> found{};
        for (const JsonNode* member = object->m_child; member != nullptr; member = member->m_next) {
            const char* key = member->m_key != nullptr ? member->m_key : "";
            bool known = false;
            for (std::size_t i = 0; i < N && !known; ++i) {
                if (Json::JsonStrCaseCmp(member->m_key, names[i]) == 0) {
                    known = true;
                    // With "m_name" followed by "M_NAME", the first fills the slot and the second
                    // is reported as its repeat, even if the first is of the wrong kind.
                    if (found[i] == nullptr) {
                        found[i] = member;
                    } else {
                        Add(where + ": member " + QuoteText(key) + " repeats " + names[i] +
                            "; passed over, the first is used");
                    }
                }
            }
            if (!known) {
                Add(where + ": member " + QuoteText(key) + " is not read");
            }
        }
        return found;
    }

    // The caller must have made sure that the member is a string before its m_valueString is read
    // here.
    void CheckText(const JsonNode* member, const std::string& where) {
        if (!ReachesObjectUnchanged(member->m_valueString)) {
            Add(where + ": not valid UTF-8; the bytes that are not become U+FFFD");
        }
    }

    void CheckRoot(const JsonNode* root) {
        if (KindOf(root) != Json::JsonType::Object) {
            Add("root: " + KindName(root) +
                ", not an object; the reader yields an empty name and no properties");
            return;
        }
        const auto [name, properties] = FindMembers<2>(root, {kNameMember, kPropertiesMember}, "root");
        if (name == nullptr) {
            Add(std::string(kNameMember) + ": missing; the name is empty");
        } else if (KindOf(name) != Json::JsonType::String) {
            Add(std::string(kNameMember) + ": " + KindName(name) + ", not a string; the name is empty");
        } else {
            CheckText(name, kNameMember);
        }
        if (properties == nullptr) {
            Add(std::string(kPropertiesMember) + ": missing; no properties");
        } else {
            // The kind is left to CheckProperties, since an object is walked there as well as an
            // array.
            CheckProperties(properties);
        }
    }

    // The index counts elements, not pairs: keys stand at 0, 2, 4 and their values at 1, 3, 5.
    static std::string ElementLabel(std::size_t index) {
        return std::string(kPropertiesMember) + "[" + std::to_string(index) + "]";
    }

    void CheckProperties(const JsonNode* array) {
        if (KindOf(array) == Json::JsonType::Object) {
            // Reported, but the walk goes on: an object's members hang on the same m_child and
            // m_next chain as an array's elements.
            Add(std::string(kPropertiesMember) +
                ": an object; its member values are read as the elements, their names ignored");
        } else if (KindOf(array) != Json::JsonType::Array) {
            Add(std::string(kPropertiesMember) + ": " + KindName(array) + ", not an array; no properties");
            return;
        }
        // Maps each type to the index of the latest key that gave it.
        std::unordered_map<std::int32_t, std::size_t> lastKeyIndex;
        std::size_t index = 0;
        const JsonNode* key = array->m_child;
        // The condition demands a partner for the key, which is what makes the step over two nodes
        // legal. With five elements the loop handles the pairs at 0 and 2 and stops with key at
        // element 4 and index at 4, ready for the test after it; with an even count or none, key
        // ends null.
        for (; key != nullptr && key->m_next != nullptr; key = key->m_next->m_next, index += 2) {
            const std::int32_t type = key->m_valueInt;
            CheckKey(key, index, type);
            if (type < 0 || type > 7) {
                Add(ElementLabel(index) + ": type " + std::to_string(type) +
                    " is outside 0 to 7; kept, but not part of the change key");
            }
            // try_emplace leaves an existing entry alone, so previous still gives the earlier
            // index for the message.
            const auto [previous, inserted] = lastKeyIndex.try_emplace(type, index);
            if (!inserted) {
                Add(ElementLabel(index) + ": type " + std::to_string(type) + " again (as at [" +
                    std::to_string(previous->second) + "]); this pair replaces that one whole");
                // Moves on to the latest pair: a type at 0, 4 and 8 is reported at 4 as repeating
                // [0] and at 8 as repeating [4].
                previous->second = index;
            }
            CheckValueElement(key->m_next, index + 1, type);
        }
        if (key != nullptr) {
            Add(ElementLabel(index) + ": a trailing odd element; passed over");
        }
    }

    void CheckKey(const JsonNode* key, std::size_t index, std::int32_t type) {
        const std::string readAs = "; read as type " + std::to_string(type);
        if (KindOf(key) != Json::JsonType::Number) {
            Add(ElementLabel(index) + ": key is " + KindName(key) + ", not a number" + readAs);
            return;
        }
        const double value = key->m_valueDouble;
        // Every 32-bit integer is exact as a double, so equality means the key was whole and in
        // range. NaN equals nothing and goes on to the tests below.
        if (static_cast<double>(type) == value) {
            return;
        }
        std::string what;
        // Must come before the range test, which an infinity would also meet and NaN would not.
        if (!std::isfinite(value)) {
            what = " is not finite";
        } else if (std::trunc(value) < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
                   std::trunc(value) > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
            // Judged on the truncated value, so 2147483647.5 counts as not whole rather than out
            // of range, while 2147483648 is out of range.
            what = " is outside the 32-bit range";
        } else {
            what = " is not a whole number";
        }
        Add(ElementLabel(index) + ": key " + FormatShortest(value) + what + readAs);
    }

    // The index is the value element's own, one past its key's; the type serves only the message.
    void CheckValueElement(const JsonNode* element, std::size_t index, std::int32_t type) {
        const std::string where = ElementLabel(index);
        if (KindOf(element) != Json::JsonType::Object) {
            Add(where + ": value element is " + KindName(element) + ", not an object; type " +
                std::to_string(type) + " gets the value 0 and an empty unit");
            return;
        }
        const auto [value, unit] = FindMembers<2>(element, {kValueMember, kUnitMember}, where);
        if (value == nullptr) {
            Add(where + ": " + kValueMember + " missing; the value is 0");
        } else if (KindOf(value) != Json::JsonType::Number) {
            // The kind is tested before m_valueDouble is looked at, so a value of the wrong kind
            // gets this one finding and no second one about being finite.
            Add(where + "." + kValueMember + ": " + KindName(value) + ", not a number; the value is 0");
        } else if (!std::isfinite(value->m_valueDouble)) {
            Add(where + "." + kValueMember + ": not finite (" + FormatShortest(value->m_valueDouble) +
                "); the writer writes it in a form that is not JSON");
        }
        if (unit == nullptr) {
            Add(where + ": " + kUnitMember + " missing; the unit is empty");
        } else if (KindOf(unit) != Json::JsonType::String) {
            Add(where + "." + kUnitMember + ": " + KindName(unit) + ", not a string; the unit is empty");
        } else {
            CheckText(unit, where + "." + kUnitMember);
        }
    }

    const std::string& m_input;
    std::vector<std::string> m_findings;
};

} // namespace

int RunCheck(ArgumentCursor& arguments) {
    const InputArguments options = ParseInputArguments(arguments, {});
    // Help returns before any input is read, so it does not wait on standard input.
    if (options.help) {
        PrintOut(kHelp);
        return kExitOk;
    }
    // Relies on ParseInputArguments leaving at least one entry in files. The string is a named
    // local because the checker refers to it throughout Run.
    const std::string input = ReadInput(options.files.front());
    const std::vector<std::string> findings = Checker(input).Run();
    std::string out;
    for (const std::string& finding : findings) {
        out += finding;
        out += '\n';
    }
    PrintOut(out);
    return findings.empty() ? kExitOk : kExitFindings;
}

} // namespace QEL::Tool
