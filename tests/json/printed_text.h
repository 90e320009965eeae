// Test helper for the printer's tests: the compact text of a node as a std::string, the printed block
// released again, so that a test compares printer output in one expectation.
#pragma once

#include <json.h>

#include <string>

namespace QEL::Testing {

// "<null>" when the printer gives null.
inline std::string Print(const Json::JsonNode* node) {
    const Json::JsonText text(Json::JsonPrintUnformatted(node));
    return text == nullptr ? "<null>" : std::string(text.get());
}

} // namespace QEL::Testing
