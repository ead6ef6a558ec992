#pragma once

#include <QTextDocument>
#include <QWidget>

// A label that renders simple HTML (<p>, <font size>, <b>, <i>, <br>, <a>).
// A press of any mouse button over a link reports the link: the first
// double-quoted value inside its <a ...> tag. Links are blue and underlined,
// with the hand cursor over them.
class RichTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit RichTextLabel(QWidget* parent = nullptr);

    void setHtml(const QString& html);
    // The link at a point of the label, or an empty string.
    QString linkAt(const QPoint& point) const;

signals:
    void linkPressed(const QString& link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTextDocument document_;
    QStringList links_; // by anchor number
};
