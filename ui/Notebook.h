#pragma once

#include <QTabWidget>

// Tabbed pages. A left press on another tab first takes the focus to the
// notebook itself (so a field being edited is left), then shows that page and
// focuses its first control the Tab key visits, else its first focusable one,
// else the notebook. The current tab's caption is drawn in blue.
class Notebook : public QTabWidget {
    Q_OBJECT
public:
    explicit Notebook(QWidget* parent = nullptr);

    // Shows the page and moves the focus into it, as a press on its tab does.
    void showPage(int index);

private:
    void colourCaptions();
};
