#include "FieldFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

Q_DECLARE_METATYPE(DisplayMask)

class TestNumericField : public QObject {
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<DisplayMask>("mask");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("entry"); // "tab" or "click"
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed");  // shown before leaving
        QTest::addColumn<QString>("shown");  // after Tab leaves the field
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("beeps");
        const DisplayMask money = kMoneyMask, rate = kRateMask;

        QTest::newRow("Delete on the selected text: empty reads 0")
            << money << 100000.0 << "tab" << "<Del>" << "" << "" << "0.00" << 0.0 << 0;
        QTest::newRow("typing replaces the selected text")
            << money << 100000.0 << "tab" << "250000" << "" << "250000" << "250,000.00" << 250000.0 << 0;
        QTest::newRow("nine integer digits, the tenth beeps")
            << money << 0.0 << "tab" << "1234567890" << "" << "123456789" << "123,456,789.00" << 123456789.0 << 1;
        QTest::newRow("sign with all positions taken beeps")
            << money << 0.0 << "tab" << "123456789-" << "" << "123456789" << "123,456,789.00" << 123456789.0 << 1;
        QTest::newRow("eight digits after a sign")
            << money << 0.0 << "tab" << "-123456789" << "" << "-12345678" << "-12,345,678.00" << -12345678.0 << 1;
        QTest::newRow("sign toggles")
            << money << 0.0 << "tab" << "12--5-" << "" << "-125" << "-125.00" << -125.0 << 0;
        QTest::newRow("one decimal character; decimals beyond the mask's round on leave")
            << money << 0.0 << "tab" << "1.2.345" << "" << "1.2345" << "1.23" << 1.23 << 1;
        QTest::newRow("twelve characters in all")
            << money << 0.0 << "tab" << "123456789.123" << "" << "123456789.12" << "123,456,789.12" << 123456789.12 << 1;
        QTest::newRow("leading zero swallowed")
            << money << 0.0 << "tab" << "007" << "" << "7" << "7.00" << 7.0 << 0;
        QTest::newRow("zero after the point is kept")
            << money << 0.0 << "tab" << ".05" << "" << ".05" << "0.05" << 0.05 << 0;
        QTest::newRow("rejected keys beep")
            << money << 5.0 << "tab" << "a, +<Enter><Esc><F2>" << "" << "5.00" << "5.00" << 5.0 << 7;
        QTest::newRow("arrows, Home and End do nothing")
            << money << 0.0 << "tab" << "12<Left><Home>3<End>" << "" << "123" << "123.00" << 123.0 << 0;
        QTest::newRow("rate: three digits, four decimals")
            << rate << 6.0 << "tab" << "1234.56789" << "" << "123.5678" << "123.5678" << 123.5678 << 2;
        QTest::newRow("rate: two digits after a sign")
            << rate << 6.0 << "tab" << "-123" << "" << "-12" << "-12.0000" << -12.0 << 1;
        QTest::newRow("rate 7.5")
            << rate << 6.0 << "tab" << "7.5" << "" << "7.5" << "7.5000" << 7.5 << 0;
        QTest::newRow("backspace removes the last character")
            << money << 0.0 << "tab" << "1234<BS><Del>5" << "" << "125" << "125.00" << 125.0 << 0;
        QTest::newRow("backspace with all selected clears")
            << money << 100000.0 << "tab" << "<BS>" << "" << "" << "0.00" << 0.0 << 0;
        QTest::newRow("click puts the caret at the end: digits append")
            << money << 0.0 << "click" << "<BS><BS>5" << "" << "0.5" << "0.50" << 0.5 << 0;
        QTest::newRow("click, then a third decimal appends; the mask rounds")
            << money << 50000.0 << "click" << "7" << "" << "50000.007" << "50,000.01" << 50000.01 << 0;
        QTest::newRow("click, then decimals up to twelve characters")
            << money << 1.5 << "click" << "123456789" << "" << "1.5012345678" << "1.50" << 1.5 << 1;
        QTest::newRow("rate: click, then decimals up to eight characters")
            << rate << 6.0 << "click" << "597" << "" << "6.000059" << "6.0001" << 6.0001 << 1;
        QTest::newRow("rate: no third integer digit after a sign, decimals free")
            << rate << 0.0 << "tab" << "-12.34567" << "" << "-12.3456" << "-12.3456" << -12.3456 << 1;
        QTest::newRow("click, then backspace works on the typed form")
            << money << 100000.0 << "click" << "<BS><BS><BS>" << "" << "100000" << "100,000.00" << 100000.0 << 0;
        QTest::newRow("Ctrl+Z restores the text on entry")
            << money << 100000.0 << "tab" << "42<C-z>" << "" << "100,000.00" << "100,000.00" << 100000.0 << 0;
        QTest::newRow("Alt+Backspace restores too")
            << money << 3.0 << "tab" << "42<A-BS>" << "" << "3.00" << "3.00" << 3.0 << 0;
        QTest::newRow("paste skips rejected characters silently")
            << money << 0.0 << "tab" << "<C-v>" << "12a,3.4-5" << "-123.45" << "-123.45" << -123.45 << 0;
        QTest::newRow("Shift+Insert pastes after typed digits")
            << money << 0.0 << "tab" << "9<S-Ins>" << "87" << "987" << "987.00" << 987.0 << 0;
        QTest::newRow("Ctrl+X cuts the selection")
            << money << 55.0 << "tab" << "<C-x>" << "" << "" << "0.00" << 0.0 << 0;
        QTest::newRow("Shift+Delete cuts, Ctrl+V puts it back")
            << money << 55.0 << "tab" << "<S-Del><C-v>" << "" << "55.00" << "55.00" << 55.0 << 0;
        QTest::newRow("set rounds through the mask") << money << 2.675 << "tab" << "" << "" << "2.67" << "2.67" << 2.67 << 0;
        QTest::newRow("set drops surplus digits") << money << 1.5e9 << "tab" << "" << "" << "500,000,000.00" << "500,000,000.00" << 5e8 << 0;
    }

    void typing()
    {
        QFETCH(DisplayMask, mask);
        QFETCH(double, start);
        QFETCH(QString, entry);
        QFETCH(QString, keys);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, value);
        QFETCH(int, beeps);

        FieldWindow w(mask);
        w.field.setValue(start);
        QVERIFY(w.show());
        QGuiApplication::clipboard()->setText(clipboard);
        QSignalSpy leaves(&w.field, &NumericField::leave);
        if (entry == "tab")
            QTest::keyClick(&w.before, Qt::Key_Tab);
        else
            QTest::mouseClick(&w.field, Qt::LeftButton);
        QVERIFY(w.field.hasFocus());
        sendKeys(&w.field, keys);

        QCOMPARE(w.field.text(), typed);
        QCOMPARE(w.beeper.count, beeps);
        QCOMPARE(leaves.count(), 0);
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QVERIFY(w.after.hasFocus());
        QCOMPARE(w.field.text(), shown);
        QCOMPARE(w.field.value(), value);
        QCOMPARE(leaves.count(), 1);
    }

    // Every way text can enter a field passes the typing rules; rejected
    // characters are skipped silently and the length limits hold.
    void textEntryPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("entry"); // "tab" (all selected), "click" (caret at end) or "none"
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // after leaving
        const QString junk = "abc 12e5,-+x";
        QTest::newRow("middle-click appends") << "middle" << "click" << junk << "-500.00125" << "-500.00";
        QTest::newRow("middle-click into an unentered field") << "middle" << "none" << junk << "-500.00125" << "-500.00";
        QTest::newRow("middle-click: twelve characters") << "middle" << "click" << "98765432109876" << "500.00987654" << "500.01";
        QTest::newRow("Ctrl+V replaces the selection") << "ctrl-v" << "tab" << junk << "-125" << "-125.00";
        QTest::newRow("Ctrl+V: nine integer digits") << "ctrl-v" << "tab" << "98765432109876" << "987654321" << "987,654,321.00";
        QTest::newRow("Shift+Insert appends") << "shift-insert" << "click" << junk << "-500.00125" << "-500.00";
        QTest::newRow("context menu Paste") << "menu" << "tab" << junk << "-125" << "-125.00";
        QTest::newRow("drop onto the field") << "drop" << "none" << junk << "-500.00125" << "-500.00";
        QTest::newRow("drop: nine integer digits") << "drop" << "tab" << "98765432109876" << "987654321" << "987,654,321.00";
        QTest::newRow("input method commit") << "im" << "tab" << junk << "-125" << "-125.00";
        QTest::newRow("assistive technology inserts") << "a11y-insert" << "click" << junk << "-500.00125" << "-500.00";
        QTest::newRow("assistive technology replaces") << "a11y-replace" << "click" << junk << "-125" << "-125.00";
        QTest::newRow("assistive technology sets the value") << "a11y-value" << "click" << junk << "-125" << "-125.00";
        QTest::newRow("input method: twelve characters") << "im" << "click" << "98765432109876" << "500.00987654" << "500.01";
    }

    void textEntryPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, entry);
        QFETCH(QString, source);
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        FieldWindow w(kMoneyMask);
        w.field.setValue(500);
        QVERIFY(w.show());
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (entry == "tab")
            QTest::keyClick(&w.before, Qt::Key_Tab);
        else if (entry == "click")
            QTest::mouseClick(&w.field, Qt::LeftButton);

        if (path == "middle") {
            if (!clipboard->supportsSelection())
                QSKIP("this platform has no primary selection");
            clipboard->setText(source, QClipboard::Selection);
            QTest::mouseClick(&w.field, Qt::MiddleButton);
        } else if (path == "drop") {
            QMimeData data;
            data.setText(source);
            const QPointF at(10, 10);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&w.field, &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&w.field, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&w.field, &drop);
            QVERIFY(w.field.hasFocus());
        } else if (path.startsWith("a11y")) {
            // What a screen reader's or an on-screen keyboard's edit does.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w.field);
            QVERIFY(a && a->editableTextInterface());
            const int length = a->textInterface()->characterCount();
            if (path == "a11y-insert")
                a->editableTextInterface()->insertText(length, source);
            else if (path == "a11y-replace")
                a->editableTextInterface()->replaceText(0, length, source);
            else
                a->setText(QAccessible::Value, source);
        } else if (path == "im") {
            QInputMethodEvent commit;
            commit.setCommitString(source);
            QCoreApplication::sendEvent(&w.field, &commit);
        } else {
            clipboard->setText(source);
            if (path == "ctrl-v")
                QTest::keyClick(&w.field, Qt::Key_V, Qt::ControlModifier);
            else if (path == "shift-insert")
                QTest::keyClick(&w.field, Qt::Key_Insert, Qt::ShiftModifier);
            else
                QScopedPointer<QMenu>(w.field.createContextMenu())->actions().at(4)->trigger();
        }

        QCOMPARE(w.field.text(), typed);
        QCOMPARE(w.field.cursorPosition(), int(typed.size()));
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QCOMPARE(w.field.text(), shown);
    }

    void enteringSelects_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("the program") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("a click") << int(Qt::MouseFocusReason) << false;
    }

    void enteringSelects()
    {
        QFETCH(int, reason);
        QFETCH(bool, selected);
        FieldWindow w(kMoneyMask);
        w.field.setValue(100000);
        QVERIFY(w.show());
        w.field.setFocus(Qt::FocusReason(reason));
        QCOMPARE(w.field.selectedText() == w.field.text(), selected);
        QCOMPARE(w.field.cursorPosition(), int(w.field.text().size()));
    }

    // A click into a field of an inactive window enters it once the window is
    // activated: still as a click (caret at the end, nothing selected).
    void clickIntoAnInactiveWindow()
    {
        FieldWindow w(kMoneyMask);
        w.field.setValue(100000);
        QVERIFY(w.show());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::mouseClick(&w.field, Qt::LeftButton);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.field.hasFocus());
        QCOMPARE(w.field.selectedText(), QString());
        QCOMPARE(w.field.cursorPosition(), int(w.field.text().size()));
        QTest::keyClick(&w.field, Qt::Key_Backspace);
        QCOMPARE(w.field.text(), QString("100000.0"));
    }

    // Entered by the program, the field keeps its whole text selected while
    // another window has the keyboard, whatever the line edit does to the
    // selection meanwhile, until the user clicks into it.
    void selectionSurvivesAnotherWindow_data()
    {
        QTest::addColumn<bool>("clickWhileAway");
        QTest::addColumn<QString>("shown"); // after typing 750000 and Tab
        QTest::newRow("back by the window") << false << "750,000.00";
        QTest::newRow("back by a click into the field") << true << "100,000.01";
    }

    void selectionSurvivesAnotherWindow()
    {
        QFETCH(bool, clickWhileAway);
        QFETCH(QString, shown);
        FieldWindow w(kMoneyMask);
        w.field.setValue(100000);
        QVERIFY(w.show());
        w.field.setFocus(Qt::OtherFocusReason);
        QCOMPARE(w.field.selectedText(), w.field.text());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.field.deselect(); // as the line edit's own timers may do while it is away
        if (clickWhileAway)
            QTest::mouseClick(&w.field, Qt::LeftButton);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.field.hasFocus());
        QTest::keyClicks(&w.field, "750000");
        QTest::keyClick(&w.field, Qt::Key_Tab);
        QCOMPARE(w.field.text(), shown);
    }

    // What the field's own menu did while it was open stands when the keyboard returns.
    void menuChangesStand()
    {
        FieldWindow w(kMoneyMask);
        w.field.setValue(100000);
        QVERIFY(w.show());
        w.field.setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText("7");
        QScopedPointer<QMenu> menu(w.field.createContextMenu());
        menu->popup(w.window.mapToGlobal(QPoint(150, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu.data()));
        menu->actions().at(4)->trigger(); // Paste, over the whole text
        menu->close();
        QTRY_VERIFY(w.field.hasFocus());
        QCOMPARE(w.field.text(), QString("7"));
        QCOMPARE(w.field.selectedText(), QString());
        QTest::keyClicks(&w.field, "5");
        QCOMPARE(w.field.text(), QString("75"));
    }

    void leaving()
    {
        FieldWindow w(kMoneyMask);
        QVERIFY(w.show());
        w.field.setFocus(Qt::TabFocusReason);
        QSignalSpy leaves(&w.field, &NumericField::leave);
        QTest::keyClicks(&w.field, "1234");

        // Another window takes the focus: nothing is rewritten, nothing emitted.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(w.field.text(), QString("1234"));
        QCOMPARE(leaves.count(), 0);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.field.hasFocus());
        QCOMPARE(w.field.text(), QString("1234"));

        // A popup menu opens: nothing either.
        QMenu menu;
        menu.addAction("item");
        menu.popup(w.window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(leaves.count(), 0);
        QCOMPARE(w.field.text(), QString("1234"));
        menu.close();
        QTRY_VERIFY(w.field.hasFocus());

        // A click into another field: rewritten, then one leave.
        QTest::mouseClick(&w.after, Qt::LeftButton);
        QVERIFY(w.after.hasFocus());
        QCOMPARE(w.field.text(), QString("1,234.00"));
        QCOMPARE(leaves.count(), 1);

        // Shift+Tab back and out again.
        QTest::keyClick(&w.after, Qt::Key_Backtab);
        QVERIFY(w.field.hasFocus());
        QTest::keyClick(&w.field, Qt::Key_Backtab);
        QVERIFY(w.before.hasFocus());
        QCOMPARE(leaves.count(), 2);
    }

    void contextMenu()
    {
        FieldWindow w(kMoneyMask);
        w.field.setValue(42);
        QVERIFY(w.show());
        QGuiApplication::clipboard()->setText("7");
        w.field.setFocus(Qt::TabFocusReason);

        auto captionsAndStates = [&w] {
            QScopedPointer<QMenu> menu(w.field.createContextMenu());
            QStringList out;
            for (QAction* a : menu->actions())
                out << (a->isSeparator() ? QString("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
            return out;
        };
        QCOMPARE(captionsAndStates(), (QStringList{"&Restore (off)", "-", "Cu&t", "&Copy", "&Paste", "&Delete",
                                                   "-", "Select &All (off)"}));
        QTest::keyClicks(&w.field, "9");
        QCOMPARE(captionsAndStates(), (QStringList{"&Restore", "-", "Cu&t (off)", "&Copy (off)", "&Paste",
                                                   "&Delete (off)", "-", "Select &All"}));
        QGuiApplication::clipboard()->clear();
        QScopedPointer<QMenu> menu(w.field.createContextMenu());
        QVERIFY(!menu->actions().at(4)->isEnabled()); // nothing to paste
        menu->actions().at(0)->trigger();             // Restore
        QCOMPARE(w.field.text(), QString("42.00"));
    }

    void separatorsOfTheField()
    {
        FieldWindow w(kMoneyMask, MaskSeparators{",", "."});
        w.field.setValue(1234.5);
        QCOMPARE(w.field.text(), QString("1.234,50"));
        QVERIFY(w.show());
        QTest::keyClick(&w.before, Qt::Key_Tab);
        sendKeys(&w.field, "12,5.");
        QCOMPARE(w.field.text(), QString("12,5"));
        QCOMPARE(w.beeper.count, 1); // "." is the thousands character here
        QCOMPARE(w.field.value(), 12.5);
    }

    // The text ends 2 pixels inside the field's right edge: at the inner side
    // of its 2-pixel border, with no second margin of the line edit's own.
    void textSitsTwoPixelsInsideTheRightEdge()
    {
        FieldWindow w(kMoneyMask);
        w.field.setValue(100000);
        QVERIFY(w.show()); // the focus is elsewhere: no caret
        const QImage image = w.field.grab().toImage();
        int inkRight = -1;
        for (int x = 2; x < image.width() - 2; ++x)
            for (int y = 2; y < image.height() - 2; ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    inkRight = x;
        QVERIFY(inkRight > 0);
        // The last glyph's ink stops short of its advance by its right bearing.
        const int bearing = w.field.fontMetrics().rightBearing(u'0');
        const int textRight = inkRight + 1 + bearing; // one past the text's last pixel
        QVERIFY2(qAbs(image.width() - 2 - textRight) <= 1,
                 qPrintable(QString("the text ends %1 px inside").arg(image.width() - textRight)));
    }

    void accessibleTextIsTheShownNumber()
    {
        FieldWindow w(kMoneyMask);
        w.field.setAccessibleName("Home Sales Price");
        w.field.setValue(100000);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w.field);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QString("Home Sales Price"));
        QCOMPARE(a->text(QAccessible::Value), QString("100,000.00"));
    }
};

QTEST_MAIN(TestNumericField)
#include "tst_numericfield.moc"
