#include "SavedValuesNote.h"

#include <QCoreApplication>

QString savedValuesNote(const QList<UnreadValue>& values, qsizetype named)
{
    if (values.isEmpty())
        return {};
    const auto tr = [](const char* text, int n = -1) {
        return QCoreApplication::translate("SavedValuesNote", text, nullptr, n);
    };
    QString note = values.size() == 1 ? tr("A saved value could not be read; its default is used.")
                                      : tr("Some saved values could not be read; their defaults are used.");
    if (named < 0 || named > values.size())
        named = values.size();
    if (named == 0)
        return values.size() == 1
                   ? tr("A saved value could not be read; its default is used (point here to see which).")
                   : tr("%n saved values could not be read; their defaults are used (point here to see which).",
                        int(values.size()));
    for (qsizetype i = 0; i < named; ++i)
        note += QLatin1Char(' ') + tr("%1: %2.").arg(values[i].what, values[i].instead);
    if (named < values.size())
        note += QLatin1Char(' ') + tr("And %n more (point here to see all).", int(values.size() - named));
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
