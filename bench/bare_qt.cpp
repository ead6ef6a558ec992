// The floor that Qt itself sets: an empty Qt Widgets window of Quorvel's size.
// With "--text" it also shows one line of text, which costs the font set-up
// (fontconfig) that any window with text pays and an empty one never does.
// With "--menu" it is a main window with a menu bar and a line of status
// text, the least a window like Quorvel's can show.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool menu = argc > 1 && std::strcmp(argv[1], "--menu") == 0;
    QMainWindow main;
    QWidget plain;
    QWidget& window = menu ? static_cast<QWidget&>(main) : plain;
    window.resize(657, 424);
    if (menu) {
        QMenu* file = main.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("E&xit"), &main, &QWidget::close);
        main.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
        main.statusBar()->showMessage(QStringLiteral("Home Sales Price"));
    }
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("Home Sales Price"), &window))->move(20, 20);
    window.show();
    return app.exec();
}
