#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

#include <functional>

// An icon made by make() only when it is first drawn or asked for its sizes;
// until then it counts as not null.
QIcon lazyIcon(std::function<QIcon()> make);

// An icon made of rendered pictures (":/pictures/<name>-<size>.argb"), read
// only when it is first drawn or asked for a size. Qt reads and decodes every
// file an icon is given at once; a menu's pictures need not cost start-up.
QIcon pictureIcon(const QString& name, const QList<int>& sizes);

// One rendered picture, square, from its bare pixels: no image decoder runs,
// so none of Qt's image-format plugins is loaded for it (they would all load
// with the first picture decoded). Null if the picture is missing.
QPixmap picturePixmap(const QString& name, int size);
