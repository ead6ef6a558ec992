#include "LoadedHelp.h"

#include <dlfcn.h>

namespace {

// The folder of the file that holds this code: the window module, or a test.
std::string folderOfThisCode()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&folderOfThisCode), &info) == 0 || !info.dli_fname)
        return "./";
    const std::string file = info.dli_fname;
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

} // namespace

LoadedHelp::LoadedHelp(UrlLauncher& urls, std::string folder)
    : urls_(urls), folder_(folder.empty() ? folderOfThisCode() : std::move(folder))
{
}

LoadedHelp::~LoadedHelp() = default;

HelpSystem* LoadedHelp::viewer()
{
    if (viewer_ || tried_)
        return viewer_.get();
    tried_ = true;
    const std::string path = folder_ + "quorvel-help.so";
    // Kept loaded to the end: the viewer's windows and code live in it.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL); // as ui/main.cpp loads the window
    using Create = HelpSystem* (*)(UrlLauncher&);
    const auto create = module ? reinterpret_cast<Create>(::dlsym(module, "quorvelCreateHelp")) : nullptr;
    if (!create)
        return nullptr; // as a missing help file: nothing shows, nothing is said
    viewer_.reset(create(urls_));
    viewer_->setHelpFile(helpFile_);
    return viewer_.get();
}

void LoadedHelp::setHelpFile(const QString& path)
{
    helpFile_ = path;
    if (viewer_)
        viewer_->setHelpFile(path);
}

void LoadedHelp::displayTopic()
{
    if (HelpSystem* v = viewer())
        v->displayTopic();
}

void LoadedHelp::displayContext(int context)
{
    if (HelpSystem* v = viewer())
        v->displayContext(context);
}

void LoadedHelp::closeAll()
{
    if (viewer_) // nothing to close before the first topic
        viewer_->closeAll();
}

void LoadedHelp::bringToFront()
{
    if (viewer_) // nothing to raise before a topic was shown
        viewer_->bringToFront();
}
