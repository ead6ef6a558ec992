// How Much Can I Afford? with an adjustable rate: the price found at the rate
// Fannie Mae's B3-6-04 qualifies it at (worked here by hand from the rule),
// named in the table with the start rate's payment beside it.
#include "AffordDocument.h"
#include "AffordModel.h"
#include "AffordWindow.h"
#include "WindowFixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

class TestAffordAdjustable : public QObject {
    Q_OBJECT
private slots:
    void qualifiedAtTheRuleRate_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<double>("index");
        QTest::addColumn<QString>("qualifying"); // the worksheet's 6 %: from the rule
        // 5-year: the greater of 6 + 2 and 4.31 + 2.75 = 7.06 -> 7; of 8 and 7.6 + 2.75 = 10.35 -> 10.375.
        QTest::newRow("5/6, note + 2") << "5/6:2.75:2/1/5" << 4.31 << "8";
        QTest::newRow("5/6, fully indexed") << "5/6:2.75:2/1/5" << 7.6 << "10.375";
        // 7-year: the greater of 6 and 7.06 -> 7.
        QTest::newRow("7/6") << "7/6:2.75:5/1/5" << 4.31 << "7";
        // 3/1 with caps 2/2/6: the worst case of the first five years, 6 -> 8 -> 10.
        QTest::newRow("3/1") << "3/1:2.25:2/2/6" << 4.31 << "10";
    }
    void qualifiedAtTheRuleRate()
    {
        QFETCH(QString, terms);
        QFETCH(double, index);
        QFETCH(QString, qualifying);
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n[Afford]\nMode=Income\nIncome=100000.00\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.toolAction("afford")->trigger();
        auto* a = w.window.findChild<AffordWindow*>();
        QVERIFY(a);
        const AffordInput fixed = a->document().input();
        QCOMPARE(fixed.rate, Rate(60'000));
        a->findChild<QLineEdit*>("edtAffordArm")->setText(terms);
        a->findChild<QDoubleSpinBox*>("edtAffordIndex")->setValue(index);
        const Rate expected = *Rate::fromText(qualifying.toStdString());
        QCOMPARE(a->document().qualifyingRate(), expected);
        AffordInput atQualifying = fixed;
        atQualifying.rate = expected;
        const Affordability answer = affordability(atQualifying);
        QVERIFY(answer.ok());
        QCOMPARE(a->document().answer().answer.price, answer.answer.price);
        QCOMPARE(a->document().input().rate, Rate(60'000)); // the start rate stays the window's

        const AffordModel* model = a->findChild<AffordModel*>();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + ": " + model->index(r, 1).data().toString();
        const QString table = rows.join('\n').remove(QChar(0x2068)).remove(QChar(0x2069));
        QVERIFY2(table.contains(QStringLiteral("Qualifying rate (%1): %2\u00a0%").arg(terms, qualifying)), qPrintable(table));
        QVERIFY2(table.contains("Principal and interest at the start rate: "), qPrintable(table));
        const QString sentence = a->findChild<QLabel*>("lblAffordAdjustable")->text().remove(QChar(0x2068)).remove(QChar(0x2069));
        QVERIFY2(sentence.contains("B3-6-04") && sentence.contains(QStringLiteral("qualified at %1\u00a0%").arg(qualifying)),
                 qPrintable(sentence));

        // Empty again: a fixed rate, at its own rate.
        a->findChild<QLineEdit*>("edtAffordArm")->clear();
        QCOMPARE(a->document().qualifyingRate(), Rate(60'000));
        QVERIFY(a->findChild<QLabel*>("lblAffordAdjustable")->isHidden());
    }
};

QTEST_MAIN(TestAffordAdjustable)
#include "tst_afford_adjustable.moc"
