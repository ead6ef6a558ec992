// Builds the help's full-text search index beside its collection, at build
// time: the installed program opens the help read-only and only searches.
// usage: index_help COLLECTION.qhc
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the indexer reads the pages as rich text
    if (argc != 2) {
        std::fprintf(stderr, "usage: index_help COLLECTION.qhc\n");
        return 2;
    }
    QHelpEngineCore engine(QString::fromLocal8Bit(argv[1]));
    if (!engine.setupData() || engine.registeredDocumentations().isEmpty()) {
        std::fprintf(stderr, "index_help: cannot open %s: %s\n", argv[1], qPrintable(engine.error()));
        return 1;
    }
    QHelpSearchEngine search(&engine);
    QObject::connect(&search, &QHelpSearchEngine::indexingFinished, &app, &QGuiApplication::quit);
    QTimer::singleShot(0, &search, &QHelpSearchEngine::reindexDocumentation);
    return app.exec();
}
