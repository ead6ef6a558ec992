#include "ResultsKey.h"

#include "BidiIsolate.h"
#include "NumericField.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>

namespace {

// Read by screen readers as part of the line before it.
constexpr const char* kReadWithPrevious = "readWithPrevious";

} // namespace

ResultsKey::ResultsKey(QWidget* window, const std::array<NumericField*, 3>& results,
                       const std::array<QLabel*, 3>& summary)
    : QObject(window), results_(results), summary_(summary)
{
    action_ = new QAction(tr("Go to the results"), window);
    action_->setObjectName(QStringLiteral("actResults"));
    action_->setShortcut(QKeySequence(Qt::Key_F7));
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setStatusTip(tr(kStatusTip));
    window->addAction(action_);
    connect(action_, &QAction::triggered, this, &ResultsKey::next);

    for (NumericField* f : results_) {
        f->setAccessibleDescription(tr(kStatusTip));
        connect(f, &QLineEdit::textChanged, f, [f](const QString& text) {
            QAccessibleValueChangeEvent changed(f, withoutIsolates(text));
            QAccessible::updateAccessibility(&changed);
        });
    }
    summary_[1]->setProperty(kReadWithPrevious, true);
    summary_[2]->setProperty(kReadWithPrevious, true);
    summary_[0]->setAccessibleDescription(tr(kStatusTip));
    summary_[0]->installEventFilter(this);
}

void ResultsKey::next()
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* stops[] = {results_[0], results_[1], results_[2], summary_[0]};
    int at = -1;
    for (int i = 0; i < 4; ++i)
        if (stops[i] == focus)
            at = i;
    QWidget* to = stops[(at + 1) % 4];
    if (to == summary_[0])
        summary_[0]->setFocusPolicy(Qt::ClickFocus); // reachable by this key alone, never by Tab
    to->setFocus(Qt::ShortcutFocusReason);
}

bool ResultsKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == summary_[0] && event->type() == QEvent::FocusOut)
        summary_[0]->setFocusPolicy(Qt::NoFocus);
    return QObject::eventFilter(watched, event);
}

void ResultsKey::summaryChanged()
{
    QStringList lines;
    for (QLabel* l : summary_)
        lines << withoutIsolates(l->text()).remove(QChar(0x200E)).trimmed();
    const QString sentence = lines.join(u' ');
    if (summary_[0]->accessibleName() == sentence)
        return;
    summary_[0]->setAccessibleName(sentence); // announced as a name change
}
