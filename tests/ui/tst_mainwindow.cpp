#include "HeadlessWorksheetView.h"
#include "MathError.h"
#include "Notebook.h"
#include "PictureIcon.h"
#include "QuorvelApplication.h"
#include "StatusBar.h"
#include "WindowFixture.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolTip>
#include <QToolButton>
#include <random>

using F = NumericFieldId;
using S = SummaryLabelId;
using T = TermButtonId;

namespace {

// An object whose event handler throws, to send an error through the
// application's event dispatch as any handler would.
class Thrower : public QObject {
public:
    std::function<void()> raise;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            raise();
        return QObject::event(e);
    }
};

// Keys for the menus, sent where the keyboard is: an open menu, else the
// focus widget. <Alt> is Alt pressed and released alone; <A-f> is Alt+F.
void sendMenuKeys(const QString& script)
{
    static const QHash<QString, Qt::Key> keys{
        {"Alt", Qt::Key_Alt}, {"Esc", Qt::Key_Escape}, {"Right", Qt::Key_Right}, {"Down", Qt::Key_Down}};
    auto target = [] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : QApplication::focusWidget();
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] != u'<') {
            QTest::keyClick(target(), script[i].toLatin1());
            continue;
        }
        const qsizetype close = script.indexOf(u'>', i);
        const QString name = script.mid(i + 1, close - i - 1);
        i = close;
        if (name.startsWith("A-"))
            QTest::keyClick(target(), name.at(2).toLatin1(), Qt::AltModifier);
        else if (name == "Alt") {
            QTest::keyPress(target(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(target(), Qt::Key_Alt, Qt::NoModifier);
        } else
            QTest::keyClick(target(), keys.value(name));
        QCoreApplication::processEvents();
    }
}

// A main window whose next payment cannot be computed: the recalculation
// fails as a math error would, midway, through the window's own wiring.
class FaultyWindow : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::function<void()> failNextPayment;
    void setValue(NumericFieldId id, double value) override
    {
        if (id == NumericFieldId::edtMonthlyPI && failNextPayment)
            std::exchange(failNextPayment, nullptr)();
        TfrmMain::setValue(id, value);
    }
};

// The size of the next allocation to fail (once), or 0.
std::size_t failingAllocation = 0;

const char* const kMathErrorText = "Valid results cannot be calculated using\n\rthe variables you have entered."
                                   "\n\r\n\rPlease try again with reasonable values.";

} // namespace

// Memory running out for one allocation of a chosen size.
void* operator new(std::size_t size)
{
    if (size != 0 && size == failingAllocation) {
        failingAllocation = 0;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void picturesReadFromBarePixelsMatchTheirRenderedImages()
    {
        // The same renderings, once decoded from PNG by Qt's image reader.
        struct Picture {
            const char* name;
            QList<int> sizes;
        };
        const QList<Picture> pictures{{"reset", {16, 20}},    {"update", {16, 20}}, {"help", {16, 20}},
                                      {"about", {16, 20}},    {"exit", {16, 20}},   {"ok", {16, 20}},
                                      {"web", {16, 20}},      {"mail", {16, 20}},   {"download", {16, 20}},
                                      {"schedule", {16, 20}}, {"compare", {16, 20}}, {"quorvel", {16, 32, 64}}};
        for (const Picture& picture : pictures)
            for (const int size : picture.sizes) {
                const QString name = QString::fromLatin1(picture.name);
                const QImage decoded(QStringLiteral(":/pictures/%1-%2.png").arg(name).arg(size));
                QVERIFY2(!decoded.isNull(), qPrintable(name));
                const QImage read = picturePixmap(name, size).toImage();
                QCOMPARE(read.size(), QSize(size, size));
                QCOMPARE(read.convertToFormat(QImage::Format_ARGB32),
                         QPixmap::fromImage(decoded).toImage().convertToFormat(QImage::Format_ARGB32));
            }
        QVERIFY(picturePixmap(QStringLiteral("no-such-picture"), 16).isNull());

        const QIcon program = QuorvelApplication::programIcon();
        QCOMPARE(program.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
    }

    void menuBarOverflowButtonShowsTheStylesPicture()
    {
        // Made only when drawn, it still shows what the style itself gives.
        QMenuBar bar;
        auto* overflow = bar.findChild<QToolButton*>();
        QVERIFY(overflow);
        QVERIFY(!overflow->icon().isNull());
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon own = fusion->standardIcon(which);
            const QIcon lazy = QApplication::style()->standardIcon(which);
            QVERIFY(!own.isNull());
            QCOMPARE(lazy.availableSizes(), own.availableSizes());
            for (const QSize& size : own.availableSizes())
                QCOMPARE(lazy.pixmap(size).toImage(), own.pixmap(size).toImage());
        }
        QCOMPARE(overflow->icon().pixmap(16).toImage(),
                 fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
    }

    void firstStartShowsTheDefaultWorksheet()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        const QStringList texts{w.text(F::edtSalesPrice),  w.text(F::edtDownPayment),  w.text(F::edtActualLoan),
                                w.text(F::edtInterestRate), w.text(F::edtMonthlyPI),   w.text(F::edtAnnualTaxes),
                                w.text(F::edtAnnualInsurance), w.text(F::edtMonthlyPITI)};
        QCOMPARE(texts, (QStringList{"100,000.00", "20,000.00", "80,000.00", "6.0000", "479.64", "500.00", "500.00",
                                     "562.97"}));
        QVERIFY(w.window.termButton(T::rb30)->isChecked());
        QCOMPARE(w.summary(S::lblSummary1), QString("During the 30 years of your mortgage loan you will pay a total of"));
        QCOMPARE(w.summary(S::lblSummary2), QString("$92,670.55 in interest, $15,000.00 in taxes and $15,000.00 in"));
        QCOMPARE(w.summary(S::lblSummary3), QString("insurance premiums, for a total cost of $202,670.55"));
        QCOMPARE(world.help.calls, (QStringList{"topic", "context 10000"}));
        QCOMPARE(world.help.file, world.dir.path() + "/program/quorvel.qch");
        QCOMPARE(w.window.windowTitle(), QString("Quorvel, 4.0     Ostrival : Numerwise!"));
        QCOMPARE(w.hintPanel(), QString("Ostrival - Numerwise!"));
        QVERIFY(world.messages.shown.isEmpty());
    }

    void summaryReadsLeftToRightWithARightToLeftCurrency_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"ar_EG", "fa_IR", "he_IL", "ur_PK"})
            QTest::newRow(name) << QString(name);
    }

    // The summary is an English sentence: a currency written right to left
    // inside it must not turn the whole line around.
    void summaryReadsLeftToRightWithARightToLeftCurrency()
    {
        QFETCH(QString, locale);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        WindowUnderTest w(world);
        for (S id : {S::lblSummary1, S::lblSummary2, S::lblSummary3}) {
            const QString text = w.summary(id);
            QVERIFY2(!text.isRightToLeft(), qPrintable(text));
        }
        QVERIFY(w.summary(S::lblSummary2).contains(" in interest, "));
    }

    void fixedSizeAndInitialFocus()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QCOMPARE(w.window.centralWidget()->size(), QSize(657, 403));
        QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
        QVERIFY(!(w.window.windowFlags() & Qt::WindowMaximizeButtonHint));
        NumericField* price = w.field(F::edtSalesPrice);
        QVERIFY(price->hasFocus());
        QCOMPARE(price->selectedText(), QString("100,000.00"));
    }

    // The numeric fields draw a block caret: the style answers a line edit's
    // question (asked with its style option) with one character's width.
    void fieldsHaveABlockCaret()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        NumericField* price = w.field(F::edtSalesPrice);
        QStyleOptionFrame asked;
        asked.initFrom(price);
        QCOMPARE(price->style()->pixelMetric(QStyle::PM_TextCursorWidth, &asked),
                 price->fontMetrics().horizontalAdvance(u'0'));
        QVERIFY(price->fontMetrics().horizontalAdvance(u'0') > 1);
        QStyleOptionFrame other;
        other.initFrom(w.window.notebook());
        QCOMPARE(price->style()->pixelMetric(QStyle::PM_TextCursorWidth, &other), 1);
    }

    void storedWorksheetIsRestored_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<bool>("helpOpens");
        QTest::newRow("15 years and 1200 taxes")
            << QByteArray("[LastValues]\nTerm=15\nAnnualTaxes=1200\n[GeneralValues]\nRun=1\n") << 15 << "1,200.00" << false;
        QTest::newRow("20 years") << QByteArray("[LastValues]\nterm=20\n[GeneralValues]\nRun=1\n") << 20 << "500.00" << false;
        QTest::newRow("25 shows as 30") << QByteArray("[LastValues]\nTerm=25\n[GeneralValues]\nRun=1\n") << 30 << "500.00" << false;
        QTest::newRow("Run missing opens the help") << QByteArray("[LastValues]\nTerm=15\n") << 15 << "500.00" << true;
    }

    void storedWorksheetIsRestored()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, term);
        QFETCH(QString, taxes);
        QFETCH(bool, helpOpens);
        WindowWorld world;
        world.writeSettings(file);
        WindowUnderTest w(world);
        const T button = term == 15 ? T::rb15 : term == 20 ? T::rb20 : T::rb30;
        QVERIFY(w.window.termButton(button)->isChecked());
        QCOMPARE(w.text(F::edtAnnualTaxes), taxes);
        QCOMPARE(w.summary(S::lblSummary1).mid(11, 2), QString::number(term));
        QCOMPARE(!world.help.calls.isEmpty(), helpOpens);
    }

    void tabVisitsTheInputsInOrder()
    {
        WindowWorld world;
        world.writeSettings("[LastValues]\nTerm=20\n[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QStringList visited;
        for (int i = 0; i < 7; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, (QStringList{"edtSalesPrice", "edtDownPayment", "edtInterestRate", "rb20", "edtAnnualTaxes",
                                       "edtAnnualInsurance", "edtSalesPrice"}));
    }

    void leavingAFieldRecalculatesButAToolbarClickDoesNot()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTest::keyClicks(w.field(F::edtSalesPrice), "250000");
        QTest::mouseClick(w.child<QToolButton>("btnAbout"), Qt::LeftButton);
        QWidget* about = w.window.findChild<QDialog*>("frmAbout");
        QVERIFY(about);
        about->close();
        QCOMPARE(w.text(F::edtSalesPrice), QString("250000"));
        QCOMPARE(w.text(F::edtActualLoan), QString("80,000.00"));
        QVERIFY(w.field(F::edtSalesPrice)->hasFocus());
        QTest::keyClick(w.field(F::edtSalesPrice), Qt::Key_Tab);
        QCOMPARE(w.text(F::edtSalesPrice), QString("250,000.00"));
        QCOMPARE(w.text(F::edtActualLoan), QString("230,000.00"));
        QCOMPARE(w.window.worksheetValues().SalesPrice, 250000.0);
    }

    // The keyboard's way into the menus is no more a leave than the mouse's:
    // nothing is rewritten or recalculated, and after Esc the field is as it
    // was: text, caret, selection and the text Ctrl+Z restores.
    void keyboardMenusDoNotLeaveTheField_data()
    {
        QTest::addColumn<QString>("typed"); // typed after entering by Tab; empty: all selected
        QTest::addColumn<QString>("menuKeys");
        QTest::newRow("Alt alone, Esc") << "777" << "<Alt><Esc>";
        QTest::newRow("Alt alone twice") << "777" << "<Alt><Alt>";
        QTest::newRow("Alt+F, Esc, Esc") << "777" << "<A-f><Esc><Esc>";
        QTest::newRow("Alt+F, Right, Esc, Esc") << "777" << "<A-f><Right><Esc><Esc>";
        QTest::newRow("Alt, Down, Esc, Esc") << "777" << "<Alt><Down><Esc><Esc>";
        QTest::newRow("all selected: Alt alone, Esc") << "" << "<Alt><Esc>";
        QTest::newRow("all selected: Alt+F, Esc, Esc") << "" << "<A-f><Esc><Esc>";
    }

    void keyboardMenusDoNotLeaveTheField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, menuKeys);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        NumericField* price = w.field(F::edtSalesPrice);
        QTest::keyClicks(price, typed);
        const QString text = price->text();
        const QString selected = price->selectedText();
        const int caret = price->cursorPosition();
        QSignalSpy leaves(price, &NumericField::leave);

        sendMenuKeys(menuKeys);
        QTRY_VERIFY(price->hasFocus());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(leaves.count(), 0);
        QCOMPARE(price->text(), text);
        QCOMPARE(price->selectedText(), selected);
        QCOMPARE(price->cursorPosition(), caret);
        QCOMPARE(w.text(F::edtActualLoan), QString("80,000.00"));
        QCOMPARE(w.window.worksheetValues().SalesPrice, 100000.0);
        QTest::keyClick(price, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(price->text(), QString("100,000.00"));
    }

    // Alt+F, X closes through the menu: the value typed and never left is not saved.
    void keyboardExitDoesNotSaveTheTypedValue()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTest::keyClicks(w.field(F::edtSalesPrice), "777");
        sendMenuKeys("<A-f>x");
        QTRY_VERIFY(!w.window.isVisible());
        QVERIFY(world.settings().contains("SalesPrice=100000\n"));
        QVERIFY(!world.settings().contains("777"));
    }

    // The menu bar holds the keyboard; a click into another field then leaves
    // the field that had it, as any click would.
    void clickAfterKeyboardMenuLeavesTheField()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        NumericField* price = w.field(F::edtSalesPrice);
        QTest::keyClicks(price, "250000");
        QSignalSpy leaves(price, &NumericField::leave);
        sendMenuKeys("<Alt>");
        QTest::mouseClick(w.field(F::edtDownPayment), Qt::LeftButton);
        QTRY_VERIFY(w.field(F::edtDownPayment)->hasFocus());
        QCOMPARE(leaves.count(), 1);
        QCOMPARE(price->text(), QString("250,000.00"));
        QCOMPARE(w.text(F::edtActualLoan), QString("230,000.00"));
    }

    void resetSelectsTheSalesPrice()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTest::keyClicks(w.field(F::edtSalesPrice), "7");
        QTest::mouseClick(w.child<QToolButton>("btnReset"), Qt::LeftButton);
        QCOMPARE(w.field(F::edtSalesPrice)->selectedText(), QString("100,000.00"));
        QTest::keyClicks(w.field(F::edtSalesPrice), "9");
        QCOMPARE(w.text(F::edtSalesPrice), QString("9"));
    }

    void onlyANewlySelectedTermRecalculates()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTest::mouseClick(w.window.termButton(T::rb30), Qt::LeftButton); // the price is left here
        w.field(F::edtSalesPrice)->setValue(300000); // shown, not yet computed
        QTest::mouseClick(w.window.termButton(T::rb30), Qt::LeftButton);
        QCOMPARE(w.text(F::edtActualLoan), QString("80,000.00"));
        QTest::mouseClick(w.window.termButton(T::rb15), Qt::LeftButton);
        QCOMPARE(w.text(F::edtActualLoan), QString("280,000.00"));
        QCOMPARE(w.window.worksheetValues().Term, 15);
    }

    void resetFromThePromotionPage()
    {
        WindowWorld world;
        world.writeSettings("[LastValues]\nSalesPrice=300000\nTerm=15\nAnnualTaxes=900\n[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.notebook()->showPage(1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("pnlTessaline"));
        QTest::mouseClick(w.child<QToolButton>("btnReset"), Qt::LeftButton);
        QCOMPARE(w.window.notebook()->currentIndex(), 0);
        QVERIFY(w.field(F::edtSalesPrice)->hasFocus());
        QCOMPARE(w.text(F::edtSalesPrice), QString("100,000.00"));
        QCOMPARE(w.text(F::edtAnnualTaxes), QString("500.00"));
        QVERIFY(w.window.termButton(T::rb30)->isChecked());
        QCOMPARE(w.text(F::edtMonthlyPITI), QString("562.97"));
    }

    void tabPressLeavesTheFieldFirst()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTest::keyClicks(w.field(F::edtSalesPrice), "120000");
        QTabBar* tabs = w.window.notebook()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(w.window.notebook()->currentIndex(), 1);
        QCOMPARE(w.window.worksheetValues().SalesPrice, 120000.0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QVERIFY(w.field(F::edtSalesPrice)->hasFocus());
        QCOMPARE(w.text(F::edtActualLoan), QString("100,000.00"));
        // Pressing the current tab does nothing.
        w.field(F::edtDownPayment)->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QVERIFY(w.field(F::edtDownPayment)->hasFocus());
    }

    void mathErrorIsReportedAndTheInputsReset()
    {
        WindowWorld world;
        world.writeSettings("[LastValues]\nSalesPrice=300000\nInterestRate=9\nTerm=20\n[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.field(F::edtDownPayment)->setFocus(Qt::TabFocusReason);
        Thrower thrower;
        thrower.raise = [] { throw MathError("Floating point overflow"); };
        QEvent user(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &user);
        QCOMPARE(world.messages.shown, QStringList{kMathErrorText});
        QCOMPARE(w.text(F::edtSalesPrice), QString("100,000.00"));
        QCOMPARE(w.text(F::edtInterestRate), QString("6.0000"));
        QVERIFY(w.window.termButton(T::rb30)->isChecked());
        QVERIFY(w.field(F::edtSalesPrice)->hasFocus());
        QCOMPARE(w.text(F::edtMonthlyPI), QString("479.64")); // rb30 recalculated
    }

    // An error inside Calculate is caught in the slot and reported there: the
    // Qt code that emitted the signal finishes its work.
    void errorsInsideSlotsAreReportedThere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("math");
        QTest::newRow("term button click, math error") << "term" << true;
        QTest::newRow("term button click, other error") << "term" << false;
        QTest::newRow("leaving a field by Tab, math error") << "leave" << true;
        QTest::newRow("leaving a field by Tab, other error") << "leave" << false;
    }

    void errorsInsideSlotsAreReportedThere()
    {
        QFETCH(QString, path);
        QFETCH(bool, math);
        WindowWorld world;
        FaultyWindow w(world.services());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy clicked(w.termButton(T::rb15), &QAbstractButton::clicked);
        QSignalSpy leaves(w.field(F::edtDownPayment), &NumericField::leave);
        w.field(F::edtDownPayment)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.field(F::edtDownPayment), "30000");
        auto fail = [math] {
            if (math)
                throw MathError("Floating point overflow");
            throw std::runtime_error("out of paper");
        };
        if (path == "term") {
            QTest::mousePress(w.termButton(T::rb15), Qt::LeftButton); // leaves the field
            w.failNextPayment = fail;
            QTest::mouseRelease(w.termButton(T::rb15), Qt::LeftButton); // selects 15 years
            QCOMPARE(clicked.count(), 1);
        } else {
            w.failNextPayment = fail;
            QTest::keyClick(w.field(F::edtDownPayment), Qt::Key_Tab);
            QCOMPARE(leaves.count(), 1);
        }
        QCOMPARE(world.messages.shown.size(), 1);
        QCOMPARE(world.messages.shown[0].startsWith("Valid results"), math);
        QCOMPARE(w.field(F::edtActualLoan)->text(), QString("70,000.00")); // set before the failing step
        if (math) {
            QVERIFY(w.field(F::edtSalesPrice)->hasFocus());
            QVERIFY(w.termButton(T::rb30)->isChecked());
        } else {
            QVERIFY(QApplication::focusWidget() == (path == "term" ? static_cast<QWidget*>(w.termButton(T::rb15))
                                                                    : w.field(F::edtInterestRate)));
        }
    }

    void otherErrorsAreUnidentified()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        Thrower thrower;
        thrower.raise = [] { throw std::runtime_error("disk on fire"); };
        QEvent user(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &user);
        QCOMPARE(world.messages.shown,
                 QStringList{"An unidentified error has occurred.\r\n\r\nIf you wish contact Ostrival Software    "
                             "\r\n\r\nat:  support@ostrival.example"});
    }

    void closeSavesTheLastRecalculation()
    {
        WindowWorld world;
        world.writeSettings("; kept\n[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTest::keyClicks(w.field(F::edtSalesPrice), "150000");
        QTest::keyClick(w.field(F::edtSalesPrice), Qt::Key_Tab);
        QTest::keyClicks(w.field(F::edtDownPayment), "99"); // typed, never left
        world.help.calls.clear();
        QTest::mouseClick(w.child<QToolButton>("btnExit"), Qt::LeftButton);
        QVERIFY(!w.window.isVisible());
        QCOMPARE(world.help.calls, QStringList{"close all"});
        QCOMPARE(world.settings(), QByteArray("; kept\n[GeneralValues]\nRun=1\n[LastValues]\n"
                                              "SalesPrice=150000\nDownpayment=20000\nActualLoan=130000\n"
                                              "InterestRate=6\nterm=30\nAnnualTaxes=500\nAnnualInsurance=500\n"
                                              "MonthlyPI=779.415682698584\nMonthlyPITI=862.749016031917\n"));
    }

    void refusedSaveIsReportedAndTheWindowStillCloses()
    {
        WindowWorld world;
        QDir(world.dir.filePath("Ostrival Software")).removeRecursively();
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.close();
        QVERIFY(!w.window.isVisible());
        QCOMPARE(world.messages.shown.size(), 1);
        QVERIFY(world.messages.shown[0].startsWith("An unidentified error has occurred."));
        QVERIFY(!QFile::exists(world.settingsFile));
    }

    // A settings file that cannot be read (here one beyond the size a worksheet
    // file could have) is named at start with the reason, and the window
    // starts from the example worksheet (once the window is up, so that the
    // message stands over it); the file stays as it was.
    void unreadableSettingsFileIsNamedAtStart()
    {
        WindowWorld world;
        {
            QFile file(world.settingsFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize((qint64(16) << 20) + 1)); // sparse
        }
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            QCOMPARE(w.text(F::edtSalesPrice), QString("100,000.00"));
            QTRY_COMPARE(world.messages.shown.size(), 1);
            const QString message = world.messages.shown.front();
            QVERIFY2(message.contains(world.settingsFile), qPrintable(message));
            QVERIFY2(message.contains("it is larger than 16 MiB"), qPrintable(message));
            QVERIFY2(message.contains("example worksheet"), qPrintable(message));
        }
        QCOMPARE(QFileInfo(world.settingsFile).size(), (qint64(16) << 20) + 1);
    }

    // An error in the first recalculation at start-up, where a stored term of
    // 15 or 20 years selects its button, reaches the error box as any later
    // error does. Here memory runs out for the second summary line.
    void firstRecalculationErrorIsReported_data()
    {
        QTest::addColumn<QByteArray>("term");
        QTest::addColumn<int>("button");
        QTest::newRow("15 years") << QByteArray("15") << int(T::rb15);
        QTest::newRow("20 years") << QByteArray("20") << int(T::rb20);
        QTest::newRow("30 years") << QByteArray("30") << int(T::rb30);
    }
    void firstRecalculationErrorIsReported()
    {
        QFETCH(QByteArray, term);
        QFETCH(int, button);
        WindowWorld world;
        world.writeSettings("[LastValues]\nSalesPrice=987654321\nDownpayment=12345\nInterestRate=9.875\nterm=" + term
                            + "\nAnnualTaxes=876543.21\nAnnualInsurance=765432.1\n[GeneralValues]\nRun=1\n");
        // The line as the recalculation writes it, to know its allocation.
        HeadlessWorksheetView view;
        view.setValue(F::edtSalesPrice, 987654321);
        view.setValue(F::edtDownPayment, 12345);
        view.setValue(F::edtInterestRate, 9.875);
        view.setValue(F::edtAnnualTaxes, 876543.21);
        view.setValue(F::edtAnnualInsurance, 765432.1);
        view.select(T(button));
        WorksheetValues values;
        Calculate(view, values, world.regional.settings);
        const std::size_t line = view.text(S::lblSummary2).size();
        QVERIFY(line > 2 * 15); // allocated at its exact length
        failingAllocation = line + 1;
        const auto disarm = qScopeGuard([] { failingAllocation = 0; });
        WindowUnderTest w(world);
        QCOMPARE(failingAllocation, std::size_t(0)); // it failed
        QCOMPARE(world.messages.shown.size(), 1);
        QVERIFY2(world.messages.shown[0].startsWith("An unidentified error has occurred."),
                 qPrintable(world.messages.shown[0]));
        QVERIFY(w.window.termButton(T(button))->isChecked());
    }

    void loaderErrorShowsTheDefaultBoxThenStarts()
    {
        WindowWorld world;
        world.writeSettings("[LastValues]\nSalesPrice=1e400\nDownPayment=30000\n[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QCOMPARE(world.messages.shown, QStringList{"Quorvel, 4.0: Floating point overflow."});
        QCOMPARE(w.text(F::edtSalesPrice), QString("100,000.00"));
        QCOMPARE(w.text(F::edtActualLoan), QString("70,000.00"));
    }

    // Every item of the menus, submenus included, carries a 16 x 16 picture.
    void everyMenuItemCarriesAPicture()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QList<QAction*> items = w.window.popupMenu()->actions();
        for (QAction* entry : w.window.menuBar()->actions()) // the bar's own entries are words only
            items += entry->menu()->actions();
        QStringList without;
        int checked = 0;
        while (!items.isEmpty()) {
            QAction* a = items.takeFirst();
            if (a->menu())
                items += a->menu()->actions();
            if (a->isSeparator())
                continue;
            ++checked;
            if (a->icon().pixmap(QSize(16, 16)).size() != QSize(16, 16))
                without << a->text();
        }
        QCOMPARE(without, QStringList());
        QVERIFY(checked > 20);
    }

    // The hint window's 1-pixel 3-D border: light left and top, dark shadow
    // right and bottom, around the tooltip background.
    void hintWindowHasARaisedBorder()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QToolTip::showText(w.window.mapToGlobal(QPoint(50, 50)), "Click to visit our web site ...", &w.window);
        auto shownTip = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    return top;
            return static_cast<QWidget*>(nullptr);
        };
        QTRY_VERIFY(shownTip());
        QWidget* tip = shownTip();
        const QImage image = tip->grab().toImage();
        const QPalette& p = tip->palette();
        const int right = image.width() - 1, bottom = image.height() - 1;
        const struct {
            QPoint at;
            QColor expected;
        } pixels[] = {{{0, bottom / 2}, p.color(QPalette::Light)},       {{right / 2, 0}, p.color(QPalette::Light)},
                      {{right, bottom / 2}, p.color(QPalette::Shadow)},  {{right / 2, bottom}, p.color(QPalette::Shadow)},
                      {{1, 1}, p.color(QPalette::ToolTipBase)}};
        for (const auto& px : pixels)
            QCOMPARE(image.pixelColor(px.at).name(), px.expected.name());
        QToolTip::hideText();
    }

    void hintsReachTheHintPanel()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        auto hover = [&w](QWidget* target) {
            QTest::mouseMove(target, QPoint(5, 5));
            QCoreApplication::processEvents(); // the queue runs empty: the hint is recomputed
            QCoreApplication::processEvents();
            return w.hintPanel();
        };
        QCOMPARE(hover(w.field(F::edtSalesPrice)), QString("Enter the price of the home"));
        QCOMPARE(hover(w.child<QToolButton>("btnReset")), QString(" Reset Default Values ..."));
        QCOMPARE(hover(w.window.termButton(T::rb20)), QString("Choose the length of your mortgage in years"));
        QCOMPARE(hover(w.child<QLabel>("lbl1")), QString());
        QCOMPARE(hover(w.field(F::edtMonthlyPITI)), QString("Your calculated payment amount (PITI)"));
    }

    // Many random key and mouse events: no crash, and the outputs always agree
    // with a recalculation of the inputs shown.
    void randomUseKeepsTheWorksheetConsistent()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        std::mt19937 random(4000);
        const QString keys = "0123456789.-a ,";
        const F fields[] = {F::edtSalesPrice, F::edtDownPayment, F::edtInterestRate, F::edtAnnualTaxes,
                            F::edtAnnualInsurance, F::edtActualLoan};
        QTabBar* tabs = w.window.notebook()->tabBar();
        for (int i = 0; i < 10000; ++i) {
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &w.window;
            switch (random() % 10) {
            case 0: QTest::keyClick(focus, Qt::Key_Tab); break;
            case 1: QTest::keyClick(focus, Qt::Key_Backspace); break;
            case 2: QTest::mouseClick(w.field(fields[random() % 6]), Qt::LeftButton); break;
            case 3: QTest::mouseClick(w.window.termButton(T(random() % 3)), Qt::LeftButton); break;
            case 4:
                if (random() % 20 == 0)
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(random() % 2)).center());
                break;
            case 5:
                if (random() % 50 == 0)
                    w.window.btnResetClick();
                break;
            default: QTest::keyClick(focus, keys[int(random() % keys.size())].toLatin1()); break;
            }
        }
        w.window.notebook()->showPage(0);
        w.field(F::edtSalesPrice)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.field(F::edtSalesPrice), Qt::Key_Tab); // leave once more: recalculates

        HeadlessWorksheetView view;
        for (F f : {F::edtSalesPrice, F::edtDownPayment, F::edtInterestRate, F::edtAnnualTaxes, F::edtAnnualInsurance})
            view.setValue(f, w.field(f)->value());
        for (T t : {T::rb15, T::rb20, T::rb30})
            if (w.window.termButton(t)->isChecked())
                view.select(t);
        WorksheetValues expected;
        Calculate(view, expected, world.regional.settings);
        for (F f : {F::edtActualLoan, F::edtMonthlyPI, F::edtMonthlyPITI})
            QCOMPARE(w.text(f), QString::fromStdString(view.text(f)));
        QCOMPARE(w.summary(S::lblSummary2), QString::fromStdString(view.text(S::lblSummary2)));
    }
};

QUORVEL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
