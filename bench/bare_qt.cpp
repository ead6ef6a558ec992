// The floor that Qt itself sets: an empty Qt Widgets window of Quorvel's size.
// With "--text" it also shows one line of text, which costs the font set-up
// (fontconfig) that any window with text pays and an empty one never does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(657, 424);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("Home Sales Price"), &window))->move(20, 20);
    window.show();
    return app.exec();
}
