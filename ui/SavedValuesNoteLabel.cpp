#include "SavedValuesNoteLabel.h"

#include "BidiIsolate.h"

namespace {

void keepRoomWhenHidden(QWidget* widget, bool keep)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(keep);
    widget->setSizePolicy(policy);
}

} // namespace

SavedValuesNoteLabel::SavedValuesNoteLabel(int lines) : lines_(lines)
{
    setObjectName(QStringLiteral("lblSavedValuesNote"));
    setWordWrap(lines > 1);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as the layout makes it, never widening it: the text is fitted to the width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hide();
}

void SavedValuesNoteLabel::showValues(const QList<UnreadValue>& values)
{
    values_ = values;
    keepRoomWhenHidden(this, false);
    fit();
    setVisible(!values_.isEmpty());
}

void SavedValuesNoteLabel::dismiss()
{
    keepRoomWhenHidden(this, true);
    hide();
}

void SavedValuesNoteLabel::release()
{
    keepRoomWhenHidden(this, false);
    hide();
}

QString SavedValuesNoteLabel::note() const
{
    return isHidden() ? QString() : savedValuesNote(values_);
}

void SavedValuesNoteLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void SavedValuesNoteLabel::fit()
{
    const QString whole = savedValuesNote(values_);
    const int width = contentsRect().width();
    QString text = whole;
    // Before the label has its width, the whole note; it is fitted once laid out.
    if (width > 0) {
        const QFontMetrics fm = fontMetrics();
        const auto fits = [&](const QString& t) {
            if (lines_ <= 1)
                return fm.horizontalAdvance(t) <= width;
            return fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, t).height()
                   <= lines_ * fm.lineSpacing();
        };
        for (qsizetype named = values_.size(); named >= 0; --named) {
            text = savedValuesNote(values_, named);
            if (fits(text))
                break;
        }
    }
    if (text != this->text())
        setText(text);
    const bool shortened = text != whole;
    setToolTip(shortened ? whole : QString());
    setAccessibleName(shortened ? withoutIsolates(whole) : QString());
}
