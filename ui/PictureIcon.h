#pragma once

#include <QIcon>
#include <QList>

// An icon made of rendered pictures (":/pictures/<name>-<size>.png"), read
// only when it is first drawn or asked for a size. Qt reads and decodes every
// file an icon is given at once; a menu's pictures need not cost start-up.
QIcon pictureIcon(const QString& name, const QList<int>& sizes);
