#pragma once

#include <QLabel>

// A picture that acts as a link: a left click (released over it) reports
// clicked().
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    ClickablePicture(const QString& resource, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
