#pragma once

#include "ProfileFile.h"
#include "ReportWindow.h"

#include <string>
#include <vector>

struct WorksheetValues;

// A tool window as the main window knows it: a report window that names the
// saved values it could not read, says what of it to save at exit, and may
// hand figures back to the worksheet.
class ToolWindow : public ReportWindow {
    Q_OBJECT
public:
    // Notes the keys of this window's saved values that did not read until
    // the user changes anything here or closes the window.
    virtual void noteUnread(const std::vector<std::string>& keys) = 0;
    // What to save at exit, given the settings file as it was loaded; none
    // when the file is to keep what it holds.
    virtual std::vector<ProfileEntry> entriesToSave(const ProfileSnapshot& loaded) const = 0;
    // The same entries as this run read them from `loaded`, so that a save
    // keeps what another window saved of a value this one did not change.
    virtual std::vector<ProfileEntry> entriesAsRead(const ProfileSnapshot& loaded) const = 0;

signals:
    // Figures for the worksheet's fields, to be worked out there as if typed.
    void worksheetChosen(const WorksheetValues& inputs);

protected:
    using ReportWindow::ReportWindow;
};
