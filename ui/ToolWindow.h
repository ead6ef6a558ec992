#pragma once

#include "ProfileFile.h"
#include "ReportWindow.h"

#include <QPointer>

#include <string>
#include <vector>

class LoanPlan;
class QLabel;
class QPushButton;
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

    // The plan every tool window shares: shown here from now on, and each
    // change to it, whichever window made it.
    void usePlan(LoanPlan& plan);
    // The main window's Reset: the loan values this window keeps of its own
    // (loan, rate, term, price, value) follow the worksheet again.
    virtual void followWorksheetAgain() {}

signals:
    // Figures for the worksheet's fields, to be worked out there as if typed.
    void worksheetChosen(const WorksheetValues& inputs);

protected:
    using ReportWindow::ReportWindow;

    // The shared plan; null until the main window hands it over.
    LoanPlan* plan() const;
    // The plan changed (or was handed over): show it.
    virtual void showPlan() {}
    // A line of sentences: wrapped, selectable.
    static QLabel* makeLineLabel(const char* objectName);
    // "Follow the worksheet" (Alt+K), which gives up the values kept here; connected to followWorksheetAgain.
    QPushButton* makeFollowButton(const char* objectName, const QString& tip);

private:
    QPointer<LoanPlan> plan_;
};
