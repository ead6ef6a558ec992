#pragma once

#include <QString>

// The program's two kinds of message box, behind an interface so that tests
// run without blocking on a modal box.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // "Information" caption, information icon, one OK button (default and
    // escape), centred on the screen; returns when it is dismissed.
    virtual void information(const QString& text) = 0;
    // The default error box: the application title, an error icon, the message.
    virtual void error(const QString& title, const QString& message) = 0;
};

class ModalMessagePresenter : public MessagePresenter {
public:
    void information(const QString& text) override;
    void error(const QString& title, const QString& message) override;
};

// The default error box's text: the message with a full stop appended when
// its last character sorts after ".".
QString withFullStop(const QString& message);
