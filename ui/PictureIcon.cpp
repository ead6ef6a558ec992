#include "PictureIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class PictureIconEngine : public QIconEngine {
public:
    PictureIconEngine(const QString& name, const QList<int>& sizes) : name_(name), sizes_(sizes) {}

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
    QIconEngine* clone() const override { return new PictureIconEngine(name_, sizes_); }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }
    bool isNull() override { return sizes_.isEmpty(); }

private:
    const QIcon& icon()
    {
        if (icon_.isNull())
            for (const int size : sizes_)
                icon_.addFile(QStringLiteral(":/pictures/%1-%2.png").arg(name_).arg(size), QSize(size, size));
        return icon_;
    }

    QString name_;
    QList<int> sizes_;
    QIcon icon_;
};

} // namespace

QIcon pictureIcon(const QString& name, const QList<int>& sizes)
{
    return QIcon(new PictureIconEngine(name, sizes));
}
