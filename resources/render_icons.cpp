// Renders an SVG picture to PNG at build time, so the program needs no SVG
// support when it starts: render_icons <picture.svg> <out.png> <width> [height]
// An output named *.argb gets the bare pixels instead (QImage::Format_ARGB32,
// rows in order, no header): pictures shown at start-up are read from those
// with no image decoder, whose format plugins would all load with the first.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // text in the pictures needs the font database
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons picture.svg out.png width [height]\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid())
        return 1;
    const int width = QByteArray(argv[3]).toInt();
    const int height = argc > 4 ? QByteArray(argv[4]).toInt() : width;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!out.endsWith(QLatin1String(".argb")))
        return image.save(out) ? 0 : 1;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QFile file(out);
    const qsizetype size = pixels.sizeInBytes();
    return file.open(QIODevice::WriteOnly)
                   && file.write(reinterpret_cast<const char*>(pixels.constBits()), size) == size && file.flush()
               ? 0
               : 1;
}
