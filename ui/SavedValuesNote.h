#pragma once

#include <QList>
#include <QString>

// The note a tool window shows when it opens with saved values that did not
// read (a hand-edited settings file, say) and so took their defaults.

// One such value as the window names it: what it is ("Offer 2, Rate (% a
// year)") and what is used instead ("follows the worksheet", "0").
struct UnreadValue {
    QString what;
    QString instead;
};

// The note, a few plain sentences; empty when there are no values. With
// `named` below the number of values, only the first `named` are named and
// the note says how many more there are (with none named, how many in all).
QString savedValuesNote(const QList<UnreadValue>& values, qsizetype named = -1);

// A caption as the window labels it, without its mnemonic and final colon:
// "&Rate (% a year):" is "Rate (% a year)".
QString plainCaption(QString caption);
