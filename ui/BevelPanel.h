#pragma once

#include <QFrame>

// A panel edged by two one-pixel bevels: a lowered outer ring around a raised
// inner one, so the panel stands up inside a groove. QFrame draws only one
// kind per frame.
class BevelPanel : public QFrame {
public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
