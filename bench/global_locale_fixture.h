// A benchmark fixture that makes C.UTF-8 the process's global locale for the run and puts the previous one
// back, so that a second registration of a case shows whether the process's locale costs the library
// anything. The scope alone serves cases registered at run time, which cannot take a fixture.
#pragma once

#include <benchmark/benchmark.h>

#include <locale>
#include <optional>
#include <stdexcept>

namespace QEL::Bench {

// C.UTF-8 as the global locale while it lives; the benchmark is skipped where that locale is not installed.
class CUtf8GlobalLocaleScope {
  public:
    explicit CUtf8GlobalLocaleScope(benchmark::State& state) {
        try {
            m_previous = std::locale::global(std::locale("C.UTF-8"));
        } catch (const std::runtime_error&) {
            state.SkipWithError("the C.UTF-8 locale is not installed on this machine");
        }
    }
    ~CUtf8GlobalLocaleScope() {
        if (m_previous) {
            std::locale::global(*m_previous);
        }
    }
    CUtf8GlobalLocaleScope(const CUtf8GlobalLocaleScope&) = delete;
    CUtf8GlobalLocaleScope& operator=(const CUtf8GlobalLocaleScope&) = delete;

  private:
    std::optional<std::locale> m_previous;
};

class CUtf8GlobalLocale : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override { m_scope.emplace(state); }
    void TearDown(benchmark::State&) override { m_scope.reset(); }

  private:
    std::optional<CUtf8GlobalLocaleScope> m_scope;
};

} // namespace QEL::Bench
