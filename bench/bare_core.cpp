// The floor of a command-line job: a Qt Core program that parses its options
// and prints a line, built with the same flags as the program. Compare
// `valgrind --tool=callgrind build/bench/bare_core --version` with
// `valgrind --tool=callgrind build/quorvel --version`.
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("version"), QStringLiteral("Show the version and exit.")},
                       {QStringLiteral("schedule"), QStringLiteral("Write a schedule.")}});
    parser.process(app);
    std::puts("Quorvel 4.0");
    return 0;
}
