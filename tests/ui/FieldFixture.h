#pragma once

#include "NumericField.h"
#include "Recorders.h"

#include <QtTest>

// A window with three money or rate fields in Tab order: before, field, after.
struct FieldWindow {
    explicit FieldWindow(const DisplayMask& mask, const MaskSeparators& separators = {})
        : before(kMoneyMask, separators, beeper, &window),
          field(mask, separators, beeper, &window),
          after(kMoneyMask, separators, beeper, &window)
    {
        window.resize(400, 100);
        before.setGeometry(10, 10, 123, 23);
        field.setGeometry(140, 10, 123, 23);
        after.setGeometry(270, 10, 123, 23);
        QWidget::setTabOrder(&before, &field);
        QWidget::setTabOrder(&field, &after);
    }

    // Shows the window with the focus in `before`.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        before.setFocus(Qt::OtherFocusReason);
        return before.hasFocus();
    }

    CountingBeeper beeper;
    QWidget window;
    NumericField before, field, after;
};

// Sends a key script: plain characters are typed, <name> is a special key:
// BS Del Enter Esc Tab Left Home End, with C- (Ctrl), A- (Alt), S- (Shift) in
// front: <C-z> <A-BS> <C-c> <C-x> <C-v> <C-Ins> <S-Ins> <S-Del> <C-a>.
inline void sendKeys(QWidget* target, const QString& script)
{
    static const QHash<QString, Qt::Key> keys{
        {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete}, {"Enter", Qt::Key_Return},
        {"Esc", Qt::Key_Escape},   {"Tab", Qt::Key_Tab},    {"Left", Qt::Key_Left},
        {"Home", Qt::Key_Home},    {"End", Qt::Key_End},    {"Ins", Qt::Key_Insert},
        {"z", Qt::Key_Z},          {"c", Qt::Key_C},        {"x", Qt::Key_X},
        {"v", Qt::Key_V},          {"a", Qt::Key_A},        {"F2", Qt::Key_F2}};
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] != u'<' || script.indexOf(u'>', i) < 0) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                            script[i].toLatin1());
            continue;
        }
        const qsizetype close = script.indexOf(u'>', i);
        QString name = script.mid(i + 1, close - i - 1);
        i = close;
        Qt::KeyboardModifiers modifiers;
        while (name.size() > 2 && name[1] == u'-') {
            modifiers |= name[0] == u'C' ? Qt::ControlModifier : name[0] == u'A' ? Qt::AltModifier : Qt::ShiftModifier;
            name.remove(0, 2);
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, keys.value(name), modifiers);
    }
}
