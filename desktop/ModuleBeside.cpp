#include "ModuleBeside.h"

#include <dlfcn.h>

std::string folderOfThisCode()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&folderOfThisCode), &info) == 0 || !info.dli_fname)
        return "./";
    const std::string file = info.dli_fname;
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

void* moduleEntry(const std::string& folder, const char* file, const char* entry)
{
    const std::string path = folder + file;
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL); // as ui/main.cpp loads the window
    return module ? ::dlsym(module, entry) : nullptr;
}
