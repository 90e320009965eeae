// YAML written by libyaml's emitter, which chooses quotes and escapes so that every text reads back as it was
// given: names holding ':', '#', quotes, a leading '-' or '*', line breaks or control characters included.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace QEL::Tool {

enum class YamlStyle { Plain, SingleQuoted, DoubleQuoted }; // plain where the text allows, else quoted

// One document in block style, without its "---" (the caller writes what comes before it). A build without
// libyaml refuses to make one, with a ToolError that says so.
class YamlEmitter {
  public:
    YamlEmitter();
    ~YamlEmitter();
    YamlEmitter(const YamlEmitter&) = delete;
    YamlEmitter& operator=(const YamlEmitter&) = delete;

    void BeginMapping();
    void EndMapping(); // an empty mapping is written as {}
    void Scalar(std::string_view text, YamlStyle style);

    // The text of the document, once every mapping has ended.
    std::string Finish();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace QEL::Tool
