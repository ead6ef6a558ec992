#pragma once

#include "HelpSystem.h"

#include <memory>
#include <string>

class UrlLauncher;

// The help viewer loaded when it is first asked for a topic: the viewer and
// the help and database libraries it needs live in a module of their own
// (quorvel-help.so), which the program's start does not load. A module that
// cannot be loaded shows nothing, as a missing help file does.
class LoadedHelp : public HelpSystem {
public:
    // `folder`: where the module is, with its trailing slash; by default the
    // folder of the code that holds this class.
    explicit LoadedHelp(UrlLauncher& urls, std::string folder = {});
    ~LoadedHelp() override;

    void setHelpFile(const QString& path) override;
    void displayTopic() override;
    void displayContext(int context) override;
    void closeAll() override;
    void bringToFront() override;

    // Whether the module has been loaded; for tests.
    bool loaded() const { return viewer_ != nullptr; }

private:
    HelpSystem* viewer();

    UrlLauncher& urls_;
    std::string folder_;
    QString helpFile_;
    bool tried_ = false;
    std::unique_ptr<HelpSystem> viewer_;
};
