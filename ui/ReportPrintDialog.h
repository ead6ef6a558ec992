#pragma once

#include <QPrintDialog>

class QLineEdit;

// The report windows' print dialog. A print to a file is checked by the
// export's own rules before anything touches the file: Qt's dialog would open
// the name typed for appending, so that a named pipe another user planted
// there hangs the program and a link planted there makes a file where it
// leads. Whether to replace a file that is there is asked here, and a question
// nobody answered (the session ended) is a no.
class ReportPrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    ReportPrintDialog(QPrinter* printer, QWidget* parent);

private:
    // The Print button: the file checked and agreed to, then Qt's own checks of the rest.
    void checkAndAccept();
    void acceptAsQtDoes();

    QLineEdit* fileName_ = nullptr;
};
