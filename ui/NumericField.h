#pragma once

#include "DisplayMask.h"
#include "NumericTyping.h"

#include <QLineEdit>

class Beeper;
class QMenu;

// A single-line masked entry field holding a double, typed calculator-style.
// The worksheet uses three operations: setValue, value, and the leave signal,
// emitted after the text is rewritten through the mask when the focus moves to
// another control of the same window (never when the window loses the focus
// or a popup menu opens).
class NumericField : public QLineEdit {
    Q_OBJECT
public:
    NumericField(const DisplayMask& mask, const MaskSeparators& separators, Beeper& beeper,
                 QWidget* parent = nullptr);

    // Shows the value through the mask; never fails.
    void setValue(double value);
    // The number as shown; an empty field reads 0.
    double value() const;

    void setBackground(const QColor& color);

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
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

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

    DisplayMask mask_;
    MaskSeparators separators_;
    NumericTyping typing_;
    Beeper& beeper_;
    QString entryText_;
    bool changedSinceEntry_ = false;
    bool entered_ = false; // between entering the field and leaving it
    bool mouseEntryPending_ = false; // clicked while its window was inactive
};
