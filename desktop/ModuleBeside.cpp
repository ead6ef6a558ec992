#include "ModuleBeside.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

std::string folderOfThisCode()
{
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(&folderOfThisCode), &info, reinterpret_cast<void**>(&map),
                  RTLD_DL_LINKMAP) == 0 || !map)
        return "./";
    // The executable's own entry is named as it was started (argv[0], a bare
    // name when found on PATH), not by its path: ask the kernel for that.
    std::string file = map->l_name;
    if (file.empty()) {
        std::error_code error;
        file = std::filesystem::read_symlink("/proc/self/exe", error).string();
    }
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

void* moduleEntry(const std::string& folder, const char* file, const char* entry)
{
    const std::string path = folder + file;
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL); // as ui/main.cpp loads its parts
    return module ? ::dlsym(module, entry) : nullptr;
}
