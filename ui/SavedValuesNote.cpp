#include "SavedValuesNote.h"

#include <QCoreApplication>

QString savedValuesNote(const QList<UnreadValue>& values)
{
    if (values.isEmpty())
        return {};
    const auto tr = [](const char* text) { return QCoreApplication::translate("SavedValuesNote", text); };
    QString note = values.size() == 1 ? tr("A saved value could not be read; its default is used.")
                                      : tr("Some saved values could not be read; their defaults are used.");
    for (const UnreadValue& value : values)
        note += QLatin1Char(' ') + tr("%1: %2.").arg(value.what, value.instead);
    return note;
}

QString plainCaption(QString caption)
{
    // "&&" is a literal ampersand; a single "&" marks the mnemonic.
    caption.replace(QLatin1String("&&"), QChar(0xfffe)).remove(QLatin1Char('&')).replace(QChar(0xfffe), QLatin1Char('&'));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}
