// The card is read from the YAML reader's events as they come, keeping only the mappings it looks into on a
// stack; whatever lies elsewhere (appearance, tags, tables' rows) is passed over by counting its nesting, so
// that a card of any size costs no more than its keys of interest. A model's entries wait for its end, since
// its UUID, which says whether it describes the card, may come after them.
#include "formats/fcmat_yaml_reader.h"

#include "formats/card_entries.h"
#include "formats/fcmat_keys.h"
#include "formats/yaml_events.h"
#include "text/cut_list.h"
#include "text/trimming.h"

#include <vector>

namespace QEL::Tool {
namespace {

enum class Role { Root, General, Inherits, Parent, Models, Model };

struct Frame {
    explicit Frame(Role role) : role(role) {}

    Role role;
    bool keyNext = true; // else a value follows its key
    bool keyIsText = true;
    std::string key;
    std::size_t keyLine = 0;
    std::size_t entries = 0; // of this mapping so far
};

struct ModelEntry {
    std::string key;
    std::string value;
    std::size_t line;
};

struct Model {
    std::string name;
    std::string uuid;
    std::vector<ModelEntry> entries;
    std::vector<std::string> tables;
};

enum class NodeKind { Mapping, Sequence, Scalar };

// A block scalar (| or >) ends with the line break of its last line, YAML's and not the value's; the parser
// gives every line break of it as LF.
std::string_view WithoutFinalLineBreaks(std::string_view text) {
    while (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    return text;
}

std::string Place(const YamlMark& mark) {
    return "line " + std::to_string(mark.line) + ", column " + std::to_string(mark.column);
}

class CardHandler : public YamlHandler {
  public:
    CardHandler(std::string_view fallbackName, const NoteSink& note)
        : m_note(note), m_entries(fallbackName, note) {}

    void MappingStart(YamlMark mark) override { OnNode(NodeKind::Mapping, {}, mark); }
    void SequenceStart(YamlMark mark) override { OnNode(NodeKind::Sequence, {}, mark); }
    void Scalar(std::string_view text, YamlMark mark) override { OnNode(NodeKind::Scalar, text, mark); }

    void CollectionEnd() override {
        if (m_failure) {
            return; // the rest of the text is not looked at
        }
        if (m_skipped > 0) {
            --m_skipped;
            return;
        }
        if (m_frames.back().role == Role::Model) {
            FinishModel();
        }
        if (m_frames.back().role == Role::Parent && m_parent && m_parent->uuid.empty()) {
            m_entries.Note(m_parentLine,
                           "parent " + QuotedInNote(m_parent->label) + " has no UUID: nothing inherited");
            m_parent.reset();
        }
        m_frames.pop_back();
    }

    // Why the card cannot be read, once the events are all given.
    std::optional<std::string> Failure() const {
        if (!m_failure && !m_sawDocument) {
            return "no YAML document";
        }
        return m_failure;
    }

    YamlCard Finish() {
        if (!m_tables.Empty()) {
            m_note("tables of values, not imported: " + m_tables.Text());
        }
        YamlCard card;
        card.material = m_entries.Finish(!m_parent);
        card.uuid = std::move(m_uuid);
        card.parent = std::move(m_parent);
        return card;
    }

  private:
    void OnNode(NodeKind node, std::string_view text, YamlMark mark) {
        if (m_failure) {
            return;
        }
        if (m_skipped > 0) {
            Skip(node);
            return;
        }
        if (m_frames.empty()) {
            if (node != NodeKind::Mapping) {
                Fail(mark, "the top level is not a mapping of General, Models ...");
                return;
            }
            m_frames.emplace_back(Role::Root);
            m_sawDocument = true;
            return;
        }
        Frame& frame = m_frames.back();
        if (frame.keyNext) {
            frame.keyNext = false;
            frame.keyIsText = node == NodeKind::Scalar;
            frame.key = std::string(text);
            frame.keyLine = mark.line;
            if (!frame.keyIsText) {
                m_entries.Note(mark.line, "a key that is not a text: passed over with its value");
                Skip(node);
            }
            return;
        }
        frame.keyNext = true;
        ++frame.entries;
        if (!frame.keyIsText) {
            Skip(node);
            return;
        }
        Value(frame, node, text, mark);
    }

    void Skip(NodeKind node) { m_skipped += node == NodeKind::Scalar ? 0 : 1; }

    void Fail(YamlMark mark, std::string why) { m_failure = Place(mark) + ": " + why; }

    // Enters the mapping of the given role, or passes over a node that is not one.
    void Enter(NodeKind node, Role role) {
        if (node == NodeKind::Mapping) {
            m_frames.emplace_back(role);
        } else {
            Skip(node);
        }
    }

    void Value(Frame& frame, NodeKind node, std::string_view text, YamlMark mark) {
        const std::string& key = frame.key;
        switch (frame.role) {
        case Role::Root:
            if (key == "Models") {
                if (node != NodeKind::Mapping) {
                    Fail(mark, "Models is not a mapping of models");
                    return;
                }
                m_frames.emplace_back(Role::Models);
            } else if (key == "General" || key == "Inherits") {
                if (node != NodeKind::Mapping) {
                    m_entries.Note(mark.line, key + " is not a mapping: passed over");
                }
                Enter(node, key == "General" ? Role::General : Role::Inherits);
            } else {
                Skip(node); // AppearanceModels, and what the program may add
            }
            return;
        case Role::General:
            if (node == NodeKind::Scalar && key == "UUID") {
                m_uuid = std::string(text);
            } else if (node == NodeKind::Scalar && key == "Name") {
                m_entries.SetName(text);
            } else if (key == "UUID" || key == "Name") {
                m_entries.Note(frame.keyLine, key + " is not a text: passed over");
            }
            Skip(node);
            return;
        case Role::Inherits:
            if (frame.entries > 1) {
                m_entries.Note(mark.line, "a second parent, " + QuotedInNote(key) + ": only the first, " +
                                              QuotedInNote(m_parent ? m_parent->label : "") + ", is read");
                Skip(node);
                return;
            }
            m_parent = CardParent{"", key};
            m_parentLine = frame.keyLine;
            if (node != NodeKind::Mapping) {
                m_entries.Note(frame.keyLine,
                               "parent " + QuotedInNote(key) + " has no UUID: nothing inherited");
                m_parent.reset();
            }
            Enter(node, Role::Parent);
            return;
        case Role::Parent:
            if (node == NodeKind::Scalar && key == "UUID") {
                m_parent->uuid = std::string(text);
            }
            Skip(node);
            return;
        case Role::Models:
            if (node != NodeKind::Mapping) {
                m_entries.Note(frame.keyLine,
                               "model " + QuotedInNote(key) + " is not a mapping: passed over");
            } else {
                m_model = Model{key, {}, {}, {}};
            }
            Enter(node, Role::Model);
            return;
        case Role::Model:
            ModelValue(key, node, text, frame.keyLine);
            Skip(node);
            return;
        }
    }

    void ModelValue(const std::string& key, NodeKind node, std::string_view text, std::size_t line) {
        if (node == NodeKind::Scalar) {
            if (key == "UUID") {
                m_model.uuid = std::string(text);
            } else {
                m_model.entries.push_back({key, std::string(TrimBlanks(WithoutFinalLineBreaks(text))), line});
            }
        } else if (node == NodeKind::Sequence) {
            m_model.tables.push_back(key);
        } else if (FcmatKeyType(key)) {
            m_model.entries.push_back({key, "", line});
            m_entries.Note(line, key + " is a mapping, not a number: no property");
        }
    }

    void FinishModel() {
        const bool descriptive = IsMetadataModel(m_model.name, m_model.uuid);
        for (const ModelEntry& entry : m_model.entries) {
            m_entries.Add(entry.key, entry.value, entry.line, descriptive);
        }
        if (!descriptive) {
            for (const std::string& table : m_model.tables) {
                m_tables.Add(QuotedInNote(table) + " of " + QuotedInNote(m_model.name));
            }
        }
        m_model = {};
    }

    const NoteSink& m_note;
    CardEntries m_entries;
    std::vector<Frame> m_frames;
    std::size_t m_skipped = 0; // collections open that are passed over
    std::optional<std::string> m_failure;
    bool m_sawDocument = false;
    std::string m_uuid;
    std::optional<CardParent> m_parent;
    std::size_t m_parentLine = 0;
    Model m_model;
    CutList m_tables;
};

} // namespace

bool IsYamlCardText(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line == "---" || line.substr(0, 4) == "--- ") {
            return true;
        }
        // The key is what comes before the first colon; an '=' after it belongs to a YAML value.
        const std::size_t colon = line.find(':');
        return colon != std::string_view::npos && colon > 0 &&
               line.substr(0, colon).find('=') == std::string_view::npos && line.front() != '[' &&
               line.front() != ';';
    }
    return false;
}

YamlCardRead ReadYamlCard(std::string_view text, std::string_view fallbackName, const NoteSink& note) {
    // Held until the card is known to be read: a card that cannot be read has no notes but why.
    std::vector<std::string> notes;
    const NoteSink held = [&](const std::string& text) { notes.push_back(text); };
    CardHandler handler(fallbackName, held);
    const YamlRead read = ReadYamlEvents(text, handler);
    YamlCardRead result;
    if (read.error) {
        result.failure = (read.error->mark ? Place(*read.error->mark) + ": " : "") + read.error->what;
        return result;
    }
    if (const std::optional<std::string> failure = handler.Failure()) {
        result.failure = *failure;
        return result;
    }
    if (read.anotherDocument) {
        held("line " + std::to_string(read.anotherDocument->line) + ": a second YAML document: passed over");
    }
    result.card = handler.Finish();
    for (const std::string& text : notes) {
        note(text);
    }
    return result;
}

} // namespace QEL::Tool
