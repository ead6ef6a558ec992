#include "SavedPathLabel.h"

#include <QDir>

SavedPathLabel::SavedPathLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblSaved"));
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
}

void SavedPathLabel::showSaved(const QString& path)
{
    sentence_ = tr("Saved to %1").arg(QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath())));
    setToolTip(sentence_);
    setAccessibleName(sentence_);
    fit();
}

QSize SavedPathLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize SavedPathLabel::sizeHint() const
{
    return {0, QLabel::sizeHint().height()};
}

void SavedPathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void SavedPathLabel::fit()
{
    setText(fontMetrics().elidedText(sentence_, Qt::ElideMiddle, qMax(0, contentsRect().width())));
}
