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
    // Qt names the plugin that failed in a warning before its fatal message.
    QString plugin;
    for (const HeldMessage& message : held) {
        const auto match = QRegularExpression(QStringLiteral("platform plugin \"([^\"]*)\"")).match(message.text);
        if (match.hasMatch())
            plugin = match.captured(1);
    }
    const QString line =
        plugin.isEmpty()
            ? QStringLiteral("quorvel: no display to show the window on (no Qt platform could start); "
                             "quorvel --schedule works without one\n")
            : QStringLiteral("quorvel: cannot show the window: Qt's platform \"%1\" could not start%2; "
                             "quorvel --schedule works without a display\n")
                  .arg(plugin, plugin.startsWith(QLatin1String("wayland"))
                                   ? QStringLiteral(" (is qt6-wayland installed?)")
                                   : QString());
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
