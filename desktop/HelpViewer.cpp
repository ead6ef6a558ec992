#include "HelpViewer.h"

#include "LinkOpener.h"
#include "ReadableColours.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QHelpContentModel>
#include <QHelpContentItem>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpLink>
#include <QIcon>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The help's style sheet is drawn for a light page; under a dark palette its
// headings, links, table headers and notes take the colour rule the fields take.
QByteArray paletteStyle(const QPalette& palette)
{
    if (!isDarkPalette(palette))
        return {};
    const QColor base = palette.color(QPalette::Base);
    const QColor header = surfaceBackground(QColor(0xe8, 0xf1, 0xfb), palette);
    const QColor note = surfaceBackground(QColor(0xff, 0xf8, 0xdc), palette);
    return QStringLiteral("\nh1, h2 { color: %1; }\nth { background: %2; color: %3; }\n"
                          ".note { background: %4; color: %5; }\ntd, th { border-color: %6; }\na { color: %7; }\n")
        .arg(readableAccent(QColor(0x1d, 0x5f, 0xae), base).name(), header.name(),
             readableText(header, palette).name(), note.name(), readableText(note, palette).name(),
             palette.color(QPalette::Mid).name(), readableAccent(palette.color(QPalette::Link), base).name())
        .toUtf8();
}

// Serves the help's own pages from the help file.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine& engine, UrlLauncher& urls, QWidget* parent)
        : QTextBrowser(parent), engine_(engine), urls_(urls)
    {
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            const QUrl target = source().resolved(link);
            if (target.scheme() == QLatin1String("qthelp"))
                setSource(target);
            else
                urls_.launch(link, {});
        });
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = source().resolved(name);
        if (url.scheme() == QLatin1String("qthelp")) {
            QByteArray data = engine_.fileData(url);
            if (type == QTextDocument::StyleSheetResource)
                data += paletteStyle(palette());
            return data;
        }
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine& engine_;
    UrlLauncher& urls_;
};

// A tab chosen by its letter (Alt+I, Alt+S) hands the keyboard to its page's
// box, so that what is typed next is the filter or the query; a tab chosen
// with the arrow keys leaves the keyboard on the tab bar.
class MnemonicOpensPage : public QObject {
public:
    explicit MnemonicOpensPage(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) { tabs->tabBar()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut)
            QMetaObject::invokeMethod(
                this, [this] { tabs_->currentWidget()->setFocus(Qt::ShortcutFocusReason); }, Qt::QueuedConnection);
        return false;
    }

private:
    QTabWidget* tabs_;
};

} // namespace

// Find in page: a bar under the page with the text looked for; Enter and F3
// find the next place, Shift+Enter and Shift+F3 the one before, going round
// the page's end.
FindBar::FindBar(QTextBrowser& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName(QStringLiteral("findBar"));
    auto* label = new QLabel(QStringLiteral("Fi&nd:"), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("findText"));
    edit_->setClearButtonEnabled(true);
    label->setBuddy(edit_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("findStatus"));
    auto* previous = new QToolButton(this);
    previous->setText(QStringLiteral("Previous"));
    previous->setArrowType(Qt::UpArrow);
    previous->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* next = new QToolButton(this);
    next->setText(QStringLiteral("Next"));
    next->setArrowType(Qt::DownArrow);
    next->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* close = new QToolButton(this);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAccessibleName(QStringLiteral("Close the find bar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(edit_, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(status_);
    layout->addWidget(close);
    connect(edit_, &QLineEdit::textEdited, this, [this] { find(false, true); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        find(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier, false);
    });
    connect(previous, &QToolButton::clicked, this, [this] { find(true, false); });
    connect(next, &QToolButton::clicked, this, [this] { find(false, false); });
    connect(close, &QToolButton::clicked, this, &FindBar::dismiss);
    hide();
}

void FindBar::open()
{
    show();
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

void FindBar::dismiss()
{
    hide();
    page_.setFocus(Qt::OtherFocusReason);
}

void FindBar::findAgain(bool backward)
{
    if (edit_->text().isEmpty()) {
        open();
        return;
    }
    show();
    find(backward, false);
}

void FindBar::find(bool backward, bool fromSelectionStart)
{
    const QString text = edit_->text();
    QTextCursor cursor = page_.textCursor();
    if (text.isEmpty()) {
        cursor.clearSelection();
        page_.setTextCursor(cursor);
        status_->clear();
        return;
    }
    // While typing, the match grows where it stands.
    if (fromSelectionStart) {
        cursor.setPosition(cursor.selectionStart());
        page_.setTextCursor(cursor);
    }
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (page_.find(text, flags)) {
        status_->clear();
        return;
    }
    // Round the end of the page.
    QTextCursor wrap(page_.document());
    wrap.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    page_.setTextCursor(wrap);
    if (page_.find(text, flags)) {
        status_->setText(backward ? QStringLiteral("From the end") : QStringLiteral("From the top"));
        return;
    }
    page_.setTextCursor(cursor);
    status_->setText(QStringLiteral("Not found"));
    QApplication::beep();
}

HelpViewer::HelpViewer(UrlLauncher& urls) : urls_(urls)
{
}

HelpViewer::~HelpViewer()
{
    delete window_.data();
}

bool HelpViewer::load()
{
    // A failed load is tried again on the next call: the help may have been
    // installed or repaired since.
    if (engine_)
        return true;
    if (helpFile_.isEmpty())
        return false;
    const QFileInfo file(helpFile_);
    const QString collection = file.path() + u'/' + file.completeBaseName() + QStringLiteral(".qhc");
    if (!file.isFile() || !QFileInfo(collection).isFile())
        return false;
    auto engine = std::make_unique<QHelpEngine>(collection);
    engine->setReadOnly(true); // the program's folder need not be writable
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty())
        return false;
    engine_ = std::move(engine);
    return true;
}

void HelpViewer::show(const QUrl& page)
{
    if (!window_)
        build();
    browser_->setSource(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpViewer::bringToFront()
{
    if (!window_ || !window_->isVisible())
        return;
    window_->raise();
    window_->activateWindow();
}

QUrl HelpViewer::homePage() const
{
    return QUrl(QStringLiteral("qthelp://%1/doc/index.html").arg(engine_->registeredDocumentations().constFirst()));
}

void HelpViewer::build()
{
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("helpViewer"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(QStringLiteral("Quorvel Help"));
    // It has a taskbar entry of its own; the icon is the application's.
    placeOnScreen(window);

    auto* splitter = new QSplitter(window);
    auto* tabs = new QTabWidget(splitter);
    tabs->setObjectName(QStringLiteral("helpTabs"));
    QHelpContentWidget* contents = engine_->contentWidget();
    tabs->addTab(contents, QStringLiteral("&Contents"));
    tabs->addTab(buildIndexPage(), QStringLiteral("&Index"));
    tabs->addTab(buildSearchPage(), QStringLiteral("&Search"));
    new MnemonicOpensPage(tabs);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    browser_ = new HelpBrowser(*engine_, urls_, right);
    browser_->setObjectName(QStringLiteral("helpPage"));
    rightLayout->addWidget(browser_);
    findBar_ = new FindBar(*browser_, right);
    rightLayout->addWidget(findBar_);
    splitter->addWidget(tabs);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 560});

    auto* toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("helpToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter);

    QStyle* style = window->style();
    auto action = [window](const char* name, const QString& text, const QIcon& icon, const QKeySequence& key) {
        auto* a = new QAction(icon, text, window);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(u'&'), key.toString(QKeySequence::NativeText)));
        window->addAction(a);
        return a;
    };
    QAction* back = action("actBack", QStringLiteral("&Back"), style->standardIcon(QStyle::SP_ArrowBack),
                           QKeySequence::Back);
    QAction* forward = action("actForward", QStringLiteral("&Forward"), style->standardIcon(QStyle::SP_ArrowForward),
                              QKeySequence::Forward);
    QAction* home = action("actHome", QStringLiteral("&Home"),
                           QIcon::fromTheme(QStringLiteral("go-home"), style->standardIcon(QStyle::SP_DirHomeIcon)),
                           QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* find = action("actFind", QStringLiteral("F&ind in Page"),
                           QIcon::fromTheme(QStringLiteral("edit-find")), QKeySequence::Find);
    QAction* findNext = action("actFindNext", QStringLiteral("Find &Next"), QIcon(), QKeySequence::FindNext);
    QAction* findPrevious = action("actFindPrevious", QStringLiteral("Find &Previous"), QIcon(),
                                   QKeySequence::FindPrevious);
    QAction* close = action("actCloseHelp", QStringLiteral("Close"), QIcon(), QKeySequence(Qt::Key_Escape));
    back->setEnabled(false);
    forward->setEnabled(false);
    toolbar->addAction(back);
    toolbar->addAction(forward);
    toolbar->addAction(home);
    toolbar->addSeparator();
    toolbar->addAction(find);

    QObject::connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    QObject::connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    QObject::connect(home, &QAction::triggered, browser_, [this] { browser_->setSource(homePage()); });
    QObject::connect(find, &QAction::triggered, findBar_, &FindBar::open);
    QObject::connect(findNext, &QAction::triggered, findBar_, [this] { findBar_->findAgain(false); });
    QObject::connect(findPrevious, &QAction::triggered, findBar_, [this] { findBar_->findAgain(true); });
    // Escape closes the find bar first, then the window.
    QObject::connect(close, &QAction::triggered, window, [this, window] {
        if (findBar_->isVisible())
            findBar_->dismiss();
        else
            window->close();
    });

    // One click on an entry opens its page (Enter too), and the entry of the
    // page shown is kept selected, also once the tree is filled in.
    auto showPageOf = [this](const QModelIndex& index) {
        if (const QHelpContentItem* item = engine_->contentModel()->contentItemAt(index))
            browser_->setSource(item->url());
    };
    // (source() still names the old page while sourceChanged is emitted.)
    auto follow = [contents](const QUrl& page) {
        const QModelIndex index = contents->indexOf(page);
        if (index.isValid())
            contents->setCurrentIndex(index);
    };
    QObject::connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
                     [this, contents, follow] {
                         contents->expandToDepth(0);
                         follow(browser_->source());
                     });
    QObject::connect(contents, &QAbstractItemView::clicked, browser_, showPageOf);
    QObject::connect(contents, &QHelpContentWidget::linkActivated, browser_,
                     [this](const QUrl& link) { browser_->setSource(link); });
    QObject::connect(browser_, &QTextBrowser::sourceChanged, contents, follow);
    window_ = window;
}

QWidget* HelpViewer::buildIndexPage()
{
    auto* page = new QWidget;
    auto* filter = new QLineEdit(page);
    filter->setObjectName(QStringLiteral("indexFilter"));
    filter->setPlaceholderText(QStringLiteral("Type a keyword"));
    filter->setClearButtonEnabled(true);
    filter->setAccessibleName(QStringLiteral("Look for keyword"));
    QHelpIndexWidget* index = engine_->indexWidget();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(filter);
    layout->addWidget(index);
    QObject::connect(filter, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    QObject::connect(filter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    QObject::connect(index, &QHelpIndexWidget::documentActivated, page,
                     [this](const QHelpLink& document, const QString&) { browser_->setSource(document.url); });
    QObject::connect(index, &QHelpIndexWidget::documentsActivated, page,
                     [this](const QList<QHelpLink>& documents, const QString&) {
                         if (!documents.isEmpty())
                             browser_->setSource(documents.constFirst().url);
                     });
    page->setFocusProxy(filter);
    return page;
}

QWidget* HelpViewer::buildSearchPage()
{
    QHelpSearchEngine* search = engine_->searchEngine();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QHelpSearchQueryWidget* query = search->queryWidget();
    QHelpSearchResultWidget* results = search->resultWidget();
    layout->addWidget(query);
    layout->addWidget(results, 1);
    QObject::connect(query, &QHelpSearchQueryWidget::search, search,
                     [search, query] { search->search(query->searchInput()); });
    QObject::connect(results, &QHelpSearchResultWidget::requestShowLink, page,
                     [this](const QUrl& link) { browser_->setSource(link); });
    // The box itself takes the keyboard when the tab is chosen (Alt+S).
    QLineEdit* box = query->findChild<QLineEdit*>();
    page->setFocusProxy(box ? static_cast<QWidget*>(box) : query);
    return page;
}

// The window's first size and place: its own size where the screen has room,
// else what the screen's free area (without panels and docks) allows, centred
// there, on the screen of the window the user works in.
void HelpViewer::placeOnScreen(QWidget* window)
{
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active && active->screen() ? active->screen() : QGuiApplication::primaryScreen();
    QSize size(780, 540);
    if (screen) {
        const QRect free = screen->availableGeometry();
        // Room for the frame the window manager adds.
        size = size.boundedTo(free.size() - QSize(16, 48)).expandedTo(QSize(320, 200)).boundedTo(free.size());
        window->resize(size);
        window->move(free.left() + (free.width() - size.width()) / 2,
                     free.top() + std::max(0, (free.height() - size.height() - 32) / 2));
        return;
    }
    window->resize(size);
}

void HelpViewer::displayTopic()
{
    if (!load())
        return;
    show(homePage());
}

void HelpViewer::displayContext(int context)
{
    if (!load())
        return;
    const QList<QHelpLink> links = engine_->documentsForIdentifier(QString::number(context));
    if (!links.isEmpty())
        show(links.constFirst().url);
}

void HelpViewer::closeAll()
{
    if (window_)
        window_->close();
}

QUrl HelpViewer::currentPage() const
{
    return browser_ ? browser_->source() : QUrl();
}
