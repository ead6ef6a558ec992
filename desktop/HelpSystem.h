#pragma once

#include <QString>

// The help viewer as the program uses it. Failures are never reported: a
// missing help file or viewer simply shows nothing.
class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    virtual void setHelpFile(const QString& path) = 0;
    virtual void displayTopic() = 0;              // the default topic
    virtual void displayContext(int context) = 0; // the topic with that context id
    virtual void closeAll() = 0;                  // every help window
    // Raises an open help window above the program's windows, with the keyboard.
    virtual void bringToFront() {}
};
