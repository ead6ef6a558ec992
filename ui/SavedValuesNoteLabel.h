#pragma once

#include "SavedValuesNote.h"

#include <QLabel>

// The line a tool window shows on saved values that did not read. It takes
// at most the lines it is given at its width: it names as many values as fit and says
// how many more there are, the whole note in its tooltip and read to screen
// readers. Dismissed, it keeps its room until the window closes, so that no
// field moves under the user's pointer at the first change.
class SavedValuesNoteLabel : public QLabel {
    Q_OBJECT
public:
    explicit SavedValuesNoteLabel(int lines);

    // Shows the note on these values; none when there are none.
    void showValues(const QList<UnreadValue>& values);
    // Hides the note, its room kept while the window stays open.
    void dismiss();
    // Hides it and gives its room back, as the window closes.
    void release();
    // The whole note, while it shows; empty otherwise.
    QString note() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text that names the most values within two lines at this width.
    void fit();

    const int lines_;
    QList<UnreadValue> values_;
};
