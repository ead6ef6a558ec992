#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

// The program binds no Qt library itself: it loads its parts, each of which
// then finds its libraries' functions as a program of its own would. The
// command line's jobs (quorvel-commandline.so) bind Qt Core alone, not the
// fifty-odd libraries of the window (quorvel-window.so). The parts lie beside
// the program in the build tree, under the library folder once installed.
// Written without the C++ library, which the program then does not bind either:
// every library it binds is searched first for every function the parts look up.
namespace {

// The folder of the running program, with its trailing slash, into `folder`.
void programDirectory(char (&folder)[PATH_MAX])
{
    const ssize_t n = ::readlink("/proc/self/exe", folder, sizeof folder - 1);
    char* slash = n > 0 ? static_cast<char*>(::memrchr(folder, '/', std::size_t(n))) : nullptr;
    if (!slash) {
        std::strcpy(folder, "./");
        return;
    }
    slash[1] = '\0';
}

// The function `entry` of the part `file`; null with the reason in `failure`.
void* partEntry(const char* file, const char* entry, char (&failure)[PATH_MAX + 256])
{
    char folder[PATH_MAX];
    programDirectory(folder);
    failure[0] = '\0';
    void* part = nullptr;
    const char* const folders[] = {"", QUORVEL_PARTS_FOLDER};
    for (const char* under : folders) {
        char path[PATH_MAX * 2];
        std::snprintf(path, sizeof path, "%s%s%s", folder, under, file);
        // Lazily, as at an ordinary start: the libraries the part binds
        // resolve each function at its first call (the part itself is linked
        // with -z now, and is bound whole all the same).
        part = ::dlopen(path, RTLD_LAZY | RTLD_LOCAL);
        if (part)
            break;
        if (failure[0] == '\0' || ::access(path, F_OK) == 0)
            std::snprintf(failure, sizeof failure, "%s", ::dlerror());
    }
    void* function = part ? ::dlsym(part, entry) : nullptr;
    if (part && !function)
        std::snprintf(failure, sizeof failure, "%s is missing", entry);
    return function;
}

} // namespace

int main(int argc, char** argv)
{
    char failure[PATH_MAX + 256];
    // --help, --version and --schedule end here, before any window or display.
    // Without arguments there is nothing for the command line to do.
    if (argc > 1) {
        using CommandLine = bool (*)(int, char**, int*);
        const auto commandLine =
            reinterpret_cast<CommandLine>(partEntry("quorvel-commandline.so", "quorvelCommandLine", failure));
        if (!commandLine) {
            std::fprintf(stderr, "quorvel: the command line cannot be loaded (%s)\n", failure);
            return 1;
        }
        int status = 0;
        if (commandLine(argc, argv, &status))
            return status;
    }
    using WindowMain = int (*)(int, char**);
    const auto windowMain = reinterpret_cast<WindowMain>(partEntry("quorvel-window.so", "quorvelWindowMain", failure));
    if (!windowMain) {
        std::fprintf(stderr, "quorvel: the window cannot be loaded (%s); quorvel --schedule works without it\n",
                     failure);
        return 1;
    }
    return windowMain(argc, argv);
}
