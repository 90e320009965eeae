// Sets an environment variable for one scope and puts the previous state back, so that a test can point the
// tool (or the code under test) at another unit database. The tool's child processes inherit it.
#pragma once

#include "platform/environment.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace QEL::Testing {

class ScopedEnvironment {
  public:
    ScopedEnvironment(std::string name, const std::string& value) : m_name(std::move(name)) {
        if (const char* previous = std::getenv(m_name.c_str())) {
            m_previous = previous;
        }
        Tool::SetEnvironmentValue(m_name.c_str(), value.c_str());
    }
    ~ScopedEnvironment() {
        Tool::SetEnvironmentValue(m_name.c_str(), m_previous ? m_previous->c_str() : nullptr);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace QEL::Testing
