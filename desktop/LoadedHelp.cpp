#include "LoadedHelp.h"

#include "ModuleBeside.h"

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
    using Create = HelpSystem* (*)(UrlLauncher&);
    const auto create = reinterpret_cast<Create>(moduleEntry(folder_, "quorvel-help.so", "quorvelCreateHelp"));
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
