#pragma once

#include <QWidget>

class QPainter;

// A tool window's chart: drawn with QPainter so that the window and the
// printed report share one drawing, reached with Tab and then framed, and
// read by screen readers as a chart named by what it shows, described in
// words (ReadableAccessibility knows a chart by this base).
class ReportChart : public QWidget {
    Q_OBJECT
public:
    // Draws the picture into `area`; fonts are sized in the painter's units.
    virtual void paint(QPainter& painter, const QRectF& area) const = 0;
    // What the picture shows, in words.
    virtual QString description() const = 0;

protected:
    ReportChart(const char* objectName, const QString& accessibleName, QWidget* parent);

    // Begins a picture in `area`: the painter saved, antialiased, with the
    // charts' lettering, on white. paint() ends it with p.restore() ...
    static void beginPicture(QPainter& p, const QRectF& area);
    // ... or with this, which says in grey in the middle of `area` why there
    // is nothing to draw.
    static void endWithNothing(QPainter& p, const QRectF& area, const QString& why);

    // The figures have changed: the description is told anew and the picture redrawn.
    void showFigures();

    void paintEvent(QPaintEvent* event) override;
};
