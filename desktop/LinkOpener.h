#pragma once

#include <QString>

class Beeper;
class QUrl;

// Hands a URL to the desktop (browser for web addresses, mail program for
// "mailto:"). Returns false when the desktop refuses.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool launch(const QUrl& url) = 0;
};

class DesktopUrlLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override;
};

// An invisible link control holding one URL (at most 1023 characters). Opening
// it asks the desktop once and beeps when the desktop refuses; nothing is
// awaited or retried.
class LinkOpener {
public:
    LinkOpener(UrlLauncher& launcher, Beeper& beeper) : launcher_(launcher), beeper_(beeper) {}

    void setUrl(const QString& url) { url_ = url.left(kMaxLength); }
    const QString& url() const { return url_; }
    void open();

    static constexpr qsizetype kMaxLength = 1023;

private:
    UrlLauncher& launcher_;
    Beeper& beeper_;
    QString url_;
};
