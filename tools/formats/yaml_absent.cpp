// A build without libyaml (the Windows cross build): YAML is neither read nor written, and says so.
#include "formats/yaml_emitter.h"
#include "formats/yaml_events.h"
#include "platform/tool_error.h"

namespace QEL::Tool {

YamlRead ReadYamlEvents(std::string_view, YamlHandler&) {
    YamlRead read;
    read.error = YamlProblem{std::nullopt, std::string(kWithoutYaml)};
    return read;
}

struct YamlEmitter::State {};

YamlEmitter::YamlEmitter() { throw ToolError(std::string(kWithoutYaml)); }
YamlEmitter::~YamlEmitter() = default;
void YamlEmitter::BeginMapping() {}
void YamlEmitter::EndMapping() {}
void YamlEmitter::Scalar(std::string_view, YamlStyle) {}
std::string YamlEmitter::Finish() { return {}; }

} // namespace QEL::Tool
