// The balance at renewal, as the schedule window says it.
// Expected figures from tests/arithmetic/schedule_reference.py: 500,000 at
// 4.79 % compounded semi-annually over 25 years, first payment February 2027,
// renewal after 5 years: payment 60, in January 2032, balance 441,063.33,
// interest 111,975.73, principal 58,936.67.
#include "ScheduleDocument.h"

#include <QTest>

using namespace std::chrono;

class TestScheduleRenewal : public QObject {
    Q_OBJECT
private slots:
    void sentenceGivesTheBalanceAtTheEndOfTheTerm()
    {
        ScheduleDocument d;
        WorksheetValues w;
        w.SalesPrice = 600000;
        w.DownPayment = 100000;
        w.ActualLoan = 500000;
        w.InterestRate = 4.79;
        w.Term = 30;
        d.setFirstMonth(year(2027) / February);
        d.setWorksheet(w, RegionalSettings{});
        d.setPaymentPlan(PaymentFrequency::Monthly, Compounding::SemiAnnually, 25);
        const QString five = d.renewal();
        for (const char* figure : {"5-year term", "payment 60 in ", "2032", "441,063.33", "111,975.73",
                                   "58,936.67"})
            QVERIFY2(five.contains(QLatin1String(figure)), qPrintable(five));
        d.setRenewalYears(30);
        QVERIFY2(d.renewal().startsWith(QStringLiteral("The loan is paid off within a 30-year term, with payment 300")),
                 qPrintable(d.renewal()));
    }
};

QTEST_MAIN(TestScheduleRenewal)
#include "tst_schedule_renewal.moc"
