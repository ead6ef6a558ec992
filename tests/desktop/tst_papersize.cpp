#include "PaperSize.h"

#include <QTemporaryDir>
#include <QTest>

// The paper follows the paper category's locale, then the machine's
// papersize file. Letter is the paper of the United States, Canada, Mexico and
// the Philippines among others (glibc's LC_PAPER data, ISO 216 elsewhere).
class TestPaperSize : public QObject {
    Q_OBJECT
private slots:
    void paperOfTheSystem_data()
    {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcPaper");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("file"); // the papersize file's text; "-": none
        QTest::addColumn<int>("paper");
        const int letter = QPageSize::Letter, a4 = QPageSize::A4;
        QTest::newRow("en_CA: Letter, whatever it measures in") << QByteArray() << QByteArray() << QByteArray("en_CA.UTF-8") << QByteArray("a4\n") << letter;
        QTest::newRow("fr_CA") << QByteArray() << QByteArray() << QByteArray("fr_CA.UTF-8") << QByteArray("-") << letter;
        QTest::newRow("en_US") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("-") << letter;
        QTest::newRow("es_MX@modifier") << QByteArray() << QByteArray() << QByteArray("es_MX@euro") << QByteArray("-") << letter;
        QTest::newRow("de_DE") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("letter") << a4;
        QTest::newRow("en_GB") << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("-") << a4;
        QTest::newRow("LC_PAPER over LANG") << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << QByteArray("-") << a4;
        QTest::newRow("LC_PAPER Letter over LANG") << QByteArray() << QByteArray("en_CA.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray("-") << letter;
        QTest::newRow("LC_ALL over LC_PAPER") << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray() << QByteArray("-") << letter;
        QTest::newRow("unset: the papersize file") << QByteArray() << QByteArray() << QByteArray() << QByteArray("# the machine's paper\n\n  Letter \n") << letter;
        QTest::newRow("C: the papersize file") << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << QByteArray("letter\n") << letter;
        QTest::newRow("POSIX, file a4") << QByteArray() << QByteArray("POSIX") << QByteArray() << QByteArray("a4\n") << a4;
        QTest::newRow("unset, no file: A4") << QByteArray() << QByteArray() << QByteArray() << QByteArray("-") << a4;
        QTest::newRow("unset, a paper not known: A4") << QByteArray() << QByteArray() << QByteArray() << QByteArray("tabloidish\n") << a4;
    }
    void paperOfTheSystem()
    {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcPaper);
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, file);
        QFETCH(int, paper);
        QTemporaryDir dir;
        const QString path = dir.filePath("papersize");
        if (file != "-") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        QCOMPARE(int(paperSizeFor(lcAll, lcPaper, lang, path)), paper);
    }

    // The program's own answer reads the environment.
    void environmentIsRead()
    {
        qunsetenv("LC_ALL");
        qputenv("LANG", "de_DE.UTF-8");
        qputenv("LC_PAPER", "en_CA.UTF-8");
        QCOMPARE(int(systemPaperSize()), int(QPageSize::Letter));
        qputenv("LC_PAPER", "fr_FR.UTF-8");
        QCOMPARE(int(systemPaperSize()), int(QPageSize::A4));
    }
};

QTEST_GUILESS_MAIN(TestPaperSize)
#include "tst_papersize.moc"
