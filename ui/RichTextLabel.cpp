#include "RichTextLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

RichTextLabel::RichTextLabel(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    document_.setDocumentMargin(0);
    document_.setDefaultStyleSheet("a { color: blue; text-decoration: underline; }");
}

void RichTextLabel::setHtml(const QString& html)
{
    // Each <a ...> tag becomes <a href="N">; N numbers its link, which is the
    // first double-quoted value of the original tag.
    static const QRegularExpression anchor(R"(<a\s[^>]*>)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(R"re("([^"]*)")re");
    links_.clear();
    QString numbered;
    qsizetype last = 0;
    for (auto it = anchor.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        links_ << quoted.match(tag.captured()).captured(1);
        numbered += html.mid(last, tag.capturedStart() - last)
                    + QStringLiteral("<a href=\"%1\">").arg(links_.size() - 1);
        last = tag.capturedEnd();
    }
    numbered += html.mid(last);
    document_.setDefaultFont(font());
    document_.setHtml(numbered);
    document_.setTextWidth(width());
    update();
}

QString RichTextLabel::linkAt(const QPoint& point) const
{
    bool ok = false;
    const int index = document_.documentLayout()->anchorAt(point).toInt(&ok);
    return ok && index >= 0 && index < links_.size() ? links_[index] : QString();
}

void RichTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    document_.drawContents(&painter, rect());
}

void RichTextLabel::mousePressEvent(QMouseEvent* event)
{
    const QString link = linkAt(event->position().toPoint());
    if (link.isEmpty()) {
        event->ignore();
        return;
    }
    emit linkPressed(link);
}

void RichTextLabel::mouseMoveEvent(QMouseEvent* event)
{
    const bool overLink = !linkAt(event->position().toPoint()).isEmpty();
    setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->ignore();
}

void RichTextLabel::resizeEvent(QResizeEvent*)
{
    document_.setTextWidth(width());
}

void RichTextLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // The press over a link has opened it already; no menu over it as well.
    if (linkAt(event->pos()).isEmpty())
        event->ignore();
    else
        event->accept();
}
