#pragma once

#include "LinkOpener.h"

#include <QDialog>

class QLabel;

// The About box: product name, version, build date and the maker's notices;
// the logo and the program icon open the maker's home page.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(QWidget& main, UrlLauncher& urls, Beeper& beeper, const QString& referralSuffix);

    void GoOnlineAbout(QObject* sender);
    const LinkOpener& urlHome() const { return urlHome_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* picture(const char* name, QRect geometry, const char* file, QWidget* parent);

    LinkOpener urlHome_;
    QString referralSuffix_;
    QLabel* imgLogo_ = nullptr;
    QLabel* imgIcon_ = nullptr;
};
