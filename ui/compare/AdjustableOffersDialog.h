#pragma once

#include <QDialog>

#include <array>

class CompareDocument;
class QLabel;
class QLineEdit;
class QDoubleSpinBox;

// Which offers of the comparison are adjustable: each offer's terms as
// lenders write them (F/A:MARGIN:INITIAL/PERIODIC/LIFETIME, empty for a fixed
// rate) and the index today. Every change goes to the document as typed.
class AdjustableOffersDialog : public QDialog {
    Q_OBJECT
public:
    AdjustableOffersDialog(CompareDocument& document, QWidget* parent);

    QLineEdit* termsEdit(int offer) const { return terms_[std::size_t(offer)]; }
    QDoubleSpinBox* indexBox() const { return index_; }

private:
    void showDocument();

    CompareDocument& document_;
    std::array<QLabel*, 4> names_{};
    std::array<QLineEdit*, 4> terms_{};
    std::array<QLabel*, 4> messages_{};
    QDoubleSpinBox* index_ = nullptr;
    bool applying_ = false;
};
