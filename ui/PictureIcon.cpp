#include "PictureIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>

namespace {

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LazyIconEngine(make_); }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }
    // Not made yet counts as not null: asking must not make it.
    bool isNull() override { return !make_ && icon_.isNull(); }

private:
    const QIcon& icon()
    {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

} // namespace

QIcon lazyIcon(std::function<QIcon()> make)
{
    return QIcon(new LazyIconEngine(std::move(make)));
}

QIcon pictureIcon(const QString& name, const QList<int>& sizes)
{
    if (sizes.isEmpty())
        return {};
    return lazyIcon([name, sizes] {
        QIcon icon;
        for (const int size : sizes)
            icon.addPixmap(picturePixmap(name, size));
        return icon;
    });
}

QPixmap picturePixmap(const QString& name, int size)
{
    const QByteArray pixels =
        QResource(QStringLiteral(":/pictures/%1-%2.argb").arg(name).arg(size)).uncompressedData();
    if (size <= 0 || pixels.size() != qsizetype(size) * size * 4)
        return {};
    // The image only borrows the bytes, so the pixmap is made from a copy.
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                       QImage::Format_ARGB32);
    return QPixmap::fromImage(image.copy());
}
