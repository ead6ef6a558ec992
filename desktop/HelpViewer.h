#pragma once

#include "HelpSystem.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QHelpEngine;
class QLabel;
class QLineEdit;
class QTextBrowser;
class UrlLauncher;

// Find in page, under the page (see HelpViewer.cpp).
class FindBar : public QWidget {
public:
    FindBar(QTextBrowser& page, QWidget* parent);
    void open();
    void dismiss();
    void findAgain(bool backward);

private:
    void find(bool backward, bool fromSelectionStart);

    QTextBrowser& page_;
    QLineEdit* edit_ = nullptr;
    QLabel* status_ = nullptr;
};

// The help as a window of its own (no owner: it stays open until closed) with
// the contents tree, the keyword index and full-text search beside the page,
// Back, Forward and Home, and find in page. The search index is built with
// the help file. The help collection is the help file's name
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
    void bringToFront() override;

    // The viewer window, once a topic has been shown; for tests.
    QWidget* window() const { return window_; }
    QUrl currentPage() const;

private:
    bool load();
    void show(const QUrl& page);
    void build();
    QWidget* buildIndexPage();
    QWidget* buildSearchPage();
    QUrl homePage() const;
    static void placeOnScreen(QWidget* window);

    UrlLauncher& urls_;
    QString helpFile_;
    std::unique_ptr<QHelpEngine> engine_;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
    FindBar* findBar_ = nullptr;
};
