#pragma once

#include <QFont>
#include <QWidget>

// A status bar of named panels side by side; the last one always reaches the
// right edge. Reports mouse moves, releases over a panel and size changes.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    struct Panel {
        QString name;
        int width = 0;
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QFont font;
        QColor color;       // invalid: the palette's text colour
        bool bevel = true;  // a lowered border
    };

    int addPanel(const Panel& panel);
    int panelCount() const { return int(panels_.size()); }
    const Panel& panel(int index) const { return panels_.at(index); }
    void setPanelText(int index, const QString& text); // repaints that panel, if changed
    void setPanelWidth(int index, int width);
    QRect panelRect(int index) const;
    // The first panel, in index order, whose rectangle holds the point, or -1.
    int panelAt(const QPoint& point) const;

signals:
    void mouseMoved(int x);
    void panelClicked(int index);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<Panel> panels_;
};
