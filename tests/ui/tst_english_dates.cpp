// Dates inside the program's English sentences: English names and digits 0-9
// whatever the user's locale, every month as the C locale names it.
#include "EnglishDates.h"

#include <QtTest>

using namespace std::chrono;

class TestEnglishDates : public QObject {
    Q_OBJECT
private slots:
    void inAnyLocale_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"en_US", "de_DE", "ar_EG", "zh_CN", "fa_IR"})
            QTest::addRow("%s", name) << name;
    }
    void inAnyLocale()
    {
        QFETCH(QString, locale);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(englishMonth(2053y / October), QString("Oct 2053"));
        QCOMPARE(englishMonth(2027y / January), QString("Jan 2027"));
        QCOMPARE(englishLongMonth(2030y / May), QString("May 2030"));
        QCOMPARE(englishLongMonth(2043y / October), QString("October 2043"));
        QCOMPARE(englishDay(2026y / September / 5), QString("Sep 5, 2026"));
        QCOMPARE(englishDay(2048y / May / 22), QString("May 22, 2048"));
        for (unsigned m = 1; m <= 12; ++m) {
            const QDate first(2031, int(m), 1);
            QCOMPARE(englishMonth(2031y / month(m)), QLocale::c().toString(first, "MMM yyyy"));
            QCOMPARE(englishLongMonth(2031y / month(m)), QLocale::c().toString(first, "MMMM yyyy"));
            QCOMPARE(englishDay(2031y / month(m) / 28), QLocale::c().toString(first.addDays(27), "MMM d, yyyy"));
        }
        QLocale::setDefault(before);
    }
};

QTEST_APPLESS_MAIN(TestEnglishDates)
#include "tst_english_dates.moc"
