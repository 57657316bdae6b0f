// Start to first frame: Velmora against an empty Qt window of the same size, and against that
// window showing one line of text (the fonts' start-up, which every window with text pays), and
// `velmora FILE` with a position file (the position window alone, its chart and legs drawn),
// started in turn in one run, offscreen and (when DISPLAY is set, e.g. under xvfb-run -a) on the
// X server.
//
//   velmora_startup_bench [--runs N] [--program PATH] [--reference PATH] [--position FILE]
//
// Each start is timed from just before the process is spawned until it says "first-frame" on its
// standard output (VELMORA_TEST_FIRST_FRAME asks for it), and is then killed. The first three
// rounds warm the caches and are not counted; the order of the four changes every round. Prints
// the medians and the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 3;
constexpr int kTimeoutMilliseconds = 10000;

struct Options {
    int runs = 40;
    std::string program = VELMORA_PROGRAM;
    std::string reference = VELMORA_EMPTY_WINDOW;
    std::string position = VELMORA_POSITION_FILE;  // `velmora FILE`: the position window alone
};

// The environment of the children: ours, with the platform, the first-frame report and private
// runtime, configuration and state folders.
std::vector<std::string> childEnvironment(const std::string& platform, const std::string& folder) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
            text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("XDG_STATE_HOME=", 0) != 0) {
            env.push_back(text);
        }
    }
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.push_back("VELMORA_TEST_FIRST_FRAME=1");
    env.push_back("XDG_RUNTIME_DIR=" + folder + "/runtime");
    env.push_back("XDG_CONFIG_HOME=" + folder + "/config");
    env.push_back("XDG_STATE_HOME=" + folder + "/state");
    return env;
}

// Milliseconds from the spawn to the first frame; a negative value when it never came.
double timeToFirstFrame(const std::vector<std::string>& command,
                        const std::vector<std::string>& env) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto pointers = [](const std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (const std::string& text : texts) {
            result.push_back(const_cast<char*>(text.c_str()));
        }
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> envp = pointers(env);
    std::vector<char*> argv = pointers(command);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, command.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    double elapsed = -1;
    std::string said;
    while (spawned == 0) {
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, kTimeoutMilliseconds) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        said.append(buffer, static_cast<std::size_t>(got));
        if (said.find("first-frame\n") != std::string::npos) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    ::close(out[0]);
    if (spawned == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

bool measure(const Options& options, const std::string& platform, const std::string& folder) {
    const std::vector<std::string> env = childEnvironment(platform, folder);
    const std::vector<std::vector<std::string>> commands = {{options.program},
                                                            {options.reference},
                                                            {options.reference, "--text"},
                                                            {options.program, options.position}};
    std::vector<std::vector<double>> times(commands.size());
    for (int run = 0; run < options.runs + kWarmUp; ++run) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(run)) % commands.size();
            const double elapsed = timeToFirstFrame(commands[which], env);
            if (elapsed < 0) {
                std::fprintf(stderr, "%s: %s showed no first frame within %d ms\n",
                             platform.c_str(), commands[which].front().c_str(),
                             kTimeoutMilliseconds);
                return false;
            }
            if (run >= kWarmUp) {
                times[which].push_back(elapsed);
            }
        }
    }
    const double velmora = median(times[0]);
    const double empty = median(times[1]);
    const double text = median(times[2]);
    const double file = median(times[3]);
    std::printf(
        "%-9s velmora %6.2f ms | empty window %6.2f ms, ratio %.3f | with a text %6.2f ms, "
        "ratio %.3f | velmora FILE %6.2f ms, ratio to velmora %.3f, to the empty window %.3f | "
        "%d runs each\n",
        platform.c_str(), velmora, empty, velmora / empty, text, velmora / text, file,
        file / velmora, file / empty, options.runs);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--program") == 0) {
            options.program = argv[i + 1];
        } else if (std::strcmp(argv[i], "--reference") == 0) {
            options.reference = argv[i + 1];
        } else if (std::strcmp(argv[i], "--position") == 0) {
            options.position = argv[i + 1];
        }
    }
    char folder[] = "/tmp/velmora-startup-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    ::mkdir((std::string(folder) + "/runtime").c_str(), 0700);
    ::mkdir((std::string(folder) + "/config").c_str(), 0700);
    bool ok = measure(options, "offscreen", folder);
    if (std::getenv("DISPLAY") != nullptr) {
        ok = measure(options, "xcb", folder) && ok;
    } else {
        std::printf("xcb        not measured: no DISPLAY (run under xvfb-run -a)\n");
    }
    const std::string remove = std::string("rm -rf ") + folder;
    return std::system(remove.c_str()) == 0 && ok ? 0 : 1;
}
