#pragma once

#include <QLabel>

// The line beside a window's buttons that says where the last file saved
// went: "Saved to /home/ann/Documents/schedule.xlsx", shortened in the middle
// when the window is narrower than the path, the whole path in its tooltip
// and for screen readers. Empty until the first save; it never widens the window.
class SavedPathLabel : public QLabel {
    Q_OBJECT
public:
    explicit SavedPathLabel(QWidget* parent = nullptr);

    void showSaved(const QString& path);
    // The sentence in full.
    QString sentence() const { return sentence_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString sentence_;
};
