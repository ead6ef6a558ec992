#include "PlatformFailureGuard.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

void holdOrRefuse(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    // Qt names each platform that failed in a warning before its fatal
    // message: "Could not find" one that is not installed, "Could not load"
    // one that found no display.
    QStringList tried;
    bool waylandMissing = false;
    const QRegularExpression failed(QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
    for (const HeldMessage& message : held) {
        const auto match = failed.match(message.text);
        if (!match.hasMatch())
            continue;
        tried << QLatin1Char('"') + match.captured(2) + QLatin1Char('"');
        waylandMissing |= match.captured(1) == QLatin1String("find")
                          && match.captured(2).startsWith(QLatin1String("wayland"));
    }
    const QString line = QStringLiteral("quorvel: no display to show the window on (no Qt platform could start%1%2); "
                                        "quorvel --schedule works without one\n")
                             .arg(tried.isEmpty() ? QString() : QStringLiteral(": ") + tried.join(QStringLiteral(", ")),
                                  waylandMissing ? QStringLiteral("; is qt6-wayland installed?") : QString());
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

PlatformFailureGuard::PlatformFailureGuard()
{
    previousHandler = qInstallMessageHandler(holdOrRefuse);
}

PlatformFailureGuard::~PlatformFailureGuard()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        previousHandler(message.type, context, message.text);
    }
    held.clear();
}
