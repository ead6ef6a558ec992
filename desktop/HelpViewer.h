#pragma once

#include "HelpSystem.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QHelpEngine;
class QTextBrowser;
class UrlLauncher;

// The help as a window of its own (no owner: it stays open until closed) with
// the contents tree and the page. The help collection is the help file's name
// with ".qhc"; it is built with the program and opened read-only. Nothing is
// loaded until the first topic is asked for; a load that fails is tried again
// at the next call.
class HelpViewer : public HelpSystem {
public:
    explicit HelpViewer(UrlLauncher& urls);
    ~HelpViewer() override;

    void setHelpFile(const QString& path) override { helpFile_ = path; }
    void displayTopic() override;
    void displayContext(int context) override;
    void closeAll() override;

    // The viewer window, once a topic has been shown; for tests.
    QWidget* window() const { return window_; }
    QUrl currentPage() const;

private:
    bool load();
    void show(const QUrl& page);

    UrlLauncher& urls_;
    QString helpFile_;
    std::unique_ptr<QHelpEngine> engine_;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};
