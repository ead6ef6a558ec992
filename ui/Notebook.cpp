#include "Notebook.h"

#include <QMouseEvent>
#include <QTabBar>

namespace {

class NotebookTabs : public QTabBar {
public:
    explicit NotebookTabs(Notebook* notebook) : QTabBar(notebook), notebook_(notebook)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        const int index = tabAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || index < 0 || index == currentIndex())
            return;
        notebook_->showPage(index);
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    Notebook* notebook_;
};

QWidget* firstFocusable(QWidget* page, Qt::FocusPolicy needed)
{
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled()
            && (w->focusPolicy() & needed) == needed)
            return w;
    }
    return nullptr;
}

} // namespace

Notebook::Notebook(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new NotebookTabs(this));
    // Neither a Tab stop nor taken by clicks on the pages: it takes the focus
    // only when a tab is pressed.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabWidget::currentChanged, this, &Notebook::colourCaptions);
}

void Notebook::showPage(int index)
{
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(index);
    QWidget* page = widget(index);
    QWidget* target = firstFocusable(page, Qt::TabFocus);
    if (!target)
        target = firstFocusable(page, Qt::ClickFocus);
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

void Notebook::colourCaptions()
{
    for (int i = 0; i < count(); ++i)
        tabBar()->setTabTextColor(i, i == currentIndex() ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
}
