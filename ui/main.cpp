#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

// The program binds no Qt library itself. The command line's jobs come from a
// part it loads (quorvel-commandline.so), which binds Qt Core alone, not the
// fifty-odd libraries of the window. The window is an executable of its own
// (quorvel-window), which the program becomes by exec: its libraries are then
// bound at exec, as in any Qt program, not looked up after the program's.
// The parts lie beside the program in the build tree, under the library
// folder once installed.
// Written without the C++ library, which the program then does not bind either.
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

// The folders a part may be in, in order: beside the program, then the
// installed parts' folder.
const char* const kPartFolders[] = {"", QUORVEL_PARTS_FOLDER};

// The function `entry` of the part `file`; null with the reason in `failure`.
void* partEntry(const char* file, const char* entry, char (&failure)[PATH_MAX + 256])
{
    char folder[PATH_MAX];
    programDirectory(folder);
    failure[0] = '\0';
    void* part = nullptr;
    for (const char* under : kPartFolders) {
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

// Becomes the executable `file` with the same arguments and environment (and
// so the same process); returns only when it cannot, with the reason in
// `failure`.
void execPart(const char* file, char** argv, char (&failure)[PATH_MAX + 256])
{
    char folder[PATH_MAX];
    programDirectory(folder);
    failure[0] = '\0';
    for (const char* under : kPartFolders) {
        char path[PATH_MAX];
        const int length = std::snprintf(path, sizeof path, "%s%s%s", folder, under, file);
        if (length < int(sizeof path))
            ::execv(path, argv);
        const int error = length < int(sizeof path) ? errno : ENAMETOOLONG;
        if (failure[0] == '\0' || error != ENOENT)
            std::snprintf(failure, sizeof failure, "%s: %s", path, std::strerror(error));
    }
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
    execPart("quorvel-window", argv, failure);
    std::fprintf(stderr, "quorvel: the window cannot be loaded (%s); quorvel --schedule works without it\n", failure);
    return 1;
}
