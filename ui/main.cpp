#include "CommandLine.h"
#include "WindowOptions.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The folder of the running program, with its trailing slash.
std::string programDirectory()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "./";
    const std::string exe(path, std::size_t(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

// Loads the window part and runs it. It lives in a module of its own so that
// the command line's jobs bind Qt Core alone, not the fifty-odd libraries of
// the window: beside the program in the build tree, under the library folder
// once installed.
int runWindow(int argc, char** argv)
{
    const std::string folder = programDirectory();
    void* module = nullptr;
    std::string failure;
    for (const std::string& path : {folder + "quorvel-window.so", folder + QUORVEL_WINDOW_MODULE}) {
        // Lazily, as at an ordinary start: the libraries the window binds
        // resolve each function at its first call (the module itself is
        // linked with -z now, and is bound whole all the same).
        module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module)
            break;
        if (failure.empty() || ::access(path.c_str(), F_OK) == 0)
            failure = ::dlerror();
    }
    using WindowMain = int (*)(int, char**);
    const auto windowMain = module ? reinterpret_cast<WindowMain>(::dlsym(module, "quorvelWindowMain")) : nullptr;
    if (!windowMain) {
        std::fprintf(stderr, "quorvel: the window cannot be loaded (%s); quorvel --schedule works without it\n",
                     module ? "quorvelWindowMain is missing" : failure.c_str());
        return 1;
    }
    return windowMain(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // --help, --version and --schedule end here, before any window or display.
    if (const std::optional<int> status = runCommandLine(argc, argv))
        return *status;
    if (!displayReachable(partArguments(argumentList(argc, argv)))) {
        std::fputs("quorvel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "quorvel --schedule works without one\n",
                   stderr);
        return 1;
    }
    return runWindow(argc, argv);
}
