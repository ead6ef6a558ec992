#pragma once

#include <QWidget>

class AffordDocument;

// The highest price against the interest rate, from 2 points below the rate
// typed to 2 points above, with the rate typed marked: what a change of rate
// does to the house a buyer can buy. Drawn with QPainter so that the window
// and the printed report share one drawing.
class AffordChart : public QWidget {
    Q_OBJECT
public:
    explicit AffordChart(const AffordDocument& document, QWidget* parent = nullptr);

    void paint(QPainter& painter, const QRectF& area) const;
    // What the picture shows, in words.
    QString description() const;

    QSize sizeHint() const override { return {480, 220}; }
    QSize minimumSizeHint() const override { return {300, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AffordDocument& document_;
};
