#pragma once

#include "LinkOpener.h"

#include <QDialog>

class ClickablePicture;

// The About box: product name, version, build date and the maker's notices;
// the logo and the program icon open the maker's home page.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(QWidget& main, UrlLauncher& urls, Beeper& beeper);

    void GoOnlineAbout(QObject* sender);
    const LinkOpener& urlHome() const { return urlHome_; }

private:
    ClickablePicture* picture(const char* name, QRect geometry, const char* file, QWidget* parent);

    LinkOpener urlHome_;
    ClickablePicture* imgLogo_ = nullptr;
    ClickablePicture* imgIcon_ = nullptr;
};
