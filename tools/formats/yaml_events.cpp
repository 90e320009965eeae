// An anchored node's events are kept as they come (an alias inside it kept as a reference, not expanded), so
// that the text is held once however often it is named; an alias replays them. What an expansion would cost
// (its aliases, its bytes, its depth) is summed per anchor as the node ends, so each alias is checked against
// the bounds before anything is replayed.
#include "formats/yaml_events.h"

#include "text/utf8_sequence.h"

#include <yaml.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QEL::Tool {
namespace {

struct Stop {
    YamlProblem problem;
};

std::string Count(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t i = digits.size(); i > 3; i -= 3) {
        digits.insert(i - 3, " ");
    }
    return digits;
}

YamlMark MarkOf(const yaml_mark_t& mark) { return {mark.line + 1, mark.column + 1}; }

// The line and column of a byte, for the errors that libyaml gives as an offset.
YamlMark MarkOfOffset(std::string_view text, std::size_t offset) {
    YamlMark mark{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++mark.line;
            mark.column = 1;
        } else if (!IsContinuationByte(text[i])) {
            ++mark.column;
        }
    }
    return mark;
}

enum class Kind : std::uint8_t { MappingStart, SequenceStart, End, Scalar, Alias };

// Every number of a text within the bounds (a place, an offset, a count) fits 32 bits, which keeps an
// anchored node's events at a few times its text.
struct StoredEvent {
    StoredEvent(Kind kind, YamlMark mark, std::size_t text = 0, std::size_t size = 0)
        : line(static_cast<std::uint32_t>(mark.line)), column(static_cast<std::uint32_t>(mark.column)),
          text(static_cast<std::uint32_t>(text)), size(static_cast<std::uint32_t>(size)), kind(kind) {}

    YamlMark Mark() const { return {line, column}; }

    std::uint32_t line;
    std::uint32_t column;
    std::uint32_t text; // the scalar's start in the text pool, or the alias' anchor
    std::uint32_t size;
    Kind kind;
};
static_assert(kYamlMaxBytes < (std::size_t{1} << 32), "a text within the bounds is counted in 32 bits");

struct Anchor {
    std::size_t begin = 0; // its events in the store
    std::size_t end = 0;
    std::size_t aliases = 0; // inside it, as expanded
    std::size_t bytes = 0;   // of its text, as expanded
    std::size_t levels = 0;  // of nesting that it adds where it stands
    bool complete = false;
};

struct OpenCollection {
    std::optional<std::size_t> anchor;
    std::size_t startByte;
    std::size_t extraBytesAtStart;
    std::size_t aliasesAtStart;
    std::size_t level;   // its own, 1 for the top
    std::size_t deepest; // level reached inside it
};

class Parser {
  public:
    explicit Parser(std::string_view text) : m_text(text) {
        if (yaml_parser_initialize(&m_parser) == 0) {
            throw std::bad_alloc();
        }
        yaml_parser_set_input_string(&m_parser, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
        yaml_parser_set_encoding(&m_parser, YAML_UTF8_ENCODING);
    }
    ~Parser() { yaml_parser_delete(&m_parser); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The next event; the caller deletes it.
    yaml_event_t Next() {
        yaml_event_t event;
        if (yaml_parser_parse(&m_parser, &event) == 0) {
            throw Stop{Problem()};
        }
        return event;
    }

  private:
    YamlProblem Problem() const {
        if (m_parser.error == YAML_MEMORY_ERROR) {
            throw std::bad_alloc();
        }
        std::string what = m_parser.problem != nullptr ? m_parser.problem : "not YAML";
        if (m_parser.error == YAML_READER_ERROR) {
            return {MarkOfOffset(m_text, m_parser.problem_offset), what};
        }
        if (m_parser.context != nullptr) {
            what += std::string(" (") + m_parser.context + " that starts on line " +
                    std::to_string(m_parser.context_mark.line + 1) + ")";
        }
        return {MarkOf(m_parser.problem_mark), what};
    }

    std::string_view m_text;
    yaml_parser_t m_parser;
};

class EventGuard {
  public:
    explicit EventGuard(yaml_event_t& event) : m_event(event) {}
    ~EventGuard() { yaml_event_delete(&m_event); }
    EventGuard(const EventGuard&) = delete;
    EventGuard& operator=(const EventGuard&) = delete;

  private:
    yaml_event_t& m_event;
};

class Reader {
  public:
    Reader(std::string_view text, YamlHandler& handler) : m_text(text), m_handler(handler) {}

    // The events of one document, from its start event to its end event.
    void ReadDocument(Parser& parser) {
        for (;;) {
            yaml_event_t event = parser.Next();
            const EventGuard guard(event);
            const YamlMark mark = MarkOf(event.start_mark);
            switch (event.type) {
            case YAML_MAPPING_START_EVENT:
                Open(Kind::MappingStart, mark, event.start_mark.index, event.data.mapping_start.anchor);
                break;
            case YAML_SEQUENCE_START_EVENT:
                Open(Kind::SequenceStart, mark, event.start_mark.index, event.data.sequence_start.anchor);
                break;
            case YAML_MAPPING_END_EVENT:
            case YAML_SEQUENCE_END_EVENT:
                Close(event.end_mark.index);
                break;
            case YAML_SCALAR_EVENT:
                AddScalar(event, mark);
                break;
            case YAML_ALIAS_EVENT:
                AddAlias(reinterpret_cast<const char*>(event.data.alias.anchor), mark);
                break;
            case YAML_DOCUMENT_END_EVENT:
                return;
            default:
                break;
            }
        }
    }

  private:
    void Record(const StoredEvent& event) {
        if (m_recording > 0) {
            m_store.push_back(event);
        }
    }

    // The anchor of a node that starts, taking the place of any earlier one of its name once it is complete;
    // an alias of it before then would name a node holding itself.
    std::optional<std::size_t> Define(const unsigned char* name) {
        if (name == nullptr) {
            return std::nullopt;
        }
        m_anchors.emplace_back();
        m_anchors.back().begin = m_store.size();
        const std::size_t index = m_anchors.size() - 1;
        m_names[reinterpret_cast<const char*>(name)] = index;
        ++m_recording;
        return index;
    }

    void Open(Kind kind, YamlMark mark, std::size_t startByte, const unsigned char* anchorName) {
        const std::size_t level = m_open.size() + 1;
        if (level > kYamlMaxNesting) {
            throw Stop{{mark, "more than " + std::to_string(kYamlMaxNesting) + " levels of nesting"}};
        }
        const std::optional<std::size_t> anchor = Define(anchorName);
        m_open.push_back({anchor, startByte, m_extraBytes, m_aliases, level, level});
        Record(StoredEvent(kind, mark));
        if (kind == Kind::MappingStart) {
            m_handler.MappingStart(mark);
        } else {
            m_handler.SequenceStart(mark);
        }
    }

    void Close(std::size_t endByte) {
        const OpenCollection closed = m_open.back();
        m_open.pop_back();
        Record(StoredEvent(Kind::End, {}));
        if (!m_open.empty()) {
            m_open.back().deepest = std::max(m_open.back().deepest, closed.deepest);
        }
        if (closed.anchor) {
            Anchor& anchor = m_anchors[*closed.anchor];
            anchor.end = m_store.size();
            anchor.aliases = m_aliases - closed.aliasesAtStart;
            anchor.bytes = endByte - closed.startByte + m_extraBytes - closed.extraBytesAtStart;
            anchor.levels = closed.deepest - (closed.level - 1);
            anchor.complete = true;
            --m_recording;
        }
        m_handler.CollectionEnd();
    }

    void AddScalar(const yaml_event_t& event, YamlMark mark) {
        std::string_view text(reinterpret_cast<const char*>(event.data.scalar.value),
                              event.data.scalar.length);
        if (event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE &&
            (text == "~" || text == "null" || text == "Null" || text == "NULL")) {
            text = {}; // YAML's null, as "Density:" without a value is
        }
        const std::optional<std::size_t> anchor = Define(event.data.scalar.anchor);
        if (m_recording > 0) {
            m_store.emplace_back(Kind::Scalar, mark, m_pool.size(), text.size());
            m_pool += text;
        }
        if (anchor) {
            Anchor& defined = m_anchors[*anchor];
            defined.end = m_store.size();
            defined.bytes = event.end_mark.index - event.start_mark.index;
            defined.complete = true;
            --m_recording;
        }
        m_handler.Scalar(text, mark);
    }

    void AddAlias(const char* name, YamlMark mark) {
        const auto found = m_names.find(name);
        if (found == m_names.end() || !m_anchors[found->second].complete) {
            throw Stop{{mark, std::string("alias *") + name +
                                  (found == m_names.end() ? " names no anchor before it"
                                                          : " stands inside the node it names")}};
        }
        const Anchor& anchor = m_anchors[found->second];
        m_aliases += 1 + anchor.aliases;
        if (m_aliases > kYamlMaxAliases) {
            throw Stop{{mark, "more than " + Count(kYamlMaxAliases) + " aliases expanded"}};
        }
        m_extraBytes += anchor.bytes;
        if (m_text.size() + m_extraBytes > kYamlMaxBytes) {
            throw Stop{{mark, "more than " + std::to_string(kYamlMaxBytes >> 20) +
                                  " MiB with its aliases expanded"}};
        }
        const std::size_t reached = m_open.size() + anchor.levels;
        if (reached > kYamlMaxNesting) {
            throw Stop{{mark, "more than " + std::to_string(kYamlMaxNesting) +
                                  " levels of nesting with its aliases expanded"}};
        }
        if (!m_open.empty()) {
            m_open.back().deepest = std::max(m_open.back().deepest, reached);
        }
        Record(StoredEvent(Kind::Alias, mark, found->second));
        Replay(found->second);
    }

    // The events of an anchor, aliases inside it replayed in turn; their nesting is bounded by the levels
    // checked above, so this stack is too.
    void Replay(std::size_t first) {
        std::vector<std::pair<std::size_t, std::size_t>> ranges = {
            {m_anchors[first].begin, m_anchors[first].end}};
        while (!ranges.empty()) {
            auto& [next, end] = ranges.back();
            if (next == end) {
                ranges.pop_back();
                continue;
            }
            const StoredEvent& event = m_store[next++];
            switch (event.kind) {
            case Kind::MappingStart:
                m_handler.MappingStart(event.Mark());
                break;
            case Kind::SequenceStart:
                m_handler.SequenceStart(event.Mark());
                break;
            case Kind::End:
                m_handler.CollectionEnd();
                break;
            case Kind::Scalar:
                m_handler.Scalar(std::string_view(m_pool).substr(event.text, event.size), event.Mark());
                break;
            case Kind::Alias:
                ranges.emplace_back(m_anchors[event.text].begin, m_anchors[event.text].end);
                break;
            }
        }
    }

    std::string_view m_text;
    YamlHandler& m_handler;
    std::vector<OpenCollection> m_open;
    std::vector<Anchor> m_anchors;
    std::unordered_map<std::string, std::size_t> m_names; // the latest anchor of each name
    std::vector<StoredEvent> m_store;
    std::string m_pool;          // the stored scalars' texts
    std::size_t m_recording = 0; // anchors open
    std::size_t m_aliases = 0;
    std::size_t m_extraBytes = 0;
};

} // namespace

YamlRead ReadYamlEvents(std::string_view text, YamlHandler& handler) {
    YamlRead read;
    if (text.size() > kYamlMaxBytes) {
        read.error = YamlProblem{std::nullopt, "more than " + std::to_string(kYamlMaxBytes >> 20) + " MiB"};
        return read;
    }
    // The parser, told that the text is UTF-8, would read a byte-order mark as a character of the first key.
    text = WithoutByteOrderMark(text);
    try {
        Parser parser(text);
        for (;;) {
            yaml_event_t event = parser.Next();
            const EventGuard guard(event);
            if (event.type == YAML_STREAM_END_EVENT) {
                return read;
            }
            if (event.type == YAML_DOCUMENT_START_EVENT) {
                break;
            }
        }
        Reader(text, handler).ReadDocument(parser);
        yaml_event_t event = parser.Next();
        const EventGuard guard(event);
        if (event.type == YAML_DOCUMENT_START_EVENT) {
            read.anotherDocument = MarkOf(event.start_mark);
        }
    } catch (const Stop& stop) {
        read.error = stop.problem;
    }
    return read;
}

} // namespace QEL::Tool
