#pragma once

#include "Beeper.h"
#include "LinkOpener.h"

#include <QStringList>
#include <QUrl>

// Stand-ins for the desktop: beeps are counted, URLs recorded, not opened.
class CountingBeeper : public Beeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

class RecordingLauncher : public UrlLauncher {
public:
    void launch(const QUrl& url, std::function<void()> refused) override
    {
        urls << url.toString();
        if (!accepts && refused)
            refused();
    }
    QStringList urls;
    bool accepts = true; // false: the desktop refuses
};
