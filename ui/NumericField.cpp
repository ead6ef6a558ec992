#include "NumericField.h"

#include "Beeper.h"
#include "ReadableColours.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <qdrawutil.h>

#include <utility>

namespace {

constexpr int kBorder = 2; // the sunken 3-D border
// QLineEdit keeps a 2-pixel margin of its own at either side, and its text
// ends one pixel before the end of that: our border takes its place.
constexpr int kLineEditMargin = 2;

bool is(const QKeyEvent* e, int key, Qt::KeyboardModifiers modifiers)
{
    return e->key() == key && (e->modifiers() & ~Qt::KeypadModifier) == modifiers;
}

} // namespace

NumericField::NumericField(const DisplayMask& mask, const MaskSeparators& separators, Beeper& beeper,
                           QWidget* parent)
    : QLineEdit(parent),
      mask_(mask),
      separators_(separators.normalised()),
      typing_(mask, QString::fromStdString(separators_.decimal).at(0)),
      beeper_(beeper)
{
    setFrame(false);
    setTextMargins(kBorder - kLineEditMargin, kBorder, kBorder - kLineEditMargin - 1, kBorder);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false); // every character passes the typing rules
    setAcceptDrops(true); // dropped text is typed through the rules
    setDragEnabled(false);
    setBackground(Qt::white);
    setValue(0.0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!settingText_)
            admitForeignText();
    });
}

void NumericField::setOwnText(const QString& text)
{
    const QScopedValueRollback guard(settingText_, true);
    setText(text);
}

void NumericField::admitForeignText()
{
    // Text put in past the field's own handlers (assistive technology edits
    // the line edit directly): typed afresh, rejected characters skipped.
    QString typed;
    for (const QChar c : text())
        typing_.type(typed, c);
    showTyped(typed);
    changedSinceEntry_ = typed != entryText_;
}

void NumericField::setValue(double value)
{
    setOwnText(QString::fromStdString(formatMasked(value, mask_, separators_)));
    if (hasFocus()) {
        // Placed by the program while the field is being edited: as if entered anew.
        selectAll();
        entryText_ = text();
        changedSinceEntry_ = false;
    } else if (entered_) {
        // Placed while its window is away: selected whole when the keyboard returns.
        selectionStartWhileAway_ = 0;
        selectionLengthWhileAway_ = int(text().size());
        wholeWhileAway_ = true;
        textWhileAway_ = text();
    }
}

double NumericField::value() const
{
    return parseMasked(text().toStdString(), separators_);
}

void NumericField::setBackground(const QColor& color)
{
    background_ = color;
    applyColours();
}

void NumericField::applyColours()
{
    // From the palette the field would have without colours of its own.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    const QColor background = surfaceBackground(background_, inherited);
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, readableText(background, inherited));
    const QScopedValueRollback guard(applyingColours_, true);
    setPalette(p);
}

void NumericField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) && !applyingColours_)
        applyColours();
}

bool NumericField::wholeTextSelected() const
{
    return !text().isEmpty() && selectedText() == text();
}

QString NumericField::typedText() const
{
    if (wholeTextSelected())
        return {};
    QString typed = text();
    return typed.remove(QString::fromStdString(separators_.thousands));
}

void NumericField::showTyped(const QString& typed)
{
    if (typed != text())
        changedSinceEntry_ = true;
    setOwnText(typed);
    end(false);
}

void NumericField::typeCharacters(const QString& characters, bool beepOnReject)
{
    QString typed = typedText();
    bool accepted = false;
    for (const QChar c : characters) {
        const NumericTyping::Outcome outcome = typing_.type(typed, c);
        if (outcome == NumericTyping::Outcome::Rejected) {
            if (beepOnReject)
                beeper_.beep();
        } else {
            accepted = true;
        }
    }
    if (accepted)
        showTyped(typed);
}

void NumericField::removeLast()
{
    QString typed = typedText();
    typed.chop(1);
    showTyped(typed);
}

void NumericField::restoreEntryText()
{
    setOwnText(entryText_);
    end(false);
    changedSinceEntry_ = false;
}

void NumericField::copySelection()
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void NumericField::cutSelection()
{
    if (!hasSelectedText())
        return;
    copySelection();
    deleteSelection();
}

void NumericField::deleteSelection()
{
    if (hasSelectedText())
        showTyped({}); // the only selection a field has is its whole text
}

void NumericField::paste()
{
    typeCharacters(QGuiApplication::clipboard()->text(), false);
}

void NumericField::keyPressEvent(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (is(e, Qt::Key_Z, Qt::ControlModifier) || is(e, Qt::Key_Backspace, Qt::AltModifier))
        restoreEntryText();
    else if (is(e, Qt::Key_C, Qt::ControlModifier) || is(e, Qt::Key_Insert, Qt::ControlModifier))
        copySelection();
    else if (is(e, Qt::Key_X, Qt::ControlModifier) || is(e, Qt::Key_Delete, Qt::ShiftModifier))
        cutSelection();
    else if (is(e, Qt::Key_V, Qt::ControlModifier) || is(e, Qt::Key_Insert, Qt::ShiftModifier))
        paste();
    else if (is(e, Qt::Key_A, Qt::ControlModifier))
        selectAll();
    else if (is(e, Qt::Key_Backspace, Qt::NoModifier) || is(e, Qt::Key_Delete, Qt::NoModifier))
        removeLast();
    else if (e->key() >= Qt::Key_Shift && e->key() <= Qt::Key_ScrollLock)
        e->ignore(); // a modifier on its own
    else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up
             || e->key() == Qt::Key_Down || e->key() == Qt::Key_Home || e->key() == Qt::Key_End)
        ; // the caret stays at the end
    else if (e->modifiers() == Qt::KeypadModifier && (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma))
        typeCharacters(QString::fromStdString(separators_.decimal), true); // whatever the layout puts there
    else if (e->text() == QLatin1String(".") && separators_.decimal != "." && separators_.thousands != ".")
        // The decimal character where "." means nothing else here, as the
        // keypad's decimal key types it (a decimal comma, or a sign no usual
        // keyboard has).
        typeCharacters(QString::fromStdString(separators_.decimal), true);
    else if (e->text().size() == 1 && e->text().at(0).isPrint() && !alt
             && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        typeCharacters(e->text(), true);
    else
        beeper_.beep();
}

void NumericField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (menuBar_) {
        menuBar_->removeEventFilter(this);
        menuBar_ = nullptr;
    }
    if (e->reason() == Qt::MenuBarFocusReason && entered_) {
        restoreFromAway(); // back from the menu bar: as it was before
        return;
    }
    switch (e->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        if (entered_) {
            // Coming back to where it was: selected whole, if it was and only the
            // line edit has dropped that meanwhile (a paste or Select All from the
            // field's menu stands).
            if (wholeWhileAway_ && !hasSelectedText() && text() == textWhileAway_)
                selectAll();
            return;
        }
        // The focus was placed here while the window was inactive: by a click
        // (caret at the end) or by the program before the window was shown.
        if (mouseEntryPending_) {
            placeAfterClick();
        } else {
            selectAll();
        }
        break;
    case Qt::MouseFocusReason:
        placeAfterClick();
        break;
    default:
        selectAll();
        break;
    }
    entryText_ = text();
    changedSinceEntry_ = false;
    entered_ = true;
    mouseEntryPending_ = false;
}

void NumericField::focusOutEvent(QFocusEvent* e)
{
    if (e->reason() == Qt::MenuBarFocusReason) {
        // The keyboard went to the menu bar (Alt alone, or Alt and a menu's letter):
        // like a popup menu, that is not a leave.
        rememberWhileAway();
        QLineEdit::focusOutEvent(e);
        followMenuBar(QApplication::focusWidget());
        return;
    }
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
        rememberWhileAway();
        QLineEdit::focusOutEvent(e);
        return;
    }
    QLineEdit::focusOutEvent(e);
    leaveField();
}

void NumericField::rememberWhileAway()
{
    caretWhileAway_ = cursorPosition();
    selectionStartWhileAway_ = selectionStart();
    selectionLengthWhileAway_ = int(selectedText().size());
    wholeWhileAway_ = wholeTextSelected();
    textWhileAway_ = text();
}

void NumericField::restoreFromAway()
{
    if (selectionStartWhileAway_ >= 0)
        setSelection(selectionStartWhileAway_, selectionLengthWhileAway_);
    else
        setCursorPosition(caretWhileAway_);
}

void NumericField::leaveField()
{
    entered_ = false;
    setValue(value());
    emit leave();
}

void NumericField::followMenuBar(QWidget* menuBar)
{
    if (!menuBar || menuBar == this)
        return;
    menuBar_ = menuBar;
    menuBar_->installEventFilter(this);
}

bool NumericField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menuBar_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false; // the menu bar keeps the keyboard for now
        menuBar_->removeEventFilter(this);
        menuBar_ = nullptr;
        // The keyboard leaves the menu bar for another control of this window
        // (a click, or a menu command that moves the focus): the field is left
        // now, before that control is entered.
        QWidget* next = QApplication::focusWidget();
        if (entered_ && next && next != this && next->window() == window())
            leaveField();
    }
    return QLineEdit::eventFilter(watched, event);
}

void NumericField::mousePressEvent(QMouseEvent* e)
{
    // No caret placement or partial selection: the caret stays at the end.
    if (!hasFocus()) {
        // An inactive window takes the focus only when it is activated.
        mouseEntryPending_ = !entered_;
        setFocus(Qt::MouseFocusReason);
    }
    if (e->button() == Qt::LeftButton) {
        placeAfterClick();
        // Clicked while away: back as the click left it.
        rememberWhileAway();
    }
    e->accept();
}

void NumericField::placeAfterClick()
{
    if (clickSelectsAll_) {
        selectAll();
    } else {
        deselect();
        end(false);
    }
}

void NumericField::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}

void NumericField::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton) {
        // The primary selection's paste: through the typing rules, appended
        // as after a click.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            deselect();
            typeCharacters(clipboard->text(QClipboard::Selection), false);
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void NumericField::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        selectAll();
    e->accept();
}

void NumericField::inputMethodEvent(QInputMethodEvent* e)
{
    // Only committed text enters the field, as if typed.
    if (!e->commitString().isEmpty())
        typeCharacters(e->commitString(), true);
    e->accept();
}

void NumericField::dragEnterEvent(QDragEnterEvent* e)
{
    dragMoveEvent(e);
}

void NumericField::dragMoveEvent(QDragMoveEvent* e)
{
    // The caret stays where it is: dropped text goes where a paste would.
    if (e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void NumericField::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    // A drop enters the field as a click does, then types as a paste does.
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocus()) {
            // Its window is inactive: entered now, and still so once activated.
            entryText_ = text();
            changedSinceEntry_ = false;
            entered_ = true;
            deselect();
            activateWindow();
        }
    }
    typeCharacters(e->mimeData()->text(), false);
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

QMenu* NumericField::createContextMenu()
{
    auto* menu = new QMenu(this);
    const bool selection = hasSelectedText();
    menu->addAction(tr("&Restore"), this, &NumericField::restoreEntryText)->setEnabled(changedSinceEntry_);
    menu->addSeparator();
    menu->addAction(tr("Cu&t"), this, &NumericField::cutSelection)->setEnabled(selection);
    menu->addAction(tr("&Copy"), this, &NumericField::copySelection)->setEnabled(selection);
    menu->addAction(tr("&Paste"), this, &NumericField::paste)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addAction(tr("&Delete"), this, &NumericField::deleteSelection)->setEnabled(selection);
    menu->addSeparator();
    menu->addAction(tr("Select &All"), this, &QLineEdit::selectAll)
        ->setEnabled(!text().isEmpty() && !wholeTextSelected());
    return menu;
}

void NumericField::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void NumericField::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, kBorder);
}
