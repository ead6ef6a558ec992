#include "HelpViewer.h"

#include "LinkOpener.h"

#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentItem>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpLink>
#include <QIcon>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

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
        if (url.scheme() == QLatin1String("qthelp"))
            return engine_.fileData(url);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine& engine_;
    UrlLauncher& urls_;
};

} // namespace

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
    if (!window_) {
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("helpViewer"));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowTitle(QStringLiteral("Quorvel Help"));
        // It has a taskbar entry of its own; the icon is the application's.
        window->resize(780, 540);
        auto* splitter = new QSplitter(window);
        QHelpContentWidget* contents = engine_->contentWidget();
        splitter->addWidget(contents);
        browser_ = new HelpBrowser(*engine_, urls_, splitter);
        splitter->addWidget(browser_);
        splitter->setSizes({220, 560});
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);
        // One click on an entry opens its page (Enter too), and the entry of
        // the page shown is kept selected, also once the tree is filled in.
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
    browser_->setSource(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpViewer::displayTopic()
{
    if (!load())
        return;
    const QString name = engine_->registeredDocumentations().constFirst();
    show(QUrl(QStringLiteral("qthelp://%1/doc/index.html").arg(name)));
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
