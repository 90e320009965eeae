// Lines are never folded (a folded double-quoted text reads back the same, but one line per value is what a
// person and a diff expect), and text beyond ASCII is written as it is, not escaped.
#include "formats/yaml_emitter.h"

#include "platform/tool_error.h"

#include <yaml.h>

#include <new>

namespace QEL::Tool {

// Builds one YAML document by turning each call into a libyaml event. The constructor opens the
// stream and the document, the calls between add nodes in text order, and Finish closes both and
// hands over the text, so it comes once and last. The emitter writes through Append into the
// string kept beside it here.
struct YamlEmitter::State {
    yaml_emitter_t emitter;
    std::string text;
};

namespace {

// Returning 1 tells libyaml that the bytes were taken; 0 would count as a write error.
int Append(void* data, unsigned char* buffer, size_t size) {
    static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
    return 1;
}

// The initializer runs as an argument, so the event is filled before this body starts.
// yaml_emitter_emit takes over the event even when it fails, so nothing here deletes it.
void Emit(yaml_emitter_t& emitter, yaml_event_t& event, int initialized) {
    if (initialized == 0) {
        throw ToolError("cannot write YAML: a text that is not UTF-8");
    }
    if (yaml_emitter_emit(&emitter, &event) == 0) {
        if (emitter.error == YAML_MEMORY_ERROR) {
            throw std::bad_alloc();
        }
        throw ToolError(std::string("cannot write YAML: ") +
                        (emitter.problem != nullptr ? emitter.problem : "the emitter failed"));
    }
}

} // namespace

YamlEmitter::YamlEmitter() : m_state(std::make_unique<State>()) {
    yaml_emitter_t& emitter = m_state->emitter;
    if (yaml_emitter_initialize(&emitter) == 0) {
        throw std::bad_alloc();
    }
    yaml_emitter_set_output(&emitter, Append, &m_state->text);
    yaml_emitter_set_unicode(&emitter, 1);
    yaml_emitter_set_width(&emitter, -1);
    yaml_emitter_set_indent(&emitter, 2);
    yaml_emitter_set_break(&emitter, YAML_LN_BREAK);
    yaml_event_t event;
    Emit(emitter, event, yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING));
    // The last 1 makes the document start implicit, which leaves out the "---".
    Emit(emitter, event, yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 1));
}

// The body runs before m_state is freed, so the emitter goes while its string still exists.
YamlEmitter::~YamlEmitter() { yaml_emitter_delete(&m_state->emitter); }

void YamlEmitter::BeginMapping() {
    yaml_event_t event;
    Emit(m_state->emitter, event,
         yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1, YAML_BLOCK_MAPPING_STYLE));
}

void YamlEmitter::EndMapping() {
    yaml_event_t event;
    Emit(m_state->emitter, event, yaml_mapping_end_event_initialize(&event));
}

void YamlEmitter::Scalar(std::string_view text, YamlStyle style) {
    // In the order of YamlStyle, whose value is the index: DoubleQuoted is 2 and picks the third.
    const yaml_scalar_style_t styles[] = {YAML_PLAIN_SCALAR_STYLE, YAML_SINGLE_QUOTED_SCALAR_STYLE,
                                          YAML_DOUBLE_QUOTED_SCALAR_STYLE};
    yaml_event_t event;
    // Both implicit flags are 1, so a plain text that the emitter has to quote still gets no tag.
    Emit(m_state->emitter, event,
         yaml_scalar_event_initialize(&event, nullptr, nullptr,
                                      reinterpret_cast<const yaml_char_t*>(text.data()),
                                      static_cast<int>(text.size()), 1, 1, styles[static_cast<int>(style)]));
}

std::string YamlEmitter::Finish() {
    yaml_event_t event;
    Emit(m_state->emitter, event, yaml_document_end_event_initialize(&event, 1));
    Emit(m_state->emitter, event, yaml_stream_end_event_initialize(&event));
    // The emitter buffers its output, so the text is moved out only after a flush.
    if (yaml_emitter_flush(&m_state->emitter) == 0) {
        throw std::bad_alloc();
    }
    return std::move(m_state->text);
}

} // namespace QEL::Tool
