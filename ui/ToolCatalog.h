#pragma once

#include <QKeyCombination>

#include <span>
#include <string>
#include <vector>

class Beeper;
class LoanPlan;
class ProfileSnapshot;
class QWidget;
class ToolWindow;
struct MaskSeparators;

// What a tool window is built from when it is first opened.
struct ToolSetup {
    const ProfileSnapshot& loaded;          // the settings file as read at start
    const MaskSeparators& fieldSeparators;
    Beeper& beeper;
    QWidget* owner;
    std::vector<std::string>& unread;       // filled with the keys of saved values that did not read
    LoanPlan& plan;                         // the plan every tool window shares
};

// One tool as the main window offers it: one action in the File menu and the
// pop-up (in the catalogue's order), on the toolbar where it has a button.
struct ToolEntry {
    const char* id;            // "schedule": how tests and the main window name it
    const char* actionName;    // the action's object name
    const char* menuText;      // with its letter
    const char* picture;       // the action's picture (resources/pictures)
    const char* hint;          // the status bar's hint
    QKeyCombination shortcut;
    const char* toolbarButton; // the button's object name, or none
    int helpContext;           // the help's page on the window
    ToolWindow* (*open)(const ToolSetup& setup);
};

// Every tool window, in the order the menus list them.
std::span<const ToolEntry> toolCatalog();
