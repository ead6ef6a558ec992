// Every field of the main window, and a tool window's marked field, measured
// on screen as drawn under a light and a dark palette: the text's contrast on
// its background (WCAG AA, 4.5 : 1 or more), and the look a light palette keeps.
#include "DesktopPalettes.h"
#include "NumericField.h"
#include "ReadableColours.h"
#include "WindowFixture.h"

#include "QuorvelApplication.h"

#include <QApplication>
#include <QStyle>
#include <QHash>
#include <QImage>
#include <QTest>

namespace {

struct Measure {
    QColor background;
    QColor text;
    double contrast = 1;
};

// The field as drawn: its commonest colour inside the border is the
// background, the pixel that stands out most from it the text.
Measure measure(QWidget& field)
{
    const QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = image.rect().adjusted(4, 4, -4, -4);
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    Measure m;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            m.background = QColor(it.key());
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const double c = contrastRatio(QColor(it.key()), m.background); c > m.contrast) {
            m.contrast = c;
            m.text = QColor(it.key());
        }
    return m;
}

} // namespace

class TestFieldContrast : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void mainWindowFields_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("light");
        QTest::newRow("Breeze Dark") << breezeDark() << false;
        QTest::newRow("Breeze") << breezeLight() << true;
        QTest::newRow("Fusion") << QApplication::style()->standardPalette() << true;
    }
    void mainWindowFields()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, light);
        QApplication::setPalette(palette);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        const QList<NumericField*> fields = w.window.findChildren<NumericField*>();
        QCOMPARE(fields.size(), 8); // edtSalesPrice to edtMonthlyPITI
        // The entered field's text is selected, drawn in the palette's highlight colours.
        for (NumericField* f : fields)
            f->deselect();
        for (NumericField* f : fields) {
            QVERIFY2(!f->text().isEmpty(), qPrintable(f->objectName()));
            const Measure m = measure(*f);
            QVERIFY2(m.contrast >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                                                       .arg(f->objectName(), m.text.name(), m.background.name())
                                                       .arg(m.contrast, 0, 'f', 2)));
            if (light) {
                // Inputs white, results yellow, as ever.
                const QColor look = f->focusPolicy() == Qt::StrongFocus ? QColor(Qt::white) : QColor(Qt::yellow);
                QCOMPARE(m.background.name(), look.name());
            }
        }
        // The palette changed while the window is open: every field follows.
        QApplication::setPalette(light ? breezeDark() : breezeLight());
        for (NumericField* f : fields) {
            const Measure m = measure(*f);
            QVERIFY2(m.contrast >= 4.5, qPrintable(QStringLiteral("%1 after the palette changed: %2 : 1")
                                                       .arg(f->objectName())
                                                       .arg(m.contrast, 0, 'f', 2)));
        }
    }

    // A tool window's field marked as holding a bad value, under both palettes.
    void markedField_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("light");
        QTest::newRow("Breeze Dark") << breezeDark() << false;
        QTest::newRow("Breeze") << breezeLight() << true;
    }
    void markedField()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, light);
        QApplication::setPalette(palette);
        CountingBeeper beeper;
        QWidget window;
        NumericField field(kMoneyMask, MaskSeparators{}, beeper, &window);
        field.setGeometry(0, 0, 140, 24);
        field.setValue(1234.5);
        const QColor pink(0xff, 0xe0, 0xe0);
        field.setBackground(pink);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field.deselect();
        const Measure m = measure(field);
        QVERIFY2(m.contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2, %3 : 1")
                                                   .arg(m.text.name(), m.background.name())
                                                   .arg(m.contrast, 0, 'f', 2)));
        if (light)
            QCOMPARE(m.background.name(), pink.name());
        else
            QVERIFY2(contrastRatio(m.background, pink) > 3, "a dark palette's marked field is dark");
    }
};

QUORVEL_TEST_MAIN(TestFieldContrast)
#include "tst_field_contrast.moc"
