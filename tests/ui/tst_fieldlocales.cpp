#include "FieldFixture.h"
#include "PercentSpinBox.h"
#include "RegionalSettingsReader.h"

#include <QDoubleSpinBox>

namespace {

// QLocale's own text for x with two decimals, its digits as the fields show
// them (ASCII).
QString localeText(const QLocale& locale, double x)
{
    QString text = locale.toString(x, 'f', 2);
    for (QChar& c : text) {
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    }
    return text;
}

// One key event per character, with that character as its text, as a
// keyboard layout of the locale delivers it; "#" is the keypad's decimal key
// as a US layout delivers it (".").
void typeText(QWidget* field, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == u'#')
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

} // namespace

// The money fields under the separators of locales whose characters are not
// "," and ".": typed with the locale's own decimal character (and digits),
// shown with its thousands separator, read back on leave.
class TestFieldLocales : public QObject {
    Q_OBJECT
private slots:
    void typeAndLeave_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keys");
        QTest::newRow("sv_SE: comma, no-break space") << "sv_SE" << "12345,67";
        QTest::newRow("sv_SE: keypad decimal key") << "sv_SE" << "12345#67";
        QTest::newRow("de_CH: point, apostrophe") << "de_CH" << "12345.67";
        QTest::newRow("fr_FR: comma, narrow no-break space") << "fr_FR" << "12345,67";
        QTest::newRow("ar_EG: Arabic decimal separator") << "ar_EG" << "12345\u066b67";
        // No usual keyboard has U+066B: the "." key types it.
        QTest::newRow("ar_EG: the . key") << "ar_EG" << "12345.67";
        QTest::newRow("ar_EG: Arabic-Indic digits")
            << "ar_EG" << "\u0661\u0662\u0663\u0664\u0665\u066b\u0666\u0667";
        // The . key types the decimal comma where "." does not group thousands.
        QTest::newRow("fr_CA: the . key") << "fr_CA" << "12345.67";
        QTest::newRow("sv_SE: the . key") << "sv_SE" << "12345.67";
        QTest::newRow("hi_IN: point, comma") << "hi_IN" << "12345.67";
        QTest::newRow("hi_IN: Devanagari digits") << "hi_IN" << "\u0967\u0968\u0969\u096a\u096b.\u096c\u096d";
    }

    void typeAndLeave()
    {
        QFETCH(QString, locale);
        QFETCH(QString, keys);
        const QLocale qlocale(locale);
        const RegionalSettings regional = readRegionalSettings(qlocale);
        FieldWindow w(kMoneyMask, MaskSeparators{regional.decimalSeparator, regional.thousandsSeparator});
        QVERIFY(w.show());

        QTest::keyClick(&w.before, Qt::Key_Tab);
        QVERIFY(w.field.hasFocus());
        typeText(&w.field, keys);
        QCOMPARE(w.beeper.count, 0);
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QCOMPARE(w.field.text(), localeText(qlocale, 12345.67));
        QVERIFY(w.field.text().contains(qlocale.groupSeparator()));
        QCOMPARE(w.field.value(), 12345.67);

        // Back in with a click (caret at the end), one character off: the
        // text with its thousands separator is still the number typed.
        QTest::mouseClick(&w.field, Qt::LeftButton);
        QTest::keyClick(&w.field, Qt::Key_Backspace);
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QCOMPARE(w.field.text(), localeText(qlocale, 12345.6));
        QCOMPARE(w.field.value(), 12345.6);

        // In and out again unchanged.
        w.field.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QCOMPARE(w.field.value(), 12345.6);
        QCOMPARE(w.beeper.count, 0);
    }

    // Where "." groups thousands it is no decimal character: refused.
    void pointKeyWhereItGroups()
    {
        const RegionalSettings regional = readRegionalSettings(QLocale("de_DE"));
        QCOMPARE(QString::fromStdString(regional.thousandsSeparator), QLocale("de_DE").groupSeparator());
        FieldWindow w(kRateMask, MaskSeparators{regional.decimalSeparator, regional.thousandsSeparator});
        QVERIFY(w.show());
        QTest::keyClick(&w.before, Qt::Key_Tab);
        typeText(&w.field, "5.19");
        QCOMPARE(w.beeper.count, 1);
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QCOMPARE(w.field.text(), QString("519,0000"));
    }

    // The percent spin boxes (the adjustable rate's margin, caps, index) show
    // and take the locale's own decimal character, as the fields do, with the
    // digits 0-9; the "." key types it where "." does not group thousands.
    void percentSpinBoxUnderEveryLocale()
    {
        const QLocale before;
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 100);
        for (const QLocale& locale : locales) {
            QLocale::setDefault(locale);
            const QString decimal = locale.decimalPoint().size() == 1 ? locale.decimalPoint() : QStringLiteral(".");
            std::unique_ptr<QDoubleSpinBox> box(percentSpinBox("edtIndex", QStringLiteral("Index today"), -99.9999,
                                                               99.9999, 4.3));
            const QString name = locale.name();
            QVERIFY2(box->text() == "4" + decimal + "3000 %", qPrintable(name + ": " + box->text()));
            box->selectAll();
            typeText(box.get(), "-5" + decimal + "125");
            box->interpretText();
            QVERIFY2(box->value() == -5.125, qPrintable(name + ": " + box->text()));
            QVERIFY2(box->text() == "-5" + decimal + "1250 %", qPrintable(name + ": " + box->text()));
            box->selectAll();
            typeText(box.get(), "6.5");
            box->interpretText();
            const double typed = locale.groupSeparator() == "." ? 65 : 6.5;
            QVERIFY2(box->value() == typed, qPrintable(name + ": " + box->text()));
        }
        QLocale::setDefault(before);
    }
};

QTEST_MAIN(TestFieldLocales)
#include "tst_fieldlocales.moc"
