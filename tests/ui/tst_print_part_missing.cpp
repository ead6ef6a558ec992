// Built into a folder of its own, without the printing part beside it: Print
// then says the report cannot be printed, in every tool window, and the
// window goes on as before.
#include "ToolWindow.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class PrintPartMissing : public QObject {
    Q_OBJECT
private slots:
    void printSaysItCannotPrint_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("message");
        // The afford window has nothing to print before an income is given.
        QTest::newRow("schedule") << "schedule" << "Unable to print the schedule.";
        QTest::newRow("compare") << "compare" << "Unable to print the comparison.";
    }
    void printSaysItCannotPrint()
    {
        QFETCH(QString, tool);
        QFETCH(QString, message);
        QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/quorvel-print.so"));
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        const std::string id = tool.toStdString();
        w.window.toolAction(id)->trigger();
        QWidget* window = w.window.toolWindow(id);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());

        QString seen, title;
        QTimer::singleShot(0, window, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->text();
                title = box->windowTitle();
            }
            QApplication::activeModalWidget()->close();
        });
        window->findChild<QPushButton*>("btnPrint")->click();
        QCOMPARE(seen, message);
        QCOMPARE(title, window->windowTitle());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(PrintPartMissing)
#include "tst_print_part_missing.moc"
