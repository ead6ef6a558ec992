#pragma once

#include <QFont>
#include <QPointer>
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
        QString link;       // an address: the panel is a link, reached with Tab
    };

    int addPanel(const Panel& panel);
    int panelCount() const { return int(panels_.size()); }
    const Panel& panel(int index) const { return panels_.at(index); }
    void setPanelText(int index, const QString& text); // repaints that panel, if changed
    void setPanelWidth(int index, int width);
    QRect panelRect(int index) const;
    // The first panel, in index order, whose rectangle holds the point, or -1.
    int panelAt(const QPoint& point) const;
    // What a click on the panel does, for the keyboard and screen readers.
    void activate(int index);
    // Moves the focus to the first link panel, if there is one, or back from it.
    void focusLink();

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
    void placeLinks();

    QList<Panel> panels_;
};

// The keyboard's and screen readers' way to a link panel: an invisible child
// over the panel. It stays out of the Tab cycle of the window's controls;
// enter() gives it the focus, Enter or Space then opens the link, and Tab,
// Shift+Tab, Escape or F6 go back to the control that had the focus. The mouse
// goes through it to the status bar.
class StatusLink : public QWidget {
    Q_OBJECT
public:
    StatusLink(StatusBar* bar, int index);
    StatusBar* bar() const { return bar_; }
    int index() const { return index_; }
    void enter();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void leave();

    StatusBar* bar_;
    int index_;
    QPointer<QWidget> cameFrom_;
};
