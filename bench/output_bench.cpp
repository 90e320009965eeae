// Cost of writing a library of 10,000 materials into a directory, end to end: the built qel-material run as
// a child process, as a user runs it, importing one CSV into documents and exporting the documents to cards.
// Each into a directory that is empty (fresh), that holds the files with other bytes (replacing, with
// --force), and that holds them already (unchanged, which should cost little more than reading them). The
// counter per_material is the time per material.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaterials = 10000;

// Runs the tool with its output and error thrown away; its exit status.
int RunTool(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(QEL_MATERIAL_TOOL)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, QEL_MATERIAL_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A scratch directory with the library's sources: two CSVs of the same materials with other values (so that
// importing one over the other replaces every document), and the documents of each, for export.
class Library {
  public:
    Library() : m_root(fs::temp_directory_path() / ("qel-output-bench-" + std::to_string(getpid()))) {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (int set = 0; set < 2; ++set) {
            std::ofstream csv(Csv(set), std::ios::binary);
            csv << "name,density,density unit,youngs-modulus,youngs-modulus unit,poissons-ratio\n";
            for (std::size_t i = 0; i < kMaterials; ++i) {
                csv << "Material " << i << ',' << 7000 + i % 1000 + set << ",kg/m^3," << 190 + i % 30
                    << ",GPa,0.3\n";
            }
            csv.close();
            fs::create_directories(Documents(set));
            m_ready = m_ready &&
                      RunTool({"import", "--output-dir", Documents(set).string(), Csv(set).string()}) == 0;
            std::vector<std::string> files;
            for (const auto& entry : fs::directory_iterator(Documents(set))) {
                files.push_back(entry.path().string());
            }
            m_documents[set] = files;
        }
    }
    ~Library() { fs::remove_all(m_root); }

    bool Ready() const { return m_ready; }
    fs::path Csv(int set) const { return m_root / ("library-" + std::to_string(set) + ".csv"); }
    fs::path Documents(int set) const { return m_root / ("documents-" + std::to_string(set)); }
    const std::vector<std::string>& DocumentFiles(int set) const { return m_documents[set]; }

    // The directory written into, emptied.
    fs::path EmptyOutput() const {
        const fs::path output = m_root / "output";
        fs::remove_all(output);
        fs::create_directories(output);
        return output;
    }

  private:
    fs::path m_root;
    bool m_ready = true;
    std::vector<std::string> m_documents[2];
};

const Library& TheLibrary() {
    static const Library library;
    return library;
}

enum class Into { Fresh, Replacing, Unchanged };

// The command line that writes set's materials into output.
std::vector<std::string> Command(bool import, int set, const fs::path& output) {
    std::vector<std::string> arguments;
    if (import) {
        arguments = {"import", "--force", "--output-dir", output.string(), TheLibrary().Csv(set).string()};
    } else {
        arguments = {"export", "--to", "fcmat", "--force", "--output-dir", output.string()};
        const std::vector<std::string>& files = TheLibrary().DocumentFiles(set);
        arguments.insert(arguments.end(), files.begin(), files.end());
    }
    return arguments;
}

void Write(benchmark::State& state, bool import, Into into) {
    if (!TheLibrary().Ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const fs::path output = TheLibrary().EmptyOutput();
    if (into != Into::Fresh && RunTool(Command(import, 0, output)) != 0) {
        state.SkipWithError("the first run failed");
        return;
    }
    int set = 0;
    for (auto _ : state) {
        if (into == Into::Fresh) {
            state.PauseTiming();
            TheLibrary().EmptyOutput();
            state.ResumeTiming();
        } else if (into == Into::Replacing) {
            set = 1 - set; // the other values, over the files of the run before
        }
        if (RunTool(Command(import, set, output)) != 0) {
            state.SkipWithError("qel-material failed");
            return;
        }
    }
    state.counters["per_material"] =
        benchmark::Counter(static_cast<double>(kMaterials),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Write, import_fresh, true, Into::Fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Write, import_replacing, true, Into::Replacing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Write, import_unchanged, true, Into::Unchanged)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Write, export_fresh, false, Into::Fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Write, export_replacing, false, Into::Replacing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Write, export_unchanged, false, Into::Unchanged)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
