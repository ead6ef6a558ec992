#pragma once

#include <QFrame>

// The second notebook page's content: a white panel promoting Tessaline, with
// three rich-text labels and a screenshot. It opens nothing itself: a press on
// a label's link reports linkRequested, a click on the screenshot
// screenshotClicked.
class PromotionPage : public QFrame {
    Q_OBJECT
public:
    explicit PromotionPage(QWidget* parent);

signals:
    void linkRequested(const QString& link);
    void screenshotClicked();
};
