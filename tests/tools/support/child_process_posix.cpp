/*
 * Runs a program with its three standard streams bound to files and reports how it ended. The file
 * actions open those files in the child, so the parent holds no descriptors of them. The parent
 * then polls until the child ends or the deadline passes, and decodes the wait status into a
 * ChildEnd.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace QEL::Testing {

ChildEnd RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& inPath, const std::string& outPath, const std::string& errPath,
                  std::chrono::seconds timeLimit) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number; the actions are already destroyed, so throwing leaks
    // nothing.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }

    ChildEnd end;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int wait = 0;
    for (;;) {
        const pid_t done = waitpid(child, &wait, WNOHANG);
        if (done == child) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay a zombie, and fills the status
            // decoded below: a timed-out run normally reports SIGKILL as its signal too.
            waitpid(child, &wait, 0);
            end.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wait)) {
        end.status = WEXITSTATUS(wait);
    } else if (WIFSIGNALED(wait)) {
        end.signal = WTERMSIG(wait);
    }
    return end;
}

} // namespace QEL::Testing
