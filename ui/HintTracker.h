#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The application's current hint: the status tip of the widget under the
// mouse or of its nearest ancestor that has one, empty when none has and while
// a menu is open. Recomputed once the event queue has run empty after the
// mouse moved; hintChanged() reports each change.
class HintTracker : public QObject {
    Q_OBJECT
public:
    explicit HintTracker(QObject* parent = nullptr);
    ~HintTracker() override;

    const QString& hint() const { return hint_; }
    void recompute();

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> hovered_;
    QString hint_;
    QTimer idle_;
};
