// YAML read event by event, as the material cards of FreeCAD 1.x need it: one document, its aliases expanded
// by the reader, within bounds that hostile text cannot pass. The parser (libyaml) keeps its own stack, so no
// nesting of the text reaches the C++ stack.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

// Whether this qel-material reads and writes YAML: the Windows cross build has no libyaml.
inline constexpr bool kBuiltWithYaml = QEL_TOOL_YAML;
inline constexpr std::string_view kWithoutYaml = "this qel-material was built without YAML cards (libyaml)";
// What --version adds in such a build.
inline constexpr std::string_view kVersionWithoutYaml =
    "built without libyaml: FreeCAD 1.x cards (YAML) are neither read nor written\n";

// The bounds of a YAML text, each an error that names it. No card nests deeper than five levels or holds an
// alias, so the bounds only stop texts made to exhaust the reader.
inline constexpr std::size_t kYamlMaxNesting = 32;
// Counted as a full expansion would make them (an alias of a node holding ten aliases is eleven), so that a
// "billion laughs" stops after a few levels instead of growing.
inline constexpr std::size_t kYamlMaxAliases = 10000;
// The text, and again the text as its aliases expanded would be.
inline constexpr std::size_t kYamlMaxBytes = std::size_t{64} << 20;

struct YamlMark {
    std::size_t line = 0;   // from 1
    std::size_t column = 0; // from 1, in characters
};

// Receives the nodes of a document in the order of the text, an alias as the events of the node it names.
// A mapping's events alternate key and value. A null (nothing, or a plain ~ or null) is an empty scalar.
class YamlHandler {
  public:
    virtual ~YamlHandler() = default;
    virtual void MappingStart(YamlMark mark) = 0;
    virtual void SequenceStart(YamlMark mark) = 0;
    virtual void CollectionEnd() = 0;
    virtual void Scalar(std::string_view text, YamlMark mark) = 0;
};

struct YamlProblem {
    std::optional<YamlMark> mark; // where the parser stopped, when it says
    std::string what;
};

struct YamlRead {
    std::optional<YamlProblem> error;        // the handler may have had part of the document
    std::optional<YamlMark> anotherDocument; // where a second document starts; it is not read
};

// The first document of a UTF-8 text. A text holding no document gives the handler nothing.
YamlRead ReadYamlEvents(std::string_view text, YamlHandler& handler);

} // namespace QEL::Tool
