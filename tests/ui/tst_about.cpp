/*
 * Checks the About box's logo panel pixel by pixel, then the icon and desktop entry that the
 * application object supplies to the whole program. The bevel test takes a point and a palette
 * role from each data row, grabs the panel as an image and compares colours. The other two tests
 * need no main window, but they do need the QuorvelApplication that the test's main function
 * creates first.
 */
#include "QuorvelApplication.h"
#include "WindowFixture.h"
#include "uFrmAbout.h"

#include <QDir>
#include <QFrame>
#include <QSettings>

// The About box's logo panel, and what every window of the program carries.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // The outer ring is dark at the top and left and light at the bottom and right, which looks
    // sunken; the inner ring has the reverse and looks raised.
    void logoPanelHasLoweredOuterAndRaisedInnerBevel_data()
    {
        QTest::addColumn<QPoint>("at"); // negative coordinates count from the right or bottom edge
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("outer ring, top left") << QPoint(0, 0) << QPalette::Dark;
        QTest::newRow("outer ring, top") << QPoint(200, 0) << QPalette::Dark;
        QTest::newRow("outer ring, left") << QPoint(0, 30) << QPalette::Dark;
        QTest::newRow("outer ring, bottom") << QPoint(200, -1) << QPalette::Light;
        QTest::newRow("outer ring, right") << QPoint(-1, 30) << QPalette::Light;
        QTest::newRow("inner ring, top") << QPoint(200, 1) << QPalette::Light;
        QTest::newRow("inner ring, left") << QPoint(1, 30) << QPalette::Light;
        QTest::newRow("inner ring, bottom") << QPoint(200, -2) << QPalette::Dark;
        QTest::newRow("inner ring, right") << QPoint(-2, 30) << QPalette::Dark;
        QTest::newRow("inside") << QPoint(3, 3) << QPalette::Window;
    }

    void logoPanelHasLoweredOuterAndRaisedInnerBevel()
    {
        QFETCH(QPoint, at);
        QFETCH(QPalette::ColorRole, role);
        WindowWorld world;
        QWidget main;
        TfrmAbout about(main, world.urls, world.beeper);
        auto* panel = about.findChild<QFrame*>(QStringLiteral("Panel1"));
        QVERIFY(panel);
        const QImage image = panel->grab().toImage();
        // The size is settled before a pixel is read. A display scale other than 1 would enlarge
        // the grabbed image and fail here.
        QCOMPARE(image.size(), QSize(439, 75));
        // On the 439 by 75 image, (-1, 30) becomes (438, 30), the last column, and (200, -2)
        // becomes (200, 73), the last row but one.
        const QPoint pixel(at.x() < 0 ? image.width() + at.x() : at.x(), at.y() < 0 ? image.height() + at.y() : at.y());
        QCOMPARE(QColor(image.pixel(pixel)).name(), panel->palette().color(role).name());
    }

    void everyWindowCarriesTheProgramIcon()
    {
        // A widget with no icon of its own reports the application's, so a bare one shows what
        // such windows get.
        QWidget anyWindow; // the help window and the message boxes set none of their own
        const QList<QSize> sizes = anyWindow.windowIcon().availableSizes();
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
    }

    void theProgramReportsItsDesktopEntry()
    {
        const QStringList entries = QDir(RESOURCES_DIR).entryList({"*.desktop"});
        // With no entry the test ends here, before constFirst() is called on an empty list.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(QGuiApplication::desktopFileName() + ".desktop", entries.constFirst());
        // X11 windows are tied to the entry by their class, the application's name.
        QSettings entry(QDir(RESOURCES_DIR).filePath(entries.constFirst()), QSettings::IniFormat);
        QCOMPARE(entry.value("Desktop Entry/StartupWMClass").toString(), QCoreApplication::applicationName());
    }
};

QUORVEL_TEST_MAIN(TestAbout)
#include "tst_about.moc"
