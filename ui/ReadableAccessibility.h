#pragma once

#include <QAccessibleWidget>

// What screen readers read of the program's own widgets, beside Qt's own
// interfaces: texts without the invisible bidi isolates that keep amounts in
// order on screen, labels named by what they show, and the notebook's tabs
// reporting the focus only when they have it; report windows as frames, their
// charts as charts and their named splitters' handles as dividers. Installed
// once, before the first window is shown.
void installReadableAccessibility();

// A widget whose name, description and value are read without isolates.
class ReadableWidget : public QAccessibleWidget {
public:
    ReadableWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QString text(QAccessible::Text t) const override;
};
