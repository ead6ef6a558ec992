#pragma once

#include "DisplayMask.h"
#include "NumericTyping.h"

#include <QLineEdit>
#include <QPointer>

class Beeper;
class QMenu;

// A single-line masked entry field holding a double, typed calculator-style.
// The worksheet uses three operations: setValue, value, and the leave signal,
// emitted after the text is rewritten through the mask when the focus moves to
// another control of the same window (never when the window loses the focus,
// a popup menu opens or the menu bar takes the keyboard). Every way text can
// enter the field (keys, paste, middle-click, drop, input method) passes the
// same typing rules.
class NumericField : public QLineEdit {
    Q_OBJECT
public:
    NumericField(const DisplayMask& mask, const MaskSeparators& separators, Beeper& beeper,
                 QWidget* parent = nullptr);

    // Shows the value through the mask; never fails.
    void setValue(double value);
    // The number as shown; an empty field reads 0.
    double value() const;

    // The field's colour as a light palette shows it (white, yellow, a warning's
    // pink); a dark palette gets a dark shade of it, and the text stays readable
    // on it (ReadableColours.h), also when the palette changes while it is shown.
    void setBackground(const QColor& color);

    // A click into the field selects its whole text, so that typing replaces
    // it (the tool windows' fields); by default it puts the caret at the end,
    // so that typed digits are appended.
    void setClickSelectsAll(bool selects) { clickSelectsAll_ = selects; }

    // The field's own context menu, built afresh with its enabled states.
    QMenu* createContextMenu();

signals:
    void leave();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool wholeTextSelected() const;
    // The text as typed so far: empty when all of it is selected (typing
    // replaces it), otherwise the text without thousands separators.
    QString typedText() const;
    void showTyped(const QString& typed);
    void typeCharacters(const QString& characters, bool beepOnReject);
    void removeLast();
    void restoreEntryText();
    void copySelection();
    void cutSelection();
    void deleteSelection();
    void paste();
    void leaveField();
    void setOwnText(const QString& text);
    void admitForeignText();
    void followMenuBar(QWidget* menuBar);
    void rememberWhileAway();
    void restoreFromAway();
    void placeAfterClick();
    void applyColours();

    DisplayMask mask_;
    MaskSeparators separators_;
    QColor background_ = Qt::white;
    bool applyingColours_ = false;
    NumericTyping typing_;
    Beeper& beeper_;
    QString entryText_;
    bool changedSinceEntry_ = false;
    bool entered_ = false; // between entering the field and leaving it
    bool clickSelectsAll_ = false;
    bool mouseEntryPending_ = false; // clicked while its window was inactive
    bool settingText_ = false; // the text is being changed by the field itself
    // While the menu bar, a popup or another window holds the keyboard the
    // field is still entered. Back from the menu bar, its caret and selection
    // are as before; back from a popup or another window, a whole selection the
    // line edit dropped meanwhile is selected again, unless the user clicked
    // into the field or changed it in between.
    QPointer<QWidget> menuBar_;
    int caretWhileAway_ = 0;
    int selectionStartWhileAway_ = -1;
    int selectionLengthWhileAway_ = 0;
    bool wholeWhileAway_ = false;
    QString textWhileAway_;
};
