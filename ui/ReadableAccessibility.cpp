#include "ReadableAccessibility.h"

#include "BidiIsolate.h"
#include "Notebook.h"
#include "ReportChart.h"
#include "ReportWindow.h"
#include "StatusBar.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace {

// "&Name" as it reads: the mnemonic marker dropped, "&&" read as "&".
QString withoutMnemonic(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// A label reads as the text it shows (plain, without a buddy's mnemonic) or
// as the picture it shows, named by its accessible name.
class ReadableLabel : public ReadableWidget {
public:
    explicit ReadableLabel(QLabel* label)
        : ReadableWidget(label, label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        auto* label = static_cast<QLabel*>(widget());
        if (t != QAccessible::Name || !label->accessibleName().isEmpty())
            return ReadableWidget::text(t);
        QString shown = label->text();
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
            shown = QTextDocumentFragment::fromHtml(shown).toPlainText();
        if (label->buddy())
            shown = withoutMnemonic(shown);
        return withoutIsolates(shown);
    }

    // A line read with the one before it, as part of one sentence, is not read on its own.
    QAccessible::State state() const override
    {
        QAccessible::State s = ReadableWidget::state();
        if (widget()->property("readWithPrevious").toBool())
            s.invisible = true;
        return s;
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        auto rels = ReadableWidget::relations(match);
        auto* label = static_cast<QLabel*>(widget());
        if ((match & QAccessible::Labelled) && label->buddy())
            rels.append({QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
        return rels;
    }
};

// A status bar panel that opens an address: a link named by what it shows.
class StatusLinkAccessible : public ReadableWidget {
public:
    explicit StatusLinkAccessible(StatusLink* link) : ReadableWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        const StatusBar::Panel& panel = link()->bar()->panel(link()->index());
        switch (t) {
        case QAccessible::Name: return withoutIsolates(panel.text);
        case QAccessible::Value: return panel.link;
        default: return ReadableWidget::text(t);
        }
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + ReadableWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            link()->bar()->activate(link()->index());
        else
            ReadableWidget::doAction(name);
    }

private:
    StatusLink* link() const { return static_cast<StatusLink*>(widget()); }
};


// A spin box of amounts: one control whose value reads without isolates; its
// text is its line edit's.
class ReadableSpinBox : public ReadableWidget, public QAccessibleValueInterface {
public:
    explicit ReadableSpinBox(QDoubleSpinBox* box) : ReadableWidget(box, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? withoutIsolates(box()->text()) : ReadableWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface) {
            QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(box()->findChild<QLineEdit*>());
            return edit ? edit->interface_cast(type) : nullptr;
        }
        return ReadableWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return box()->value(); }
    void setCurrentValue(const QVariant& value) override { box()->setValue(value.toDouble()); }
    QVariant maximumValue() const override { return box()->maximum(); }
    QVariant minimumValue() const override { return box()->minimum(); }
    QVariant minimumStepSize() const override { return box()->singleStep(); }

private:
    QDoubleSpinBox* box() const { return static_cast<QDoubleSpinBox*>(widget()); }
};

// A choice box that reads as what it chooses ("Down payment as") with the
// choice as its value ("amount"), where Qt's own reads the choice alone.
class NameAndValueComboBox : public ReadableWidget {
public:
    explicit NameAndValueComboBox(QComboBox* box) : ReadableWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? withoutIsolates(box()->currentText()) : ReadableWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + ReadableWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction())
            box()->showPopup();
        else
            ReadableWidget::doAction(name);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// One tab of the notebook: selected while its page shows, focused only while
// the notebook itself has the focus.
class NotebookTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NotebookTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: return withoutIsolates(withoutMnemonic(bar_->tabText(index_)).trimmed());
        case QAccessible::Description: return withoutIsolates(bar_->tabToolTip(index_));
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = index_ == bar_->currentIndex();
        const QWidget* holder = bar_->parentWidget() ? bar_->parentWidget() : bar_.data();
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        s.focused = current && (bar_->hasFocus() || holder->hasFocus());
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        s.disabled = !bar_->isTabEnabled(index_);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid())
            return;
        if (auto* notebook = qobject_cast<Notebook*>(bar_->parentWidget()))
            notebook->showPage(index_); // as a press on the tab
        else
            bar_->setCurrentIndex(index_);
    }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

class NotebookTabList : public ReadableWidget {
public:
    explicit NotebookTabList(QTabBar* bar) : ReadableWidget(bar, QAccessible::PageTabList) {}
    ~NotebookTabList() override
    {
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (const auto found = tabs_.constFind(index); found != tabs_.cend())
            return QAccessible::accessibleInterface(*found);
        auto* tab = new NotebookTab(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
            if (QAccessible::accessibleInterface(*it) == child)
                return it.key();
        return -1;
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* readableInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QLabel"))
        return new ReadableLabel(static_cast<QLabel*>(widget));
    if (className == QLatin1String("QTabBar") && qobject_cast<Notebook*>(widget->parentWidget()))
        return new NotebookTabList(static_cast<QTabBar*>(widget));
    if (className == QLatin1String("QComboBox") && widget->property("readsNameAndValue").toBool())
        return new NameAndValueComboBox(static_cast<QComboBox*>(widget));
    if (className == QLatin1String("AmountSpinBox"))
        return new ReadableSpinBox(static_cast<QDoubleSpinBox*>(widget));
    if (className == QLatin1String("StatusLink"))
        return new StatusLinkAccessible(static_cast<StatusLink*>(widget));
    // Every report window reads as a frame, its chart as a chart, and its
    // splitter's handle, where the window named the splitter, as a divider.
    if (className == QLatin1String("ReportWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<ReportChart*>(widget))
        return new ReadableWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("QSplitterHandle") && qobject_cast<ReportWindow*>(widget->window())
        && widget->parentWidget() && !widget->parentWidget()->accessibleName().isEmpty())
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

} // namespace

QString ReadableWidget::text(QAccessible::Text t) const
{
    return withoutIsolates(QAccessibleWidget::text(t));
}

void installReadableAccessibility()
{
    static const bool installed = (QAccessible::installFactory(readableInterface), true);
    Q_UNUSED(installed);
}
